# CHANGE SUPERELEMENT says how many of the selected elements it moved and
# why the others stayed; an element number past the model's numbers selects
# nothing (it stopped the run in GIPELB); superelement 2,000,000 is named in
# full. A named set read with the mesh (its GSETMEMB names nodes and
# elements) loses what moves to another superelement, so that WRITE 1 and
# WRITE 2 write it without a system error (WRITE 1 stopped in BUFDAT on the
# deleted element, WRITE 2 on records of another superelement).
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { grep -qF -- "$2" "$SCRATCH/$1" && fail "$1: \"$2\""; }

# A 2 x 2 plate with the named set GS of its surface, written and read back.
MODEL='SET DEFAULT NUMBEROF-ELEMENTS 2 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'
MODEL+='DEFINE POINT P1 0 0 0 P2 1 0 0 P3 1 1 0 P4 0 1 0 END END\nDEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\nMESH ALL\n'
printf "$MODEL"'DEFINE SET GS UNION-WITH SURFACES S1 END END END END\nWRITE 1\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=A >"$SCRATCH/made" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
mv T1.FEM XT1.FEM
grep -q "^GSETMEMB" XT1.FEM || fail "the file holds no set members"

{
    printf 'READ INPUT-INTERFACE-FILE X 1\n'
    printf 'CREATE SUPERELEMENT 2 GLOBAL END\n'
    printf 'CHANGE SUPERELEMENT 2 ELEMENT-NUMBER 2000000 END KEEP-SUPER-DOFS END\n'
    printf 'CHANGE SUPERELEMENT 2 ELEMENT-NUMBER 1 END KEEP-SUPER-DOFS END\n'
    printf 'CHANGE SUPERELEMENT 1 ELEMENT-NUMBER 2 3 END KEEP-SUPER-DOFS END\n'
    printf 'WRITE 1\nWRITE 2\n'
    printf 'CREATE SUPERELEMENT 2000000 GLOBAL END\n'
    printf 'CHANGE SUPERELEMENT 2000000 ELEMENT-NUMBER 4 END KEEP-SUPER-DOFS END\n'
    printf 'EXIT\n'
} | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=B >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
hasnt out "SYSTEM ERROR"
has out "NO ELEMENTS SELECTED."
[ "$(grep -c "SELECTED ELEMENTS MOVED: *1$" "$SCRATCH/out")" = 2 ] || fail "not two moves of one element"
has out "SELECTED ELEMENTS MOVED:                      0"
has out "NOT MOVED, IN THE DESTINATION ALREADY:       2"
has out "DESTINATION SUPER ELEMENT:              2000000"
hasnt out "******"
has out "SET GS       IS WRITTEN : ELEMENTS AND NODES"

# Superelement 1 keeps three shells on eight nodes, and so does the set
# (GSETMEMB: the count of values, the set, its index, the member kind (1
# nodes, 2 elements), a word 0, then the members).
expect_file T1.FEM
expect_file T2.FEM
[ "$(grep -c "^GELMNT1" T1.FEM)" = 3 ] || fail "T1.FEM: not three elements"
grep -q "^GSETMEMB  8.00000000E+00  1.00000000E+00  1.00000000E+00  2.00000000E+00$" T1.FEM ||
    fail "T1.FEM: the element members of GS are not three"
grep -q "^GSETMEMB  1.30000000E+01  1.00000000E+00  1.00000000E+00  1.00000000E+00$" T1.FEM ||
    fail "T1.FEM: the node members of GS are not eight"

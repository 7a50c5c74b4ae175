# CREATE SUPERELEMENT and CHANGE SUPERELEMENT on a strip of two 4-node shells
# read from an interface file (external numbers 11 and 12 sharing nodes 2
# and 5). CREATE refuses a number in use and 0 and takes the answer on the
# next line in their place; CHANGE refuses a destination that does not exist and ends on an
# empty selection. Moving element 12 into superelement 2 leaves 4 nodes and
# one element on each side, the shared nodes super on all six degrees of
# freedom in both files; WRITE 3 of the empty superelement 3 says it has no
# nodes and writes no file.
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { grep -qF -- "$2" "$SCRATCH/$1" && fail "$1: \"$2\""; }
count_in() { grep -c -- "$2" "$1"; }

cat >XT1.FEM <<'FEM'
IDENT     1.00000000E+00  1.00000000E+00  3.00000000E+00  0.00000000E+00
GNODE     1.00000000E+00  1.00000000E+00  6.00000000E+00  1.23456000E+05
GNODE     2.00000000E+00  2.00000000E+00  6.00000000E+00  1.23456000E+05
GNODE     3.00000000E+00  3.00000000E+00  6.00000000E+00  1.23456000E+05
GNODE     4.00000000E+00  4.00000000E+00  6.00000000E+00  1.23456000E+05
GNODE     5.00000000E+00  5.00000000E+00  6.00000000E+00  1.23456000E+05
GNODE     6.00000000E+00  6.00000000E+00  6.00000000E+00  1.23456000E+05
GCOORD    1.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00
GCOORD    2.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00
GCOORD    3.00000000E+00  2.00000000E+00  0.00000000E+00  0.00000000E+00
GCOORD    4.00000000E+00  0.00000000E+00  1.00000000E+00  0.00000000E+00
GCOORD    5.00000000E+00  1.00000000E+00  1.00000000E+00  0.00000000E+00
GCOORD    6.00000000E+00  2.00000000E+00  1.00000000E+00  0.00000000E+00
GELMNT1   1.10000000E+01  1.00000000E+00  2.40000000E+01  0.00000000E+00
          1.00000000E+00  2.00000000E+00  5.00000000E+00  4.00000000E+00
GELMNT1   1.20000000E+01  2.00000000E+00  2.40000000E+01  0.00000000E+00
          2.00000000E+00  3.00000000E+00  6.00000000E+00  5.00000000E+00
IEND      0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00
FEM

{
    printf 'READ INPUT-INTERFACE-FILE X 1\n'
    printf 'CREATE SUPERELEMENT 2 GLOBAL END\n'
    printf 'CREATE SUPERELEMENT 2\n3 GLOBAL END\n'
    printf 'CREATE SUPERELEMENT 0\n4 GLOBAL END\n'
    printf 'CHANGE SUPERELEMENT 2 END END\n'
    printf 'CHANGE SUPERELEMENT 9\n2 ELEMENT-NUMBER 12 END KEEP-SUPER-DOFS END\n'
    printf 'WRITE 1\nWRITE 2\nWRITE 3\nEXIT\n'
} | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=A >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0

has out "SUPER ELEMENT        2 EXISTS ALREADY."
has out "MUST BE BETWEEN 1 AND   2000000"
has out "NO ELEMENTS SELECTED."
has out "SUPER ELEMENT       9 DOES NOT EXIST."
has out "DESTINATION SUPER ELEMENT:                    2"
has out "SOURCE SUPER ELEMENT:                         1"
has out "NO. OF NEW NODES IN DESTINATION:              4"
has out "NO. OF NEW SUPER NODES IN DESTINATION:        2"
has out "NO. OF ELEMENTS MOVED TO DESTINATION:         1"
has out "NO. OF NODES DELETED FROM SOURCE:             2"
has out "NO. OF NODES MADE SUPER IN SOURCE:            2"
has out "NO ATTEMPT TO ELIM. SUPER NODES IN DESTINATION"
hasnt out "COMMAND NOT YET IMPLEMENTED"

# The corrected answers are the ones journalled.
journal=A.JNL
expect_file "$journal"
grep -q "^CREATE SUPERELEMENT 3 GLOBAL" "$journal" || fail "the journal has no CREATE SUPERELEMENT 3"
grep -q "^CREATE SUPERELEMENT 4 GLOBAL" "$journal" || fail "the journal has no CREATE SUPERELEMENT 4"
grep -q "^CHANGE SUPERELEMENT 2 ELEMENT-NUMBER 12 END KEEP-SUPER-DOFS" "$journal" ||
    fail "the journal has no CHANGE SUPERELEMENT 2"

for n in 1 2; do
    expect_file T$n.FEM
    [ "$(count_in T$n.FEM '^GNODE ')" -eq 4 ] || fail "T$n.FEM: not 4 nodes"
    [ "$(count_in T$n.FEM '^GELMNT1 ')" -eq 1 ] || fail "T$n.FEM: not 1 element"
    # The shared nodes (at x = 1) carry code 4 on all six degrees of freedom.
    [ "$(count_in T$n.FEM '^BNBCD ')" -eq 2 ] || fail "T$n.FEM: not 2 boundary records"
    [ "$(grep -A1 '^BNBCD ' T$n.FEM | grep -c '4.00000000E+00  4.00000000E+00  4.00000000E+00  4.00000000E+00')" -eq 2 ] ||
        fail "T$n.FEM: the shared nodes are not super on every degree of freedom"
done
has out "SUPER ELEMENT      3 HAS NO NODES: MESH IT FIRST"
expect_no_file T3.FEM
true

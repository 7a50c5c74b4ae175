# READ INPUT-INTERFACE-FILE X 1 reads XT1.FEM (two 4-node shells, external
# 11 and 12 on six nodes, a fixed node and a node transformation) into an
# empty model: passes 1 to 3 are shown with the nodes and elements read, and
# WRITE 1 gives the file's records back (the DATE record aside). A second
# READ is refused, and WRITE still writes the six nodes. A file whose third
# GNODE has NDOF 9 is read and deleted again (WRITE then finds no nodes and
# writes no file); a good file reads after it. The
# unformatted twin of XT1.FEM (framed 24-byte records) reads as the file.
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { grep -qF -- "$2" "$SCRATCH/$1" && fail "$1: \"$2\""; }
count_of() { grep -cF -- "$2" "$SCRATCH/$1"; }
# The file's records without the DATE record (its header and four lines).
records() { awk '/^DATE / { skip = 5 } skip > 0 { skip--; next } { print }' "$1"; }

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
BNBCD     1.00000000E+00  6.00000000E+00  1.00000000E+00  1.00000000E+00
          1.00000000E+00  1.00000000E+00  1.00000000E+00  1.00000000E+00
BNTRCOS   1.00000000E+00  0.00000000E+00  1.00000000E+00  0.00000000E+00
         -1.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00
          0.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00
BNDOF     2.00000000E+00  1.00000000E+00  1.00000000E+00  0.00000000E+00
GELMNT1   1.10000000E+01  1.00000000E+00  2.40000000E+01  0.00000000E+00
          1.00000000E+00  2.00000000E+00  5.00000000E+00  4.00000000E+00
GELMNT1   1.20000000E+01  2.00000000E+00  2.40000000E+01  0.00000000E+00
          2.00000000E+00  3.00000000E+00  6.00000000E+00  5.00000000E+00
GELREF1   1.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00
          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00
          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00
GELREF1   2.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00
          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00
          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00
IEND      0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00
FEM

# Superelement 0 is asked again, and so is 2, whose file XT2.FEM is missing.
printf 'READ INPUT-INTERFACE-FILE X 0\n2\n1\nWRITE 1\nREAD INPUT-INTERFACE-FILE X 1\nWRITE 1\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=A >"$SCRATCH/read" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
has read "MUST BE BETWEEN 1 AND   2000000"
has read "ERROR WHEN OPENING INTERFACE  FILE"
has read "XT2.FEM"
for pass in 1 2 3; do has read "READING PASS   $pass"; done
hasnt read "READING PASS   4"
has read "        6 NODES READ"
has read "        2 BASIC ELEMENTS READ"
[ "$(count_of read "SUPER ELEMENT 1 ALREADY HOLDS A MESH. NOTHING READ.")" -eq 1 ] || fail "the second READ is not refused once"
[ "$(count_of read "     6 NODES WRITTEN")" -eq 2 ] || fail "the two WRITEs do not both write 6 nodes"
expect_file T1.FEM
records T1.FEM >"$SCRATCH/written"
expect_same "$SCRATCH/written" XT1.FEM

# The third node with NDOF 9: the read is undone, and a good file reads after it.
sed '4s/^GNODE     3.00000000E+00  3.00000000E+00  6.00000000E+00/GNODE     3.00000000E+00  3.00000000E+00  9.00000000E+00/' XT1.FEM >YT1.FEM
grep -q "^GNODE     3.00000000E+00  3.00000000E+00  9.00000000E+00" YT1.FEM || fail "YT1.FEM has no node of NDOF 9"
rm -f T1.FEM
printf 'READ INPUT-INTERFACE-FILE Y 1\nWRITE 1\nREAD INPUT-INTERFACE-FILE X 1\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=B >"$SCRATCH/ndof" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
has ndof "ILLEGAL VALUE OF: NDOF"
has ndof "ERRORS DURING READ OF SUPER ELEMENT"
has ndof "SUPER ELEMENT IS DELETED"
# Nothing is left to write: WRITE says so and writes no file.
has ndof "SUPER ELEMENT      1 HAS NO NODES: MESH IT FIRST"
expect_no_file T1.FEM
has ndof "        6 NODES READ"
hasnt ndof "ALREADY HOLDS A MESH"

# The unformatted twin.
cp "$E2E_HELPERS/interface_xt1.unf" ZT1.FEM
rm -f T1.FEM
printf 'READ INPUT-INTERFACE-FILE Z 1\nWRITE 1\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=C >"$SCRATCH/twin" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
has twin "        6 NODES READ"
has twin "        2 BASIC ELEMENTS READ"
records T1.FEM >"$SCRATCH/twin_written"
expect_same "$SCRATCH/twin_written" XT1.FEM
true

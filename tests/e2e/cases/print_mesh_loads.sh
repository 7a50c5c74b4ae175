# PRINT LOAD on the mesh: a beam line L1 from P1 (0, 0, 0) to P2 (10, 0, 0)
# in 4 elements with two concentrated loads on P1 in load case 1. With SET
# PRINT LOAD EXTENT MESH the concentrated loads on nodes are listed with the
# node of P1 (node 1), "R" in column 7 and the components; accumulation OFF
# (the default) gives a row group a load, ON one summed row group.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$1" || fail "$1: no \"$2\""; }
lis="$RUN_DIR/T1.LIS"

MODEL='SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END\nDEFINE POINT P1 0 0 0 P2 10 0 0 END END\nDEFINE LINE L1 P1 P2 4 END END\nPROPERTY LOAD 1 CONCENTRATED P1 GLOBAL 1 2 3 4 5 6 END\nEND\nEND\nPROPERTY LOAD 1 CONCENTRATED P1 GLOBAL 1 1 1 1 1 1 END\nEND\nEND\nMESH ALL\n'
PRINT='PRINT LOAD 1 CONCENTRATED P1\nEND\nEND\nEND\n'
SETS='SET PRINT DESTINATION FILE END END\nSET PRINT LOAD EXTENT MESH END END END\n'
run loads NEW "$MODEL$SETS$PRINT"'SET PRINT LOAD ACCUMULATION ON END END END\n'"$PRINT"'EXIT\n'

has "$lis" "CONCENTRATED LOADS ON NODES"
grep -qE "^ SUPER ELEMENT NUMBER : +1 *$" "$lis" || fail "no superelement line"
grep -qE "^ LOAD CASE NUMBER     : +1 *$" "$lis" || fail "no load case line"
rows='^ +1  R  '
[ "$(grep -cE "$rows" "$lis")" -eq 3 ] || fail "not two row groups with accumulation OFF and one with it ON"
grep -qE "^ +1  R  1\.0000E\+00 2\.0000E\+00 3\.0000E\+00 4\.0000E\+00 5\.0000E\+00 6\.0000E\+00 *$" "$lis" || fail "no row of the first load"
grep -qE "^ +1  R  1\.0000E\+00 1\.0000E\+00 1\.0000E\+00 1\.0000E\+00 1\.0000E\+00 1\.0000E\+00 *$" "$lis" || fail "no row of the second load"
grep -qE "^ +1  R  2\.0000E\+00 3\.0000E\+00 4\.0000E\+00 5\.0000E\+00 6\.0000E\+00 7\.0000E\+00 *$" "$lis" || fail "no summed row"
grep -q "NOT YET IMPLEMENTED" "$SCRATCH/loads" && fail "a load listing is still refused"
true

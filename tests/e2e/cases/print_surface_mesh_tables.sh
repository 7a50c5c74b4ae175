# PRINT NODE and ELEMENT on a 10 x 10 square S1 meshed with 2 x 2
# SHELL-8NODES elements: to the print file its 21 nodes with ND 6 and four
# SCQS elements under the superelement line, then the nodes in cylindrical
# coordinates about Z; on the screen the boundary-condition table is empty,
# since MESH gives every node codes 0.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
lis="$RUN_DIR/T1.LIS"

MODEL='SET DEFAULT ELEMENT-TYPE SURFACE SHELL-8NODES END END\nDEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END\nDEFINE LINE L1 P1 P2 2 L2 P2 P3 2 L3 P3 P4 2 L4 P4 P1 2 END END\nDEFINE SURFACE S1 L1 L2 L3 L4 END END\nMESH S1 END\n'
FILE='SET PRINT DESTINATION FILE END END\nPRINT NODE S1 COORDINATES END\nEND\nEND\nPRINT ELEMENT S1 BASIC-ELEMENT END\nEND\nEND\nSET PRINT COORDINATE-SYSTEM CYLINDRICAL Z-AXIS END END\nPRINT NODE S1 COORDINATES END\nEND\nEND\n'
SCREEN='SET PRINT DESTINATION SCREEN END END\nPRINT NODE S1 BOUNDARY-CONDITIONS END\nEND\nEND\n'
run tables NEW "$MODEL$FILE$SCREEN"'EXIT\n'

grep -A1 "NODE COORDINATES" "$lis" | grep -q "================ " || fail "the node table title is not underlined by 16 ="
grep -qE "^ SUPER ELEMENT TYPE: +1  LEVEL: +1 *$" "$lis" || fail "no superelement line"
[ "$(grep -cE '^ +[0-9]+ +[0-9]+\.[0-9]{6} +[0-9]+\.[0-9]{6} +0\.000000 +6 *$' "$lis")" -eq 21 ] || fail "not 21 node rows with ND 6"
grep -q "BASIC ELEMENTS" "$lis" || fail "no basic element table"
[ "$(grep -cE '^ +[1-4]   SCQS ' "$lis")" -eq 4 ] || fail "not four SCQS elements"
grep -q "CYLINDER COORDINATES BY Z-AXIS" "$lis" || fail "no cylindrical heading"
grep -qE "^ +[0-9]+ +14\.142136 +45\.000 +0\.000000 +6 *$" "$lis" || fail "the node at (10, 10, 0) is not at radius 14.142136, angle 45"
grep -qF "NODE BOUNDARY TABLE IS EMPTY" "$SCRATCH/tables" || fail "the empty boundary table is not reported"
true

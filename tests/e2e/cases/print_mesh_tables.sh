# PRINT NODE, ELEMENT, MATERIAL and SECTION from line mode on two meshed beam
# lines (L1 along X in 4 elements, L2 up to (10, 10, 0) in 3): to the print
# file the node coordinates and basic elements of L1 with the superelement
# line, then in cylindrical coordinates about Z the nodes of L2; on the
# screen the empty boundary-condition table of L2's nodes and every material
# and section as the model holds them (the pipe section, longer than a
# screen page, asks "CONTINUE or END" once).
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$1" || fail "$1: no \"$2\""; }
lis="$RUN_DIR/T1.LIS"

MODEL='SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END\nDEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 END END\nDEFINE LINE L1 P1 P2 4 END END\nDEFINE LINE L2 P2 P3 3 END END\nPROPERTY MATERIAL M1 ELASTIC,,,,,\nEND\nEND\nPROPERTY SECTION PIPE1 PIPE 100 10,,\nEND\nEND\nMESH ALL\n'
FILE='SET PRINT DESTINATION FILE END END\nPRINT NODE L1 COORDINATES END\nEND\nEND\nPRINT ELEMENT L1 BASIC-ELEMENT END\nEND\nEND\nSET PRINT COORDINATE-SYSTEM CYLINDRICAL Z-AXIS END END\nPRINT NODE L2 COORDINATES END\nEND\nEND\n'
SCREEN='SET PRINT DESTINATION SCREEN END END\nPRINT NODE L2 BOUNDARY-CONDITIONS END\nEND\nEND\nPRINT MATERIAL ALL\nEND\nEND\nPRINT SECTION ALL\nCONTINUE\nEND\nEND\n'
run tables NEW "$MODEL$FILE$SCREEN"'EXIT\n'

grep -A1 "NODE COORDINATES" "$lis" | grep -q "================ " || fail "the node table title is not underlined by 16 ="
grep -qE "^ SUPER ELEMENT TYPE: +1  LEVEL: +1 *$" "$lis" || fail "no superelement line"
[ "$(grep -cE '^ +[1-5] +[0-9.]+ +0\.000000 +0\.000000 +6 *$' "$lis")" -eq 5 ] || fail "L1 has not 5 node rows with ND 6"
has "$lis" "BASIC ELEMENTS"
[ "$(grep -cE '^ +[1-4]   BEAS +[1-5] +[2-5] *$' "$lis")" -eq 4 ] || fail "no four BEAS elements on L1"
has "$lis" "CYLINDER COORDINATES BY Z-AXIS"
grep -qE "^ +8 +14\.142136 +45\.000 +0\.000000 +6 *$" "$lis" || fail "the node at (10, 10, 0) is not at radius 14.142136, angle 45"
# The second selection replaces the first: L2's four nodes (5 to 8) alone.
[ "$(sed -n '/CYLINDER COORDINATES/,$p' "$lis" | grep -cE '^ +[0-9]+ +[0-9.]+ +[0-9.]+ +0\.000000 +6 *$')" -eq 4 ] ||
    fail "the cylindrical table does not list L2's four nodes alone"
sed -n '/CYLINDER COORDINATES/,$p' "$lis" | grep -qE '^ +[1-4] +[0-9.]+ ' && fail "nodes of L1 alone are listed with L2"
has "$SCRATCH/tables" "NODE BOUNDARY TABLE IS EMPTY"
has "$SCRATCH/tables" "Linear isotropic elastic, structural analysis"
grep -qE "^Young's modulus +2\.1000E\+11" "$SCRATCH/tables" || fail "no Young's modulus"
has "$SCRATCH/tables" "SECTION TYPE   :   PIPE"
grep -qE "^DY      OUTER DIAMETER +100\.000000" "$SCRATCH/tables" || fail "no outer diameter"
grep -qE "^AREA    CROSS SECTION AREA +2827\.43" "$SCRATCH/tables" || fail "no area 2827.43"
true

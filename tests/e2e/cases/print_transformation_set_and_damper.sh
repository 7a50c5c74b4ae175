# PRINT TRANSFORMATION, SET and SPRING-DAMPER from line mode to the print
# file: a translation by (1, 2, 3) decoded (no mirror, the translation on its
# line), an empty set in the SETS table with its write mode, and a damper to
# ground on P1 with material M1 and no end point. The ENDs that close each
# question come on lines of their own.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
lis="$RUN_DIR/T1.LIS"
# A print-file record without its carriage-control column.
records() { cut -c2- "$lis"; }

MODEL='DEFINE POINT P1 0 0 0 END END\nDEFINE TRANSFORMATION T1 TRANSLATE DISPLACEMENTS 1 2 3 END END\n'\
'DEFINE SET S1 END END END\nPROPERTY MATERIAL M1 ELASTIC,,,,,\nEND\nEND\n'\
'DEFINE DAMPER TO-GROUND D1 P1 M1 GLOBAL\nEND\nEND\nEND\nSET PRINT DESTINATION FILE END END\n'
PRINT='PRINT TRANSFORMATION T1 DECODED\nEND\nEND\nEND\nPRINT SET S1\nEND\nPRINT SPRING-DAMPER D1\nEND\nEND\n'
run print NEW "$MODEL$PRINT"'EXIT\n'

records | grep -qE '^ Transformation name: {8}T1 *$' || fail "no transformation name T1 in columns 30-37"
records | grep -qE '^ Mirror about XY-plane: {6}NO *$' || fail "no NO after the mirror label"
records | grep -qE '^ Translation X - Y - Z : +1\.0000 +2\.0000 +3\.0000 *$' || fail "no translation 1, 2, 3"
records | grep -A6 '^ *SETS *$' | grep -qE '^S1 {7}BOTH *$' || fail "no row of S1 under SETS"
row=$(records | grep -E '^D1 ' | head -1)
[ -n "$row" ] || fail "no row of D1"
[ "${row:10:20}" = "DAMPER TO GROUND    " ] || fail "D1 is not a damper to ground: '$row'"
[ "${row:30:10}" = "P1        " ] || fail "D1 does not start at P1: '$row'"
[ -z "$(echo "${row:40:10}" | tr -d ' ')" ] || fail "D1 has an end point: '$row'"
[ "${row:50:10}" = "M1        " ] || fail "D1 is not of M1: '$row'"
grep -q "NOT YET IMPLEMENTED" "$SCRATCH/print" && fail "a listing is still refused"
true

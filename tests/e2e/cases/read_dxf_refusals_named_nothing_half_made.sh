# READ DXF of drawings the model cannot take as they are. Arcs of 179.5 and
# 179.99 degrees come in as two arcs each (no "TOO CLOSE TO 180"), an arc of
# 90 degrees as one. A POINT beyond the coordinate limit (2e8) is refused with
# the line of its entity, the other points are made, and a command-file run
# told to exit ends with status 1. An empty numeric value is a fault of its
# line, and a drawing with a fault makes nothing: the model keeps only what
# was there before (status 1).
mkdir DRAW
section() { printf '  0\nSECTION\n  2\nENTITIES\n%s  0\nENDSEC\n  0\nEOF\n' "$1" | sed 's/\\n/\n/g'; }
arc() { printf '  0\\nARC\\n 10\\n%s\\n 20\\n0\\n 30\\n0\\n 40\\n10\\n 50\\n%s\\n 51\\n%s\\n' "$@"; }
section "$(arc 0 0 179.5)$(arc 100 0 179.99)$(arc 200 10 100)" >DRAW/ARCS.DXF
section '  0\nPOINT\n 10\n1\n 20\n1\n 30\n0\n  0\nPOINT\n 10\n2e8\n 20\n0\n 30\n0\n  0\nPOINT\n 10\n3\n 20\n3\n 30\n3\n' >DRAW/FAR.DXF
section '  0\nPOINT\n 10\n1\n 20\n1\n 30\n0\n  0\nPOINT\n 10\n\n 20\n0\n 30\n0\n' >DRAW/EMPTY.DXF

# Runs READ DXF of DRAWING (journalling on) after COMMANDS as run NAME, told to exit.
import() {
    local name=$1 drawing=$2 commands=$3
    printf '%bREAD JOURNALLING-MODE ON DXF DRAW/ %s\nPRINT STATUS\nEND\n' "$commands" "$drawing" >"$name.JNL.IN"
    mv "$name.JNL.IN" "RUN$name.JNL"
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME="$name" /COMMAND-FILE="RUN$name" /FORCED-EXIT \
        >"$SCRATCH/$name.out" 2>>"$SCRATCH/stderr" </dev/null
    status=$?
    grep -q "SYSTEM ERROR" "$SCRATCH/$name.out" && fail "$name: a system error"
}

import A ARCS ''
expect_status 0
grep -q "TOO CLOSE" "$SCRATCH/A.out" && fail "an arc refused as too close to 180 degrees"
[ "$(grep -c '^ DEFINE ARC' A.JNL)" = 5 ] || fail "not 2 + 2 + 1 arcs: $(grep '^ DEFINE ARC' A.JNL)"
grep -q "^Number of ARCs made as two or three arcs:  *2$" DRAW/ARCS.LOG || fail "the split arcs are not counted"

import F FAR ''
expect_status 1
grep -q "POINT AT LINE 14 NOT MADE: A VALUE BEYOND THE RANGE OF THE MODEL" "$SCRATCH/F.out" ||
    fail "the far POINT is not refused with its line"
grep -q "TOO LARGE COORDINATE VALUE" "$SCRATCH/F.out" && fail "a refusal without the line"
[ "$(grep -c '^ DEFINE POINT' F.JNL)" = 2 ] || fail "not the two points in range: $(grep '^ DEFINE' F.JNL)"

import E EMPTY 'DEFINE POINT BEFORE 7 7 7 END END\n'
expect_status 1
grep -q "DXF FILE LINE 16: NUMBER EXPECTED FOR GROUP 10" "$SCRATCH/E.out" || fail "the empty value is not a fault of its line"
grep -q "DXF FILE INCOMPLETE OR DAMAGED" "$SCRATCH/E.out" || fail "no damaged-file message"
grep -q '^ DEFINE POINT PO' E.JNL && fail "the damaged drawing made: $(grep '^ DEFINE POINT PO' E.JNL)"
grep -q '^DEFINE POINT BEFORE' E.JNL || fail "the point made before the import is not journalled"
grep -q "Nothing of the DXF file is made." DRAW/EMPTY.LOG || fail "the log does not say nothing was made"
true

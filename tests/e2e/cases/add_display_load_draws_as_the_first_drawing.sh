# ADD-DISPLAY LOAD 1 ALL-LOAD-TYPES as the first drawing after a model is
# opened (no display set yet) draws the loads as DISPLAY MESH and
# ADD-DISPLAY LOAD draw them: the pressure on the top of a box of 2 x 2 x 1
# bricks (green) and the force at a top corner (light yellow) with as many
# pixels each, and no "CANNOT OPEN NONE-SET".
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY

printf '%s\n' 'SET DEFAULT NUMBEROF-ELEMENTS 2 END END' \
    'DEFINE POINT P1 0 0 0 P2 20 0 0 P3 20 20 0 P4 0 20 0 P5 0 0 10 P6 20 0 10 P7 20 20 10 P8 0 20 10 END END' \
    'DEFINE LINE L1 P5 P6 2 L2 P8 P7 2 L3 P5 P8 2 L4 P6 P7 2 L5 P1 P5 1 L6 P2 P6 1 L7 P3 P7 1 L8 P4 P8 1 END END' \
    'DEFINE SURFACE BOT P1 P2 P3 P4 END' 'END' 'END' 'DEFINE SURFACE TOP P5 P6 P7 P8 END' 'END' 'END' \
    'DEFINE SURFACE S3 P1 P2 P6 P5 END' 'END' 'END' 'DEFINE SURFACE S4 P2 P3 P7 P6 END' 'END' 'END' \
    'DEFINE SURFACE S5 P3 P4 P8 P7 END' 'END' 'END' 'DEFINE SURFACE S6 P4 P1 P5 P8 END' 'END' 'END' \
    'SET DEFAULT ELEMENT-TYPE BODY SOLID-8NODES END END' 'DEFINE BODY BX TOP BOT S3 S4 S5 S6' 'END' 'END' 'MESH ALL' \
    'PROPERTY LOAD 1 NORMAL-PRESSURE TOP -100 END OUTSIDE-SURFACE' 'END' 'END' \
    'PROPERTY LOAD 1 CONCENTRATED P7 GLOBAL 0 0 -10 0 0 0 END' 'END' 'END' 'RE-COMPUTE LOADS 1' 'END' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/model" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0

count() { "$VANTEL_PNG_COLOURS" "$1" | awk -v c="$2" '$1 " " $2 " " $3 == c {n = $4} END {print n + 0}'; }
for name in after-mesh first; do
    rm -f window-01.png
    { [ "$name" = after-mesh ] && echo 'DISPLAY MESH'; printf '%s\n' 'ADD-DISPLAY LOAD 1 ALL-LOAD-TYPES' 'EXIT'; } |
        "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    grep -q 'CANNOT OPEN' "$SCRATCH/out" && fail "$name: $(grep -c 'CANNOT OPEN' "$SCRATCH/out") x CANNOT OPEN"
    [ -f window-01.png ] || { fail "$name: no picture"; continue; }
    mv window-01.png "$name.png"
done
for colour in "0 255 0" "255 255 101"; do
    want=$(count after-mesh.png "$colour")
    got=$(count first.png "$colour")
    [ "$want" -gt 50 ] || fail "after DISPLAY MESH only $want pixels of $colour"
    [ $((got * 100)) -ge $((want * 95)) ] || fail "as the first drawing $got pixels of $colour, after DISPLAY MESH $want"
done

# Hidden lines do not change line widths: DISPLAY MESH of an L of two beam
# lines (4 two-node beams each, drawn 3 pixels wide), with SET GRAPHICS
# HIDDEN OFF and ON: the beams' red pixels agree within 5 % (nothing hides
# anything here). Before, the beams were drawn 1 pixel wide with hidden
# lines on.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY

printf '%s\n' 'SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 END END' \
    'DEFINE LINE L1 P1 P2 4 L2 P2 P3 4 END END' 'MESH ALL' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/model" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0

count() { "$VANTEL_PNG_COLOURS" "$1" | awk -v c="$2" '$1 " " $2 " " $3 == c {n = $4} END {print n + 0}'; }
for hidden in OFF ON; do
    rm -f window-01.png
    printf '%s\n' "SET GRAPHICS HIDDEN $hidden END END" 'DISPLAY MESH' 'EXIT' |
        "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/$hidden" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    [ -f window-01.png ] && mv window-01.png "$hidden.png"
done
for colour in "255 0 0"; do
    want=$(count OFF.png "$colour")
    got=$(count ON.png "$colour")
    [ "$want" -gt 50 ] || fail "without hidden lines only $want pixels of $colour"
    [ $((got * 100)) -ge $((want * 95)) ] && [ $((got * 100)) -le $((want * 105)) ] ||
        fail "with hidden lines $got pixels of $colour, without them $want"
done

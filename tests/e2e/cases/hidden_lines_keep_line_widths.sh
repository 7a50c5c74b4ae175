# Hidden lines change neither line widths nor labels: DISPLAY MESH of an L
# of two beam lines (4 two-node beams each, drawn 3 pixels wide) with
# LABEL ELEMENT-NUMBER ON, with SET GRAPHICS HIDDEN OFF and ON: the beams'
# red pixels and the numbers' light blue pixels together agree within 5 %,
# and the numbers have at least as many pixels with hidden lines (drawn
# over the picture then, where the wire drawing draws the beams over
# them). Before, the beams were drawn 1 pixel wide with hidden lines on.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY

printf '%s\n' 'SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 END END' \
    'DEFINE LINE L1 P1 P2 4 L2 P2 P3 4 END END' 'MESH ALL' 'LABEL ELEMENT-NUMBER ON END END' 'EXIT' |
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
red_off=$(count OFF.png "255 0 0") red_on=$(count ON.png "255 0 0")
blue_off=$(count OFF.png "0 170 255") blue_on=$(count ON.png "0 170 255")
[ "$red_off" -gt 1000 ] && [ "$blue_off" -gt 20 ] || fail "without hidden lines $red_off beam and $blue_off number pixels"
want=$((red_off + blue_off)) got=$((red_on + blue_on))
[ $((got * 100)) -ge $((want * 95)) ] && [ $((got * 100)) -le $((want * 105)) ] ||
    fail "with hidden lines $red_on beam and $blue_on number pixels, without them $red_off and $blue_off"
[ "$blue_on" -ge "$blue_off" ] || fail "with hidden lines $blue_on number pixels, without them $blue_off"

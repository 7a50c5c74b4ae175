# ADD-DISPLAY FIND in the graphics interface (scripted events, here none)
# highlights the line found with hidden lines on as with them off: after
# DISPLAY GEOMETRY of two lines, FIND L1 shows L1 in the highlight colour
# (pink) with as many pixels either way, L2 keeps its green, and no graphics
# warning reaches the user. Before, with hidden lines on, nothing was
# highlighted and graphics warning 9 was shown: the hidden-line drawing
# keeps no picture of the items it drew.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
: >"$SCRATCH/events"
count() { "$VANTEL_PNG_COLOURS" "$1" | awk -v c="$2" '$1 " " $2 " " $3 == c {n = $4} END {print n + 0}'; }
for hidden in OFF ON; do
    rm -f T1.* VANTEL.MLG window-*.png
    printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 END END' 'DEFINE LINE L1 P1 P2 4 L2 P2 P3 4 END END' \
        "SET GRAPHICS HIDDEN $hidden END END" 'DISPLAY GEOMETRY' 'ADD-DISPLAY FIND L1 END' 'EXIT' |
        VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 >"$SCRATCH/$hidden" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    grep -i 'graphics library warning' "$SCRATCH/$hidden" && fail "with hidden lines $hidden a graphics warning reaches the user"
    [ -f window-03.png ] && mv window-03.png "$hidden.png"
done
pink_off=$(count OFF.png "255 101 229") pink_on=$(count ON.png "255 101 229")
green_off=$(count OFF.png "0 255 0") green_on=$(count ON.png "0 255 0")
[ "$pink_off" -gt 200 ] && [ "$green_off" -gt 200 ] || fail "without hidden lines $pink_off highlighted and $green_off green pixels"
[ $((pink_on * 100)) -ge $((pink_off * 95)) ] || fail "with hidden lines $pink_on highlighted pixels, without them $pink_off"
[ "$green_on" -ge "$green_off" ] || fail "with hidden lines $green_on green pixels, without them $green_off"

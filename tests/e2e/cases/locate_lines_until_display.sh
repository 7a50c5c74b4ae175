# LOCATE draws every line of the model over the picture, also lines the
# display selection does not hold; the next DISPLAY clears the locate lines,
# so its picture is the one before LOCATE.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
MODEL=('DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 END END'
       'DEFINE LINE L1 P1 P2 2' 'L2 P2 P3 2' 'END' 'END' 'DISPLAY POINT P1 P2 P3 END')
# The colours of window-01.png (with their pixel counts) after the commands given.
colours_after() {
    rm -f window-01.png LOC.*
    printf '%s\n' "${MODEL[@]}" "$@" 'EXIT' |
        "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=LOC >>"$SCRATCH/out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    "$VANTEL_PNG_COLOURS" window-01.png
}
colours_after >"$SCRATCH/displayed"
colours_after 'LOCATE' >"$SCRATCH/located"
colours_after 'LOCATE' 'DISPLAY POINT P1 P2 P3 END' >"$SCRATCH/again"
cmp -s "$SCRATCH/displayed" "$SCRATCH/located" && fail "LOCATE draws nothing"
cmp -s "$SCRATCH/displayed" "$SCRATCH/again" || fail "the locate lines are still drawn after DISPLAY"

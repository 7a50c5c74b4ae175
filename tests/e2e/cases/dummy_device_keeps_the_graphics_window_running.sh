# SET GRAPHICS DEVICE DUMMY, then drawings and a ZOOM IN, then the screen
# again: the run goes on in the graphics interface (scripted events, here
# none) as it does in line mode. The window's own drawing and its wait for
# input use the screen while the pictures go to the dummy device, and
# ZOOM IN reads typed positions when the pictures are not on the screen.
# Before, the first wait after a drawing on the dummy device stopped the
# run with a graphics-library error and left the model closed irregularly.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
commands() {
    printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 END END' 'DEFINE LINE L1 P1 P2 4 L2 P2 P3 4 END END' \
        'SET GRAPHICS DEVICE DUMMY END END' 'DISPLAY GEOMETRY' 'ZOOM IN' '0' '0' '0.5' '0.5' 'DISPLAY GEOMETRY' \
        'SET GRAPHICS DEVICE WINDOWS END END' 'DISPLAY GEOMETRY' 'EXIT'
}
: >"$SCRATCH/events"
for mode in line window; do
    rm -f T1.* VANTEL.MLG
    if [ $mode = line ]; then
        commands | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/$mode" 2>>"$SCRATCH/stderr"
    else
        commands | VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 >"$SCRATCH/$mode" 2>>"$SCRATCH/stderr"
    fi
    status=$?
    expect_status 0
    grep -q '#EXIT' "$SCRATCH/$mode" || fail "in $mode mode the run did not reach EXIT"
    grep -i 'graphics library warning' "$SCRATCH/$mode" && fail "in $mode mode a graphics warning reaches the user"
    grep -A 6 'TAVO ERROR' VANTEL.MLG >"$SCRATCH/errors" && fail "in $mode mode the run log holds graphics errors: $(tr -s ' \n' ' ' <"$SCRATCH/errors")"
    printf '%s\n' 'EXIT' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/reopen" 2>>"$SCRATCH/stderr"
    grep -q 'CLOSED IRREGULARLY' "$SCRATCH/reopen" && fail "after the $mode run the model was closed irregularly"
done
true

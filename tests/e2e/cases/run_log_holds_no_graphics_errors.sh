# A run that draws, in line mode and in the graphics interface (scripted
# input, here none), with hidden lines off and on, leaves no graphics-library
# error in its run log: the drawing of a new item keeps its text position on
# the screen (input tool 2), the menu picture is ended before its retain
# switch changes, and an element offered for picks is drawn as its own item
# picture, never inside another, so that nothing is reported that the user
# never sees.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
commands() {
    printf '%s\n' 'SET DEFAULT NUMBEROF-ELEMENTS 2 END END' 'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
        'SET GRAPHICS AUTOMATIC ON END END' \
        'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' 'DEFINE SURFACE S1 P1 P2 P3 P4 END' 'END' 'END' \
        'DISPLAY GEOMETRY' 'MESH ALL' 'DISPLAY MESH' 'SET GRAPHICS HIDDEN ON END END' 'DISPLAY MESH' 'EXIT'
}
commands | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/line" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q 'INTERFACE: LINE' VANTEL.MLG || fail "the first run is not in line mode"
grep -A 6 'TAVO ERROR' VANTEL.MLG >"$SCRATCH/line_errors" && fail "line mode logs graphics errors: $(tr -s ' \n' ' ' <"$SCRATCH/line_errors")"

rm -f T1.* VANTEL.MLG
: >"$SCRATCH/events"
commands | VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 >"$SCRATCH/pick" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q 'INTERFACE: PICK' VANTEL.MLG || fail "the second run is not in the graphics interface"
grep -A 6 'TAVO ERROR' VANTEL.MLG >"$SCRATCH/pick_errors" && fail "the graphics interface logs graphics errors: $(tr -s ' \n' ' ' <"$SCRATCH/pick_errors")"

# The pointer moved about the drawing area of a meshed 2 x 2 square
# (scripted events on the virtual display), at the "#" prompt and at the
# question of DISPLAY ELEMENT, with the right button stepping through the
# items under it, and a polygon clicked with Shift held round the left half:
# each move shows the items under the pointer on the status line anew, each
# corner draws the polygon's edges anew, and none leaves a graphics-library
# error in the run log or a "Graphics library warning" on the user's screen.
# The polygon still answers the question with the two elements inside it.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
# An edge of element 1, the middle of the square, a corner of the mesh.
moves() {
    printf '%s\n' 'move 3 0.18 0.3' 'move 3 0.5 0.5' 'move 3 0.18 0.6' 'move 3 0.18 0.3' 'click 3 0.18 0.3 2' \
        'move 3 0.82 0.82' 'click 3 0.82 0.82 2' 'click 3 0.82 0.82 2'
}
{
    printf 'type %s\nkey RETURN\n' 'SET DEFAULT NUMBEROF-ELEMENTS 2 END END' \
        'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
        'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' 'DEFINE SURFACE S1 P1 P2 P3 P4 END END END' \
        'MESH ALL' 'DISPLAY MESH'
    moves
    printf 'type %s\nkey RETURN\n' 'DISPLAY ELEMENT'
    moves
    printf '%s\n' 'click 3 0.05 0.05 1 SHIFT' 'click 3 0.6 0.05 1 SHIFT' 'click 3 0.6 0.95 1 SHIFT' \
        'click 3 0.05 0.95 1 SHIFT' 'click 3 0.05 0.05 1'
} >"$SCRATCH/events"
printf 'EXIT\n' | VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 \
    >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q 'INTERFACE: PICK' VANTEL.MLG || fail "the run is not in the graphics interface"
grep -q '^ *#EXIT' "$SCRATCH/out" || grep -q '^EXIT' "$SCRATCH/out" || fail "the run did not reach its EXIT"
grep -A 6 'TAVO ERROR' VANTEL.MLG >"$SCRATCH/errors" && fail "pointer moves log graphics errors: $(tr -s ' \n' ' ' <"$SCRATCH/errors")"
grep -A 1 'Graphics library warning' "$SCRATCH/out" >"$SCRATCH/warnings" &&
    fail "pointer moves warn the user: $(tr -s ' \n' ' ' <"$SCRATCH/warnings")"
line=$(sed -n '/^DISPLAY ELEMENT$/,/^)/p' "$SCRATCH/out" | grep -v 'Graphics library\|picture may be' | sed 1d |
    tr -s ' \n' '  ' | sed 's/ *$//')
[ "$line" = "( ELEMENT-NUMBER 1 END ELEMENT-NUMBER 3 END )" ] || fail "the polygon gave '$line'"

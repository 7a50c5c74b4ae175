# The screen's PNG files are written when the run waits for input and when it
# ends, not at every end of picture, and no way of ending loses the last
# picture: a run killed (kill -9) while it waits for its next line after
# DISPLAY GEOMETRY, and a command-file run stopped with status 1 by a refused
# line after it, both leave window-01.png with the lines in the
# GEOMETRY-LINES colour (green) and the point crosses (yellow).
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
square='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END
DEFINE LINE L1 P1 P2 2
L2 P2 P3 2
L3 P3 P4 2
L4 P4 P1 2
END
END
DISPLAY GEOMETRY'

# Whether window-01.png holds the green lines and the yellow crosses.
shows_square() {
    "$VANTEL_PNG_COLOURS" window-01.png >"$SCRATCH/colours" 2>/dev/null &&
        grep -q '^0 255 0 ' "$SCRATCH/colours" && grep -q '^255 255 0 ' "$SCRATCH/colours"
}

hold_run K.JNL 1 -L /STATUS=NEW /NAME=K /EYEDIR-Z=1
printf '%s\n' "$square" >&3
for _ in $(seq 1 100); do
    shows_square && break
    sleep 0.1
done
kill_held_run
shows_square || fail "the killed run left no window-01.png with the square"

rm -f window-01.png K.* VANTEL.MLG
long=$(printf 'DEFINE POINT ZZ 1 2%*s345678%*s7' 490 '' 85 '')
printf '%s\n%s\nEND\nEND\n' "$square" "$long" >stop.JNL
vantel -L /STATUS=NEW /NAME=S /EYEDIR-Z=1 /COMMAND-FILE=stop /FORCED-EXIT
expect_status 1
shows_square || fail "the run stopped with status 1 left no window-01.png with the square"
true

# Without a display, scripted input for the virtual display (here an empty
# file) starts the graphics interface: the log says "INTERFACE: PICK", the
# messages stay on standard output, the drawing window (window-03.png) shows
# the point crosses on black and the command line, menu, toolbar and panel
# windows are in the panel colour 23. Without scripted input the same run
# stays in line mode.
commands='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 END END\nDISPLAY GEOMETRY\nEXIT\n'
: >"$SCRATCH/events"
mkdir shots
printf "$commands" | VANTEL_SCREEN_INPUT=$SCRATCH/events VANTEL_SCREEN_DIR=$PWD/shots \
    "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 >"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q 'INTERFACE: PICK' VANTEL.MLG || fail "the log does not name the graphics interface"
grep -q 'CURRENT DEVICE' "$SCRATCH/stdout" || fail "no messages on standard output"

# The most frequent colour of a picture, and whether it holds a colour.
main_colour() { "$VANTEL_PNG_COLOURS" "$1" | head -n 1 | cut -d' ' -f1-3; }
has_colour() { "$VANTEL_PNG_COLOURS" "$1" | cut -d' ' -f1-3 | grep -qx "$2"; }
[ "$(main_colour shots/window-03.png)" = "0 0 0" ] || fail "the drawing window is not black"
has_colour shots/window-03.png "255 255 0" || fail "no point crosses (yellow) in the drawing window"
for n in 02 05 06 07; do
    [ "$(main_colour shots/window-$n.png)" = "191 191 191" ] || fail "window-$n.png is not in the panel colour 23"
done

rm -rf shots VANTEL.MLG T1.*
mkdir shots
printf "$commands" | VANTEL_SCREEN_DIR=$PWD/shots "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 >"$SCRATCH/line" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q 'INTERFACE: LINE' VANTEL.MLG || fail "without scripted input the run is not in line mode"
expect_no_file shots/window-03.png

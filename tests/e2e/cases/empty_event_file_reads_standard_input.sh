# With an empty file of scripted events the graphics window gets no input:
# its waits end at once and the commands come from standard input, so the
# run ends with EXIT without waiting. The toolbar and the button panel are
# drawn with their captions in black (the panel's buttons live at the
# top-level prompt).
: >"$SCRATCH/events"
mkdir shots
printf 'DISPLAY GEOMETRY\nEXIT\n' | VANTEL_SCREEN_INPUT=$SCRATCH/events VANTEL_SCREEN_DIR=$PWD/shots \
    timeout 120 "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 >"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q 'INTERFACE: PICK' VANTEL.MLG || fail "the log does not name the graphics interface"
has_colour() { "$VANTEL_PNG_COLOURS" "$1" | cut -d' ' -f1-3 | grep -qx "$2"; }
for n in 06 07; do
    has_colour shots/window-$n.png "0 0 0" || fail "window-$n.png shows no black captions"
done

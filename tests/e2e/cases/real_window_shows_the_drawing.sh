# At a display the graphics window is a real window: under a virtual X
# server of its own (1280 x 1024 x 24) a run without -L opens a window titled
# with the model's name, and while the run waits for its next line a
# screenshot holds the drawing window's picture (window-03.png) pixel for
# pixel; EXIT ends the run with status 0. Skipped where Xvfb is missing.
if ! command -v Xvfb >/dev/null || ! command -v xwd >/dev/null || ! command -v xdotool >/dev/null; then
    echo "SKIP: Xvfb, xwd or xdotool missing" >&2
    exit 0
fi
exec 4< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -t 30 number <&4 || { fail "Xvfb did not start"; number=; }
trap 'kill $xvfb 2>/dev/null; rm -rf "$SCRATCH"' EXIT
if [ -n "$number" ]; then
    export DISPLAY=:$number
    mkdir shots
    mkfifo "$SCRATCH/input"
    VANTEL_SCREEN_DIR=$PWD/shots "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 <"$SCRATCH/input" >"$SCRATCH/stdout" 2>>"$SCRATCH/stderr" &
    run=$!
    exec 3>"$SCRATCH/input"
    # The empty line is read once the drawing is done: its prompt and the
    # next one (" # #") on standard output say that the run waits for the
    # next line.
    printf 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 END END\nDISPLAY GEOMETRY\n\n' >&3
    for _ in $(seq 1 600); do
        [ "$(tail -c 4 "$SCRATCH/stdout" 2>/dev/null)" = " # #" ] && break
        sleep 0.2
    done
    [ "$(tail -c 4 "$SCRATCH/stdout" 2>/dev/null)" = " # #" ] || fail "the run does not wait for its next line"
    sleep 1
    title=$(xdotool search --name 'T1' getwindowname 2>/dev/null | head -n 1)
    xwd -root -silent >"$SCRATCH/screen.xwd" || fail "no screenshot"
    printf 'EXIT\n' >&3
    exec 3>&-
    wait "$run"
    status=$?
    expect_status 0
    [ "$(echo "$title" | tr -s ' ' | sed 's/^ //;s/ $//')" = "T1" ] || fail "no window titled T1 (found '$title')"
    grep -q 'INTERFACE: PICK' VANTEL.MLG || fail "the log does not name the graphics interface"
    "$VANTEL_XWD_HOLDS_PNG" "$SCRATCH/screen.xwd" shots/window-03.png >"$SCRATCH/found" ||
        fail "the screenshot does not hold window-03.png: $(cat "$SCRATCH/found")"
fi

# At a display the graphics window is a real window: under a virtual X
# server of its own (1280 x 1024 x 24) a run without -L opens a window titled
# with the model's name, and a screenshot holds the drawing window's picture
# (window-03.png) pixel for pixel while the run waits for the user; EXIT
# typed into the window ends the run with status 0. Skipped where Xvfb is
# missing.
if ! command -v Xvfb >/dev/null || ! command -v xwd >/dev/null || ! command -v xdotool >/dev/null; then
    echo "SKIP: Xvfb, xwd or xdotool missing" >&2
    exit 0
fi
. "$E2E_HELPERS/virtual_x.bash"
exec 4< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -t 30 number <&4 || { fail "Xvfb did not start"; number=; }
trap 'kill $xvfb 2>/dev/null; rm -rf "$SCRATCH"' EXIT
if [ -n "$number" ]; then
    export DISPLAY=:$number
    mkdir shots
    # The commands come from a command file; then the run waits for the
    # user in the window, until EXIT is typed there.
    printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 END END' 'DISPLAY GEOMETRY' >points.JNL
    VANTEL_SCREEN_DIR=$PWD/shots "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 /COMMAND-FILE=points </dev/null \
        >"$SCRATCH/stdout" 2>>"$SCRATCH/stderr" &
    run=$!
    found=1
    for _ in $(seq 1 150); do
        if [ -f shots/window-03.png ]; then
            xwd -root -silent >"$SCRATCH/screen.xwd" || fail "no screenshot"
            "$VANTEL_XWD_HOLDS_PNG" "$SCRATCH/screen.xwd" shots/window-03.png >"$SCRATCH/found" && { found=0; break; }
        fi
        sleep 0.2
    done
    [ "$found" = 0 ] || fail "the screenshot does not hold window-03.png: $(cat "$SCRATCH/found" 2>/dev/null)"
    title=$(xdotool search --name 'T1' getwindowname 2>/dev/null | head -n 1)
    read -r x y < <(sed -n 's/^at //p' "$SCRATCH/found")
    xdotool mousemove $((${x:-0} + 20)) $((${y:-0} + 20))
    xdotool type --delay 20 EXIT
    xdotool key Return
    await_run "$run" "after EXIT typed in the window"
    expect_status 0
    [ "$(echo "$title" | tr -s ' ' | sed 's/^ //;s/ $//')" = "T1" ] || fail "no window titled T1 (found '$title')"
    grep -q 'INTERFACE: PICK' VANTEL.MLG || fail "the log does not name the graphics interface"
fi

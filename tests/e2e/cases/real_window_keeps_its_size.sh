# The graphics window keeps the size the program gives it, and says so: under
# a virtual X server of its own its size hints hold a minimum and a maximum
# equal to its size, a size forced on it (xdotool, there being no window
# manager to refuse it) is taken back, and the drawing is still shown whole.
# Skipped where Xvfb, xdotool, xprop or the close-box helper is missing.
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v xprop >/dev/null ||
    [ -z "${VANTEL_CLOSE_BOX:-}" ]; then
    echo "SKIP: Xvfb, xdotool, xprop or the close-box helper missing" >&2
    exit 0
fi
. "$E2E_HELPERS/virtual_x.bash"
if start_virtual_x; then
    mkdir shots
    printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 END END' 'DISPLAY GEOMETRY' >made.JNL
    VANTEL_SCREEN_DIR=$PWD/shots "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 /COMMAND-FILE=made </dev/null \
        >"$SCRATCH/stdout" 2>>"$SCRATCH/stderr" &
    run=$!
    window=$(drawn_window T1 shots/window-03.png)
    size() { xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}'; }
    if [ -z "$window" ]; then
        fail "the graphics window is not shown"
    else
        sleep 1
        before=$(size)
        hints=$(xprop -id "$window" WM_NORMAL_HINTS)
        wide=${before%x*} high=${before#*x}
        echo "$hints" | grep -q "program specified minimum size: $wide by $high" &&
            echo "$hints" | grep -q "program specified maximum size: $wide by $high" ||
            fail "the size hints of the $before window allow another size: $hints"
        xdotool windowsize "$window" 800 600
        after=
        for _ in $(seq 1 50); do
            sleep 0.2
            after=$(size)
            [ "$after" = "$before" ] && break
        done
        [ "$after" = "$before" ] || fail "the window was $before and stays $after after a forced resize"
        "$VANTEL_CLOSE_BOX" "$window" || fail "the close box could not be clicked"
    fi
    await_run "$run" "at the close box"
    expect_status 0
fi

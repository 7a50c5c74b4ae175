# At a display the graphics window takes the user's input: under a virtual X
# server of its own (1280 x 1024 x 24), after a command file has drawn a
# square of lines in the default view, a click on the toolbar's Z-AXIS
# button draws it again looking down Z (its edges horizontal and vertical in
# window-03.png), and a command typed into the window with xdotool, Return,
# END twice and EXIT end the run with status 0 and the point in the journal.
# Skipped where Xvfb or xdotool is missing.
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
    printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' \
        'DEFINE LINE L1 P1 P2 2' 'L2 P2 P3 2' 'L3 P3 P4 2' 'L4 P4 P1 2' 'END' 'END' 'DISPLAY GEOMETRY' >square.JNL
    VANTEL_SCREEN_DIR=$PWD/shots "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 /COMMAND-FILE=square </dev/null \
        >"$SCRATCH/stdout" 2>>"$SCRATCH/stderr" &
    run=$!
    read -r dx dy <<<"$(shown shots/window-03.png)"
    [ -n "$dx" ] || fail "the drawing is not shown"
    # The toolbar's rows are 1/35 of its height: Z-AXIS is the sixth, under
    # "View:", PAN, ROTATE, X-AXIS and Y-AXIS.
    read -r tx ty <<<"$(shown shots/window-06.png)"
    read -r _ _ _ _ _ tx1 _ ty1 <<<"$("$VANTEL_PNG_COLOURS" shots/window-06.png | head -n 1)"
    if [ -n "$tx" ] && [ -n "$tx1" ]; then
        cp shots/window-03.png "$SCRATCH/before.png"
        # The run waits once its windows are drawn.
        sleep 1
        xdotool mousemove $((tx + (tx1 + 1) / 2)) $((ty + (ty1 + 1) * 11 / 70)); sleep 0.5; xdotool click 1; sleep 0.5; xdotool click 1
        for _ in $(seq 1 150); do
            cmp -s shots/window-03.png "$SCRATCH/before.png" || break
            sleep 0.2
        done
        cmp -s shots/window-03.png "$SCRATCH/before.png" && fail "the click on Z-AXIS drew nothing new"
        sleep 1
        # Keys go to the window under the pointer: the drawing window.
        xdotool mousemove $((dx + 20)) $((dy + 20))
        for line in 'DEFINE POINT P9 1 2 3' END END EXIT; do
            xdotool type --delay 20 "$line"
            xdotool key Return
            sleep 0.5
        done
    else
        fail "the toolbar is not shown"
    fi
    await_run "$run"
    expect_status 0
    grep -Eq '^DEFINE POINT P9 1\.? 2\.? 3\.? *$' T1.JNL || fail "P9 is not in the journal"
    # Looking down Z the square's edges are one pixel wide, horizontal and
    # vertical: the green pixels are the outline of their own bounding box.
    read -r _ _ _ count x0 x1 y0 y1 <<<"$("$VANTEL_PNG_COLOURS" shots/window-03.png | grep '^0 255 0 ')"
    if [ -z "$count" ]; then
        fail "no lines in window-03.png"
    else
        w=$((x1 - x0)); h=$((y1 - y0))
        [ $((w - h)) -le 2 ] && [ $((h - w)) -le 2 ] || fail "the square is drawn $w x $h"
        [ "$count" -ge $((2 * (w + h) * 8 / 10)) ] || fail "the edges are not horizontal and vertical ($count pixels for $w x $h)"
    fi
fi

# A rectangle dragged in the real window answers DISPLAY ELEMENT: under a
# virtual X server of its own, after a command file has meshed a 2 x 2
# square and drawn it looking down Z, DISPLAY ELEMENT is typed into the
# window and a rectangle dragged with xdotool over the left half of the
# drawing area; the run takes the two elements of that half, "(" and ")"
# around them, and draws exactly those: the red outline in window-03.png is
# half as wide as it is high. EXIT typed into the window ends the run with
# status 0. Skipped where Xvfb, xwd or xdotool is missing.
if ! command -v Xvfb >/dev/null || ! command -v xwd >/dev/null || ! command -v xdotool >/dev/null; then
    echo "SKIP: Xvfb, xwd or xdotool missing" >&2
    exit 0
fi
. "$E2E_HELPERS/virtual_x.bash"
if start_virtual_x; then
    printf '%s\n' 'SET DEFAULT NUMBEROF-ELEMENTS 2 END END' 'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
        'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' 'DEFINE SURFACE S1 P1 P2 P3 P4 END' 'END' 'END' \
        'MESH ALL' 'DISPLAY MESH' >square.JNL
    # From 5 % of the width and height in from the lower left corner to
    # 60 % of the width and 95 % of the height.
    if drag_in_window square 'DISPLAY ELEMENT' 5 95 60 5; then
        for _ in $(seq 1 150); do
            cmp -s shots/window-03.png "$SCRATCH/before.png" || break
            sleep 0.2
        done
        cmp -s shots/window-03.png "$SCRATCH/before.png" && fail "the drag drew nothing new"
        sleep 1
        type_in_window EXIT
    fi
    await_run "$run"
    expect_status 0
    line=$(sed -n '/^DISPLAY ELEMENT$/,/^)/p' "$SCRATCH/stdout" | sed 1d | tr -s ' \n' '  ' | sed 's/ *$//')
    [ "$line" = "( ELEMENT-NUMBER 1 END ELEMENT-NUMBER 3 END )" ] || fail "the drag gave '$line'"
    read -r _ _ _ count x0 x1 y0 y1 <<<"$("$VANTEL_PNG_COLOURS" shots/window-03.png | grep '^255 0 0 ')"
    if [ -z "$count" ]; then
        fail "no elements in window-03.png"
    else
        w=$((x1 - x0)) h=$((y1 - y0))
        [ $((2 * w - h)) -le 3 ] && [ $((h - 2 * w)) -le 3 ] || fail "the elements drawn make $w x $h, not the left half"
    fi
fi

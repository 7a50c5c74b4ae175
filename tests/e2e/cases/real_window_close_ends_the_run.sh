# The close box of the graphics window ends the input as the end of a
# command file does, at any prompt: under a virtual X server of its own, a
# run whose command file made P1 and P2 gets DEFINE POINT typed into the
# window, one point P3 and then the close box while DEFINE POINT asks for the
# next point. The run ends with status 0 (DEFINE POINT abandoned, the model
# saved), and the model opens again in line mode with P1, P2 and P3. The
# run's standard input holds a command that a run still waiting after the
# close would read: its point P9 must not be made. Skipped where Xvfb,
# xdotool or the close-box helper is missing.
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || [ -z "${VANTEL_CLOSE_BOX:-}" ]; then
    echo "SKIP: Xvfb, xdotool or the close-box helper missing" >&2
    exit 0
fi
. "$E2E_HELPERS/virtual_x.bash"
if start_virtual_x; then
    mkdir shots
    printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 10 0 0 END END' 'DISPLAY GEOMETRY' >made.JNL
    printf '%s\n' 'DEFINE POINT P9 5 5 5 END END' 'EXIT' >"$SCRATCH/later"
    VANTEL_SCREEN_DIR=$PWD/shots "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 /COMMAND-FILE=made <"$SCRATCH/later" \
        >"$SCRATCH/stdout" 2>>"$SCRATCH/stderr" &
    run=$!
    window=$(drawn_window T1 shots/window-03.png)
    if [ -z "$window" ]; then
        fail "the graphics window is not shown"
    else
        # The run waits once its windows are drawn; keys go to the window
        # under the pointer.
        sleep 1
        read -r wx wy <<<"$(xdotool getwindowgeometry "$window" | awk '/Position/ {sub(",", " ", $2); print $2}')"
        xdotool mousemove $((wx + 300)) $((wy + 300))
        for line in 'DEFINE POINT' 'P3 1 2 3'; do
            xdotool type --delay 20 "$line"
            xdotool key Return
            sleep 0.5
        done
        # DEFINE POINT now asks for the next point's name.
        sleep 1
        "$VANTEL_CLOSE_BOX" "$window" || fail "the close box could not be clicked"
    fi
    await_run "$run" "at the close box"
    expect_status 0
    grep -q '^DEFINE POINT P9' T1.JNL && fail "a command was read after the close box"
    unset DISPLAY
    printf 'PRINT POINT * GEOMETRY END\nEND\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/again" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    grep -q 'CLOSED IRREGULARLY' "$SCRATCH/again" VANTEL.MLG && fail "the model was not closed in order"
    for point in P1 P2 P3; do
        grep -qE "^ *$point " "$SCRATCH/again" || fail "$point is not in the model opened again"
    done
    grep -qE '^ *P9 ' "$SCRATCH/again" && fail "P9 was made after the close box"
fi

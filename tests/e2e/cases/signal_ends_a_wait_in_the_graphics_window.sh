# SIGTERM and a closed terminal (SIGHUP) end the input of a run that waits
# for a line in its graphics window at once, as they end a wait at the
# terminal: under a virtual X server of its own, a run whose command file
# made P1 and P2 and drew them waits in the window and gets the signal. The
# run ends with status 0 (the model saved and closed in order) without any
# event in the window, and the model opens again in line mode with P1 and
# P2. The run's standard input holds a command that a run still waiting
# would read: its point P9 must not be made. Skipped where Xvfb or xdotool
# is missing.
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "SKIP: Xvfb or xdotool missing" >&2
    exit 0
fi
. "$E2E_HELPERS/virtual_x.bash"
if start_virtual_x; then
    printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 10 0 0 END END' 'DISPLAY GEOMETRY' >made.JNL
    printf '%s\n' 'DEFINE POINT P9 5 5 5 END END' 'EXIT' >"$SCRATCH/later"
    for signal in TERM HUP; do
        rm -rf shots T1.*
        mkdir shots
        VANTEL_SCREEN_DIR=$PWD/shots "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 /COMMAND-FILE=made <"$SCRATCH/later" \
            >"$SCRATCH/stdout" 2>>"$SCRATCH/stderr" &
        run=$!
        [ -n "$(drawn_window T1 shots/window-03.png)" ] || fail "SIG$signal: the graphics window is not shown"
        # The run waits once its windows are drawn.
        sleep 1
        kill -$signal "$run"
        await_run "$run" "after SIG$signal"
        expect_status 0
        grep -q '^DEFINE POINT P9' T1.JNL && fail "SIG$signal: a command was read after the signal"
        printf 'PRINT POINT * GEOMETRY END\nEND\nEND\nEXIT\n' |
            DISPLAY= "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/again" 2>>"$SCRATCH/stderr"
        status=$?
        expect_status 0
        grep -q 'CLOSED IRREGULARLY' "$SCRATCH/again" && fail "SIG$signal: the model was not closed in order"
        for point in P1 P2; do
            grep -qE "^ *$point " "$SCRATCH/again" || fail "SIG$signal: $point is not in the model opened again"
        done
        grep -qE '^ *P9 ' "$SCRATCH/again" && fail "SIG$signal: P9 was made after the signal"
    done
fi

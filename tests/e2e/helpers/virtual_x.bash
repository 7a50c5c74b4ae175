# A virtual X server of the case's own (1280 x 1024 x 24) for the cases of
# the real window (sourced by the case: . "$E2E_HELPERS/virtual_x.bash").
#
#   start_virtual_x   starts it and exports DISPLAY; false, with the case
#                     failed, when it does not start. The server is stopped
#                     when the case ends.
#
#   shown PICTURE     waits until the screen shows PICTURE (a window-NN.png)
#                     as it is now and prints its place on the screen, x and
#                     y; nothing when it is not shown within 30 s.
#   drawn_window TITLE PICTURE
#                     waits up to 30 s until a window whose title holds
#                     TITLE is there and PICTURE (a window-NN.png) was
#                     drawn, and prints the window's id; nothing when not.
#   await_run PID [WHAT]
#                     waits up to 60 s for the run PID to end and puts its
#                     exit status in $status; a run still going is killed
#                     (SIGTERM, then SIGKILL after 5 s: a run that does not
#                     end on SIGTERM must not hold the case) and the case
#                     fails ("the run did not end WHAT").
start_virtual_x() {
    local number=
    exec 4< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
    virtual_x=$!
    trap 'kill $virtual_x 2>/dev/null; rm -rf "$SCRATCH"' EXIT
    if ! read -r -t 30 number <&4 || [ -z "$number" ]; then
        fail "Xvfb did not start"
        return 1
    fi
    export DISPLAY=:$number
}
shown() {
    local at=
    for _ in $(seq 1 150); do
        if [ -f "$1" ] && xwd -root -silent >"$SCRATCH/screen.xwd" 2>/dev/null; then
            at=$("$VANTEL_XWD_HOLDS_PNG" "$SCRATCH/screen.xwd" "$1" 2>/dev/null | sed -n 's/^at //p')
            [ -n "$at" ] && break
        fi
        sleep 0.2
    done
    echo "$at"
}
drawn_window() {
    local window=
    for _ in $(seq 1 150); do
        window=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
        [ -n "$window" ] && [ -f "$2" ] && break
        sleep 0.2
    done
    echo "$window"
}
await_run() {
    for _ in $(seq 1 300); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.2
    done
    if kill "$1" 2>/dev/null; then
        fail "the run did not end${2:+ $2}"
        for _ in $(seq 1 25); do
            kill -0 "$1" 2>/dev/null || break
            sleep 0.2
        done
        kill -KILL "$1" 2>/dev/null
    fi
    wait "$1"
    status=$?
}

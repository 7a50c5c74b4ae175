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
#   drag_in_window JNL COMMAND X0 Y0 X1 Y1
#                     starts the program on the command file JNL (a new
#                     model T1 seen down Z) with its pictures in shots/ and
#                     its output in $SCRATCH/stdout, waits until the screen
#                     shows its drawing (window-03.png), types COMMAND into
#                     it, keeps the picture then drawn as $SCRATCH/before.png
#                     and drags a rectangle with button 1 from X0 % of the
#                     drawing's width and Y0 % of its height (from its upper
#                     left corner) to X1 %, Y1 %. Sets run (the run's pid)
#                     and dx, dy (the drawing's place on the screen); false,
#                     with the case failed, when the drawing is not shown.
#   type_in_window LINE...
#                     types each LINE and Return into the drawing at dx, dy.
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
drag_in_window() {
    local w h step
    mkdir -p shots
    VANTEL_SCREEN_DIR=$PWD/shots "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 /COMMAND-FILE="$1" </dev/null \
        >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr" &
    run=$!
    read -r dx dy <<<"$(shown shots/window-03.png)"
    read -r _ _ _ _ _ w _ h <<<"$("$VANTEL_PNG_COLOURS" shots/window-03.png | head -n 1)"
    if [ -z "$dx" ] || [ -z "$h" ]; then
        fail "the drawing is not shown"
        return 1
    fi
    sleep 1
    type_in_window "$2"
    sleep 0.5
    cp shots/window-03.png "$SCRATCH/before.png"
    xdotool mousemove $((dx + w * $3 / 100)) $((dy + h * $4 / 100))
    sleep 0.3
    xdotool mousedown 1
    for step in 1 2 3 4 5; do
        xdotool mousemove $((dx + w * ($3 + ($5 - $3) * step / 5) / 100)) $((dy + h * ($4 + ($6 - $4) * step / 5) / 100))
        sleep 0.1
    done
    xdotool mouseup 1
}
type_in_window() {
    local line
    # Keys go to the window under the pointer: the drawing area.
    xdotool mousemove $((dx + 20)) $((dy + 20))
    for line in "$@"; do
        xdotool type --delay 20 "$line"
        xdotool key Return
        sleep 0.5
    done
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

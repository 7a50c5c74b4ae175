# Loads are drawn over the hidden-line picture as over the wire one. A box
# of 2 x 2 x 1 eight-node bricks, 20 x 20 x 10, with a normal pressure on its
# top and a force at a top corner, in load case 1: DISPLAY MESH and
# ADD-DISPLAY LOAD 1 ALL-LOAD-TYPES without hidden lines show the pressure
# (green) and the force's arrow (light yellow); with hidden lines on, the
# same and a RE-DISPLAY ALL show as many pixels of each (within 5 %).
# PLOT DISPLAYED and PLOT LOAD 1 ALL-LOAD-TYPES (PostScript, rendered by
# ghostscript) with hidden lines on add at least 90 % as many marks to the
# plot of the mesh alone as they add without hidden lines.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
command -v gs >/dev/null || { fail "ghostscript (gs) is not installed"; return; }

printf '%s\n' 'SET DEFAULT NUMBEROF-ELEMENTS 2 END END' \
    'DEFINE POINT P1 0 0 0 P2 20 0 0 P3 20 20 0 P4 0 20 0 P5 0 0 10 P6 20 0 10 P7 20 20 10 P8 0 20 10 END END' \
    'DEFINE LINE L1 P5 P6 2 L2 P8 P7 2 L3 P5 P8 2 L4 P6 P7 2 L5 P1 P5 1 L6 P2 P6 1 L7 P3 P7 1 L8 P4 P8 1 END END' \
    'DEFINE SURFACE BOT P1 P2 P3 P4 END' 'END' 'END' 'DEFINE SURFACE TOP P5 P6 P7 P8 END' 'END' 'END' \
    'DEFINE SURFACE S3 P1 P2 P6 P5 END' 'END' 'END' 'DEFINE SURFACE S4 P2 P3 P7 P6 END' 'END' 'END' \
    'DEFINE SURFACE S5 P3 P4 P8 P7 END' 'END' 'END' 'DEFINE SURFACE S6 P4 P1 P5 P8 END' 'END' 'END' \
    'SET DEFAULT ELEMENT-TYPE BODY SOLID-8NODES END END' 'DEFINE BODY BX TOP BOT S3 S4 S5 S6' 'END' 'END' 'MESH ALL' \
    'PROPERTY LOAD 1 NORMAL-PRESSURE TOP -100 END OUTSIDE-SURFACE' 'END' 'END' \
    'PROPERTY LOAD 1 CONCENTRATED P7 GLOBAL 0 0 -10 0 0 0 END' 'END' 'END' 'RE-COMPUTE LOADS 1' 'END' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/model" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0

# run NAME COMMANDS...: a run on the model; its picture kept as NAME.png.
run() {
    local name=$1
    shift
    rm -f window-01.png T1.PS
    printf '%s\n' 'SET PLOT FORMAT POSTSCRIPT END END' "$@" 'EXIT' | sed 's/^\(PLOT .*\)$/\1\n\n\n\n\nA4/' |
        "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/$name" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    [ -f window-01.png ] && mv window-01.png "$name.png"
}
# count PNG COLOUR: the pixels of COLOUR in PNG.
count() { "$VANTEL_PNG_COLOURS" "$1" | awk -v c="$2" '$1 " " $2 " " $3 == c {n = $4} END {print n + 0}'; }
# The black marks of the plot file T1.PS, rendered at 72 dots an inch.
marks() {
    gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r72 -sOutputFile="$SCRATCH/page.png" T1.PS >"$SCRATCH/gs" 2>&1 ||
        fail "T1.PS cannot be rendered: $(cat "$SCRATCH/gs")"
    count "$SCRATCH/page.png" "0 0 0"
}

run wire 'DISPLAY MESH' 'ADD-DISPLAY LOAD 1 ALL-LOAD-TYPES'
run hidden 'SET GRAPHICS HIDDEN ON END END' 'DISPLAY MESH' 'ADD-DISPLAY LOAD 1 ALL-LOAD-TYPES'
run redisplayed 'SET GRAPHICS HIDDEN ON END END' 'DISPLAY MESH' 'ADD-DISPLAY LOAD 1 ALL-LOAD-TYPES' 'RE-DISPLAY ALL'
for colour in "0 255 0" "255 255 101"; do
    want=$(count wire.png "$colour")
    [ "$want" -gt 50 ] || fail "the wire drawing has only $want pixels of $colour"
    for name in hidden redisplayed; do
        got=$(count "$name.png" "$colour")
        [ $((got * 100)) -ge $((want * 95)) ] && [ $((got * 100)) -le $((want * 105)) ] ||
            fail "$name: $got pixels of $colour, not the wire drawing's $want"
    done
done

for hidden in OFF ON; do
    run mesh "SET GRAPHICS HIDDEN $hidden END END" 'DISPLAY MESH' 'PLOT DISPLAYED'
    mesh=$(marks)
    run displayed "SET GRAPHICS HIDDEN $hidden END END" 'DISPLAY MESH' 'ADD-DISPLAY LOAD 1 ALL-LOAD-TYPES' 'PLOT DISPLAYED'
    displayed=$(($(marks) - mesh))
    run load "SET GRAPHICS HIDDEN $hidden END END" 'DISPLAY MESH' 'PLOT LOAD 1 ALL-LOAD-TYPES'
    load=$(($(marks) - mesh))
    eval "displayed_$hidden=$displayed load_$hidden=$load"
done
[ "$displayed_OFF" -gt 100 ] || fail "PLOT DISPLAYED without hidden lines adds only $displayed_OFF marks for the loads"
[ $((displayed_ON * 10)) -ge $((displayed_OFF * 9)) ] ||
    fail "PLOT DISPLAYED with hidden lines adds $displayed_ON marks for the loads, without them $displayed_OFF"
[ $((load_ON * 10)) -ge $((load_OFF * 9)) ] ||
    fail "PLOT LOAD with hidden lines adds $load_ON marks for the loads, without them $load_OFF"

# The graphics interface (scripted events on the virtual display): the
# drawing window after RE-DISPLAY ALL with hidden lines on shows as many
# pixels of the pressure and of the force as without them.
for hidden in OFF ON; do
    rm -f window-*.png
    printf '%s\nkey RETURN\n' "type SET GRAPHICS HIDDEN $hidden END END" 'type DISPLAY MESH' \
        'type ADD-DISPLAY LOAD 1 ALL-LOAD-TYPES' 'type RE-DISPLAY ALL' >"$SCRATCH/events"
    printf 'EXIT\n' | VANTEL_SCREEN_INPUT=$SCRATCH/events timeout 120 "$VANTEL_PROGRAM" /STATUS=OLD /NAME=T1 \
        >"$SCRATCH/window" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    grep -q 'Graphics library warning' "$SCRATCH/window" && fail "window, hidden lines $hidden: a graphics warning"
    [ -f window-03.png ] && mv window-03.png "drawn-$hidden.png"
done
for colour in "0 255 0" "255 255 101"; do
    want=$(count drawn-OFF.png "$colour")
    got=$(count drawn-ON.png "$colour")
    [ "$want" -gt 50 ] || fail "the window without hidden lines has only $want pixels of $colour"
    [ $((got * 100)) -ge $((want * 95)) ] || fail "the window with hidden lines: $got pixels of $colour, without $want"
done

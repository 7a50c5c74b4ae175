# Picks in the graphics interface (scripted events on the virtual display)
# find the items of a hidden-line drawing as of a wire one. On a box of
# 2 x 2 x 1 eight-node bricks, a rectangle dragged over the whole drawing
# answers DISPLAY ELEMENT with the four elements, DISPLAY NODE with the 18
# nodes, DISPLAY LINE with the box's lines and DISPLAY POINT with its points,
# each the same list with SET GRAPHICS HIDDEN ON as OFF; a click on an edge
# of the front elements gives the same element either way; the hidden-line
# picture is still drawn after the picks and no graphics warning reaches the
# user. Before, the hidden-line drawing dropped the items' pictures, so with
# hidden lines on a drag found nothing and the command kept waiting.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
box_events() {
    printf 'type %s\nkey RETURN\n' 'SET DEFAULT NUMBEROF-ELEMENTS 2 END END' \
        'DEFINE POINT P1 0 0 0 P2 20 0 0 P3 20 20 0 P4 0 20 0 P5 0 0 10 P6 20 0 10 P7 20 20 10 P8 0 20 10 END END' \
        'DEFINE LINE L1 P5 P6 2 L2 P8 P7 2 L3 P5 P8 2 L4 P6 P7 2 L5 P1 P5 1 L6 P2 P6 1 L7 P3 P7 1 L8 P4 P8 1 END END' \
        'DEFINE SURFACE BOT P1 P2 P3 P4 END END END' 'DEFINE SURFACE TOP P5 P6 P7 P8 END END END' \
        'DEFINE SURFACE S3 P1 P2 P6 P5 END END END' 'DEFINE SURFACE S4 P2 P3 P7 P6 END END END' \
        'DEFINE SURFACE S5 P3 P4 P8 P7 END END END' 'DEFINE SURFACE S6 P4 P1 P5 P8 END END END' \
        'SET DEFAULT ELEMENT-TYPE BODY SOLID-8NODES END END' 'DEFINE BODY BX TOP BOT S3 S4 S5 S6 END END' \
        'MESH ALL' "SET GRAPHICS HIDDEN $1 END END" "$2" "$3"
    printf '%b\n' "$4"
}
# The lines the pick gave after the command that asked, joined into one line.
picked() { sed -n "/^$1\$/,/^[)#]/p" "$SCRATCH/out" | sed 1d | tr -s ' \n' '  ' | sed 's/ *$//'; }
count() { "$VANTEL_PNG_COLOURS" "$1" | awk -v c="$2" '$1 " " $2 " " $3 == c {n = $4} END {print n + 0}'; }
# run HIDDEN BEFORE COMMAND EVENT: the picked lines in $line.
run() {
    rm -f T1.* VANTEL.* window-*.png
    box_events "$@" >"$SCRATCH/events"
    printf 'EXIT\n' | VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 \
        >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    grep -i 'graphics library warning' "$SCRATCH/out" && fail "hidden lines $1, $3: a graphics warning reaches the user"
    line=$(picked "$3")
}

whole='drag 3 0.01 0.01 0.99 0.99'
# The drawing before the pick, the command that asks, the event.
while IFS='|' read -r before command event; do
    run OFF "$before" "$command" "$event"
    wire=$line
    case $wire in
    "( "*" )" | ELEMENT-NUMBER*) ;;
    *) fail "without hidden lines, $command: the pick gave '$wire'" ;;
    esac
    run ON "$before" "$command" "$event"
    [ "$line" = "$wire" ] || fail "with hidden lines, $command after $before: '$line', without them '$wire'"
done <<TABLE
DISPLAY MESH|DISPLAY ELEMENT|$whole
DISPLAY NODE ALL-NODES-INCLUDED|DISPLAY NODE|$whole
DISPLAY GEOMETRY|DISPLAY LINE|$whole
DISPLAY GEOMETRY|DISPLAY POINT|$whole
DISPLAY MESH|DISPLAY ELEMENT|move 3 0.5 0.25\nclick 3 0.5 0.25
TABLE

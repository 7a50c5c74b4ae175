# Picks in the graphics interface (scripted events on the virtual display)
# find the items of a hidden-line drawing as of a wire one. On a box of
# 2 x 2 x 1 eight-node bricks, a rectangle dragged over the whole drawing
# answers DISPLAY ELEMENT with the four elements, DISPLAY NODE with the 18
# nodes, DISPLAY LINE with the box's lines and DISPLAY POINT with its points,
# and a click on an edge gives one element: the same answers, in one run,
# with SET GRAPHICS HIDDEN ON as OFF, and no graphics warning reaches the
# user. Before, the hidden-line drawing dropped the items' pictures, so with
# hidden lines on a drag over elements, lines or points found nothing and
# the command kept waiting.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
# The box, made once in line mode.
printf '%s\n' 'SET DEFAULT NUMBEROF-ELEMENTS 2 END END' \
    'DEFINE POINT P1 0 0 0 P2 20 0 0 P3 20 20 0 P4 0 20 0 P5 0 0 10 P6 20 0 10 P7 20 20 10 P8 0 20 10 END END' \
    'DEFINE LINE L1 P5 P6 2 L2 P8 P7 2 L3 P5 P8 2 L4 P6 P7 2 L5 P1 P5 1 L6 P2 P6 1 L7 P3 P7 1 L8 P4 P8 1 END END' \
    'DEFINE SURFACE BOT P1 P2 P3 P4 END END END' 'DEFINE SURFACE TOP P5 P6 P7 P8 END END END' \
    'DEFINE SURFACE S3 P1 P2 P6 P5 END END END' 'DEFINE SURFACE S4 P2 P3 P7 P6 END END END' \
    'DEFINE SURFACE S5 P3 P4 P8 P7 END END END' 'DEFINE SURFACE S6 P4 P1 P5 P8 END END END' \
    'SET DEFAULT ELEMENT-TYPE BODY SOLID-8NODES END END' 'DEFINE BODY BX TOP BOT S3 S4 S5 S6 END END' 'MESH ALL' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/model" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
mkdir box && cp T1.* box/

whole='drag 3 0.01 0.01 0.99 0.99'
# The drawing before each pick, the command that asks, the event.
picks=$(cat <<TABLE
DISPLAY MESH|DISPLAY ELEMENT|$whole
DISPLAY NODE ALL-NODES-INCLUDED|DISPLAY NODE|$whole
DISPLAY GEOMETRY|DISPLAY LINE|$whole
DISPLAY GEOMETRY|DISPLAY POINT|$whole
DISPLAY MESH|DISPLAY ELEMENT|move 3 0.5 0.25\nclick 3 0.5 0.25
TABLE
)
# The events of one run: every pick of the table in turn.
events() {
    printf 'type SET GRAPHICS HIDDEN %s END END\nkey RETURN\n' "$1"
    while IFS='|' read -r before command event; do
        printf 'type %s\nkey RETURN\n' "$before" "$command"
        printf '%b\n' "$event"
    done <<<"$picks"
}
# What each pick gave, one line each: the lines from the command that asked
# up to its ")" (or the next command).
answers() {
    awk '/^DISPLAY (ELEMENT|NODE|LINE|POINT)$/ {if (on) print text; on = 1; text = $0; next}
         on && /^ *[)#]/ {print text " )"; on = 0; next}
         on {text = text " " $0} END {if (on) print text}' "$1" | tr -s ' ' ' '
}
for hidden in OFF ON; do
    rm -f T1.* VANTEL.* window-*.png
    cp box/T1.* .
    events $hidden >"$SCRATCH/events"
    printf 'EXIT\n' | VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=OLD /NAME=T1 \
        >"$SCRATCH/out.$hidden" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    grep -i 'graphics library warning' "$SCRATCH/out.$hidden" && fail "hidden lines $hidden: a graphics warning reaches the user"
    answers "$SCRATCH/out.$hidden" >"$SCRATCH/answers.$hidden"
done
[ "$(grep -c '^DISPLAY [A-Z]* (.* )$' "$SCRATCH/answers.OFF")" = 4 ] &&
    grep -q '^DISPLAY ELEMENT ELEMENT-NUMBER [0-9]* END' "$SCRATCH/answers.OFF" ||
    fail "without hidden lines the picks gave: $(cat "$SCRATCH/answers.OFF")"
diff "$SCRATCH/answers.OFF" "$SCRATCH/answers.ON" >"$SCRATCH/diff" ||
    fail "with hidden lines the picks differ from those without them: $(cat "$SCRATCH/diff")"

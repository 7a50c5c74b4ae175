# A rectangle dragged over the left half of a meshed 2 x 2 square (looking
# down Z, scripted events on the virtual display) answers DISPLAY ELEMENT
# with the two elements of that half and DISPLAY NODE with its six nodes,
# each by its number ("ELEMENT-NUMBER n END") between "(" and ")"; the
# command then shows exactly those items: the elements' red outline is half
# as wide as it is high, the node symbols stand in two columns of three. A
# click on an element's edge gives that element alone.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
mesh_events() {
    printf '%s\nkey RETURN\n' 'type SET DEFAULT NUMBEROF-ELEMENTS 2 END END' \
        'type SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
        'type DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' \
        'type DEFINE SURFACE S1 P1 P2 P3 P4 END END END' 'type MESH ALL' "type $1" "type $2"
    echo "$3"
}
# The picked lines after the command that asked, joined into one line.
picked() { sed -n "/^$1\$/,/^[)#]/p" "$SCRATCH/out" | sed 1d | tr -s ' \n' '  ' | sed 's/ *$//'; }
# The box of COLOUR in window-03.png: count x0 x1 y0 y1.
box() { "$VANTEL_PNG_COLOURS" window-03.png | awk -v c="$1" '$1 " " $2 " " $3 == c {print $4, $5, $6, $7, $8}'; }
# Runs the events of mesh_events ARGUMENTS; false when the run failed.
run_events() {
    rm -f T1.* VANTEL.* window-*.png
    mesh_events "$@" >"$SCRATCH/events"
    printf 'EXIT\n' | VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 \
        >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    [ "$status" = 0 ]
}

left_half='drag 3 0.05 0.05 0.6 0.95'
# command, drawing before it, picked texts, colour of the items, whether their box is half as wide as high.
while IFS='|' read -r command before want colour; do
    run_events "$before" "$command" "$left_half" || continue
    line=$(picked "$command")
    [ "$line" = "$want" ] || fail "$command: the drag gave '$line', not '$want'"
    read -r _ x0 x1 y0 y1 <<<"$(box "$colour")"
    if [ -z "$x0" ]; then
        fail "$command: nothing in the colour $colour is drawn"
    else
        w=$((x1 - x0)) h=$((y1 - y0))
        [ $((2 * w - h)) -le 3 ] && [ $((h - 2 * w)) -le 3 ] || fail "$command: the items drawn make $w x $h, not the left half"
    fi
done <<'TABLE'
DISPLAY ELEMENT|DISPLAY MESH|( ELEMENT-NUMBER 1 END ELEMENT-NUMBER 3 END )|255 0 0
DISPLAY NODE|DISPLAY NODE ALL-NODES-INCLUDED|( NODE-NUMBER 1 END NODE-NUMBER 2 END NODE-NUMBER 6 END NODE-NUMBER 7 END NODE-NUMBER 8 END NODE-NUMBER 9 END )|255 255 0
TABLE

# The left edge of the lower left element, under the pointer and clicked.
run_events 'DISPLAY MESH' 'DISPLAY ELEMENT' $'move 3 0.18 0.3\nclick 3 0.18 0.3'
line=$(sed -n '/^DISPLAY ELEMENT$/{n;p}' "$SCRATCH/out")
[ "$line" = "ELEMENT-NUMBER 1 END" ] || fail "a click on an element's edge gave '$line'"

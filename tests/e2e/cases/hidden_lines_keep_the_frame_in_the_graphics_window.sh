# With hidden lines on, the drawing window of the graphics interface keeps
# the frame and the axis cross (white) beside the visible mesh (red), and
# every viewport keeps its drawing: scripted events on the virtual display
# mesh a 2 x 2 square and draw it with hidden lines on, in one viewport and
# in four, and after the Hidden toggle's command and the toolbar's REFRESH
# (the tenth row of the toolbar, under "View:"). In each case every quarter
# of window-03.png that holds a viewport shows red, and the white frame
# spans the window.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
refresh=$'move 6 0.5 0.7286\nclick 6 0.5 0.7286'
# case name|event lines after the mesh (\n between them)|quarters with a drawing
while IFS='|' read -r name tail quarters; do
    rm -f T1.* VANTEL.* window-*.png
    {
        printf '%s\nkey RETURN\n' 'type SET DEFAULT NUMBEROF-ELEMENTS 2 END END' \
            'type SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
            'type DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' \
            'type DEFINE SURFACE S1 P1 P2 P3 P4 END END END' 'type MESH ALL'
        printf '%b\n' "${tail//REFRESH/$refresh}"
    } >"$SCRATCH/events"
    printf 'EXIT\n' | VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 \
        >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    "$VANTEL_PNG_COLOURS" window-03.png >"$SCRATCH/colours" || { fail "$name: no drawing window"; continue; }
    read -r _ _ _ _ _ w _ h <<<"$(head -n 1 "$SCRATCH/colours")"
    read -r wx0 wx1 wy0 wy1 <<<"$(awk '$1 " " $2 " " $3 == "255 255 255" {print $5, $6, $7, $8}' "$SCRATCH/colours")"
    if [ -z "$wx0" ]; then
        fail "$name: no frame or axis cross (white) in the drawing window"
    elif [ $((wx1 - wx0)) -lt $((w * 9 / 10)) ] || [ $((wy1 - wy0)) -lt $((h * 9 / 10)) ]; then
        fail "$name: the white frame makes $((wx1 - wx0)) x $((wy1 - wy0)) of the window's $w x $h"
    fi
    cx=$((w / 2)) cy=$((h / 2))
    drawn=0
    for quarter in "0 $cx 0 $cy" "$cx $w 0 $cy" "0 $cx $cy $h" "$cx $w $cy $h"; do
        "$VANTEL_PNG_COLOURS" window-03.png $quarter | grep -q '^255 0 0 ' && drawn=$((drawn + 1))
    done
    [ "$drawn" -ge "$quarters" ] || fail "$name: red in $drawn quarters of the drawing window, not $quarters"
done <<'TABLE'
one viewport|type SET GRAPHICS HIDDEN ON END END\nkey RETURN\ntype DISPLAY MESH\nkey RETURN|1
four viewports|type SET GRAPHICS VIEWPORTS 4 END END\nkey RETURN\ntype SET GRAPHICS HIDDEN ON END END\nkey RETURN\ntype DISPLAY MESH\nkey RETURN|4
hidden then refresh|type DISPLAY MESH\nkey RETURN\ntype SET GRA HIDDEN ON;;\nkey RETURN\nREFRESH|1
hidden off then refresh|type DISPLAY MESH\nkey RETURN\ntype SET GRA HIDDEN ON;;\nkey RETURN\nREFRESH\ntype SET GRA HIDDEN OFF;;\nkey RETURN\nREFRESH|1
TABLE

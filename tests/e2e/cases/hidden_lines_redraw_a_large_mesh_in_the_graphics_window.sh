# In the graphics interface, a hidden-line RE-DISPLAY of a mesh too large
# for the picture store in one pass is drawn quadrant by quadrant and ends:
# scripted events on the virtual display mesh a 30 x 30 square of four-node
# shells, draw it, switch hidden lines on and draw it again. The run must end
# (before the time limit) with status 0 and no graphics library warning, and
# the drawing window must show the mesh (red) in each of its four quarters.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
printf '%s\nkey RETURN\n' 'type SET DEFAULT NUMBEROF-ELEMENTS 30 END END' \
    'type SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
    'type DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' \
    'type DEFINE SURFACE S1 P1 P2 P3 P4 END END END' 'type MESH ALL' 'type DISPLAY MESH' \
    'type SET GRAPHICS HIDDEN ON END END' 'type RE-DISPLAY ALL' >"$SCRATCH/events"
printf 'EXIT\n' | VANTEL_SCREEN_INPUT=$SCRATCH/events timeout 120 "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 \
    >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q 'Graphics library warning' "$SCRATCH/out" && fail "a graphics library warning: $(grep -m 1 'Graphics library warning' "$SCRATCH/out")"
"$VANTEL_PNG_COLOURS" window-03.png >"$SCRATCH/colours" || { fail "no drawing window"; return; }
read -r _ _ _ _ _ w _ h <<<"$(head -n 1 "$SCRATCH/colours")"
cx=$((w / 2)) cy=$((h / 2))
for quarter in "0 $cx 0 $cy" "$cx $w 0 $cy" "0 $cx $cy $h" "$cx $w $cy $h"; do
    "$VANTEL_PNG_COLOURS" window-03.png $quarter | grep -q '^255 0 0 ' || fail "no mesh (red) in the quarter $quarter"
done

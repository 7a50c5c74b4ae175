# A rectangle dragged in the drawing window answers a question that asks for
# items: with scripted events on the virtual display, after DISPLAY GEOMETRY
# of a square P1-P4 with its surface and a point P5 beside it (looking down
# Z), a drag over the square at DISPLAY POINT gives the points inside it,
# between "(" and ")": P1 to P4, not P5, and DISPLAY POINT takes them.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
cat >"$SCRATCH/events" <<'EVENTS'
type DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 20 0 0 END END
key RETURN
type DEFINE SURFACE S1 P1 P2 P3 P4 END END END
key RETURN
type DISPLAY GEOMETRY
key RETURN
type DISPLAY POINT
key RETURN
drag 3 0.05 0.05 0.6 0.95
EVENTS
printf 'EXIT\n' | VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 \
    >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
# The picked names follow the typed command as they reach the input line,
# one to a line between "(" and ")": join them into one line.
line=$(sed -n '/^DISPLAY POINT/,/^)/p' "$SCRATCH/out" | tr -s ' \n' '  ' | sed 's/ *$//')
case "$line" in
    "DISPLAY POINT ( "*" )") ;;
    *) fail "the drag gave no list of items: '$line'" ;;
esac
for point in P1 P2 P3 P4; do
    echo " $line " | grep -q " $point " || fail "$point, inside the rectangle, is not picked: '$line'"
done
echo " $line " | grep -q " P5 " && fail "P5, outside the rectangle, is picked: '$line'"

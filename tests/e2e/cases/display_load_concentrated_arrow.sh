# ADD-DISPLAY LOAD after DISPLAY MESH on a beam line L1 from P1 (0, 0, 0) to
# P2 (10, 0, 0), seen along z, with a force (0, 10, 0) on P1 in load case 1:
# window-01.png holds one arrow in the colour of the one-colour scale (light
# yellow), standing below P1's node and ending there, 15 mm long (picture
# real 20, the largest load): 1279 pixels make the 338 mm of the screen. A
# load case that exists nowhere (7) is reported and asked again.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
box() { awk -v c="$1" '$1 " " $2 " " $3 == c {print $4, $5, $6, $7, $8}' "$SCRATCH/colours"; }

printf '%s\n' 'SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END' 'DEFINE POINT P1 0 0 0 P2 10 0 0 END END' \
    'DEFINE LINE L1 P1 P2 4' 'END' 'END' 'MESH ALL' 'PROPERTY LOAD 1 CONCENTRATED P1 GLOBAL 0 10 0 0 0 0 END' 'END' \
    'END' 'RE-COMPUTE LOADS 1' 'END' 'DISPLAY MESH' 'ADD-DISPLAY LOAD 7' '1 CONCENTRATED' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -qE "LOAD CASE +7 DOES NOT EXIST" "$SCRATCH/out" || fail "no \"LOAD CASE  7 DOES NOT EXIST\""
# Asked again, the answer 1 is taken: the command goes on with load case 1.
grep -q "Load Case Number?" "$SCRATCH/out" || fail "the load case is not asked again"
grep -q "Load Case Number? 1 CONCENTRATED$" "$SCRATCH/out" || fail "the second answer is not read"
grep -q "SYSTEM ERROR" "$SCRATCH/out" && fail "a system error"
expect_file window-01.png
"$VANTEL_PNG_COLOURS" window-01.png >"$SCRATCH/colours" || { fail "window-01.png cannot be read"; return; }
read -r rn rx0 rx1 ry0 ry1 <<<"$(box '255 0 0')"
read -r an ax0 ax1 ay0 ay1 <<<"$(box '255 255 101')"
[ -n "$rx0" ] || { fail "the mesh is missing"; return; }
[ -n "$ax0" ] || { fail "no arrow in light yellow"; return; }
# The only other colours are the background, the frame and the mesh.
[ "$(wc -l <"$SCRATCH/colours")" -eq 4 ] || fail "colours besides frame, mesh and arrow: $(cat "$SCRATCH/colours")"
awk -v rx0="$rx0" -v ry0="$ry0" -v ry1="$ry1" -v an="$an" -v ax0="$ax0" -v ax1="$ax1" -v ay0="$ay0" -v ay1="$ay1" 'BEGIN {
    bad = 0; want = 15 * 1279 / 338; node_y = (ry0 + ry1) / 2; mid = (ax0 + ax1) / 2
    # P1 is the mesh'"'"'s left end; the arrow stands on its node, under it on the screen (rows grow downwards).
    if (mid < rx0 - 1.5 || mid > rx0 + 1.5) { print "the arrow is not at P1: columns " ax0 ".." ax1 ", node at " rx0; bad = 1 }
    if (ay0 < node_y - 1.5 || ay0 > node_y + 1.5) { print "the arrow does not end at the node: rows " ay0 ".." ay1 ", node at " node_y; bad = 1 }
    if (ay1 - ay0 < want - 2 || ay1 - ay0 > want + 2) { print "the arrow is " ay1 - ay0 " pixels long, not " want; bad = 1 }
    # One arrow: a shaft and a head of two barbs, no more.
    if (an > 2 * want) { print an " arrow pixels: more than one arrow"; bad = 1 }
    exit bad }' >"$SCRATCH/arrow" || fail "$(cat "$SCRATCH/arrow")"
# The head is at the node: its barbs widen the arrow near the node only.
"$VANTEL_PNG_COLOURS" window-01.png "$ax0" "$ax1" "$((ay1 - 10))" "$ay1" >"$SCRATCH/tail"
read -r tn tx0 tx1 ty0 ty1 <<<"$(awk '$1 " " $2 " " $3 == "255 255 101" {print $4, $5, $6, $7, $8}' "$SCRATCH/tail")"
[ -n "$tx0" ] && [ "$((tx1 - tx0))" -le 2 ] || fail "the far end of the arrow is not a bare shaft ($tx0..$tx1)"
true

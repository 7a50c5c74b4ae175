# ADD-DISPLAY LOAD 1 ALL-LOAD-TYPES after DISPLAY MESH on a beam line L1 from
# P1 (0, 0, 0) to P2 (10, 0, 0) with a force (0, 10, 0) on P1, seen along z:
# every kind is drawn in turn into the mesh's picture, so window-01.png holds
# the mesh and the force's arrow (light yellow, 15 mm) after the kinds that
# follow it.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
box() { awk -v c="$1" '$1 " " $2 " " $3 == c {print $4, $5, $6, $7, $8}' "$SCRATCH/colours"; }

printf '%s\n' 'SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END' 'DEFINE POINT P1 0 0 0 P2 10 0 0 END END' \
    'DEFINE LINE L1 P1 P2 4' 'END' 'END' 'MESH ALL' 'PROPERTY LOAD 1 CONCENTRATED P1 GLOBAL 0 10 0 0 0 0 END' 'END' \
    'END' 'RE-COMPUTE LOADS 1' 'END' 'DISPLAY MESH' 'ADD-DISPLAY LOAD 1 ALL-LOAD-TYPES' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q "SYSTEM ERROR" "$SCRATCH/out" && fail "a system error"
expect_file window-01.png
"$VANTEL_PNG_COLOURS" window-01.png >"$SCRATCH/colours" || { fail "window-01.png cannot be read"; return; }
[ -n "$(box '255 0 0')" ] || fail "the mesh is gone"
read -r an ax0 ax1 ay0 ay1 <<<"$(box '255 255 101')"
[ -n "$ax0" ] || { fail "the force's arrow is gone: $(cat "$SCRATCH/colours")"; return; }
# A vertical arrow 15 mm long (1279 pixels make 338 mm).
awk -v ax0="$ax0" -v ax1="$ax1" -v ay0="$ay0" -v ay1="$ay1" 'BEGIN {
    want = 15 * 1279 / 338
    if (ay1 - ay0 < want - 2 || ay1 - ay0 > want + 2 || ax1 - ax0 > 0.3 * want) {
        print "the arrow spans columns " ax0 ".." ax1 " and rows " ay0 ".." ay1; exit 1 } }' >"$SCRATCH/arrow" ||
    fail "$(cat "$SCRATCH/arrow")"
true

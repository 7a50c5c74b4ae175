# DISPLAY GEOMETRY in line mode draws the model into device window 1, which a
# run with VANTEL_SCREEN_DIR and no display leaves as window-01.png: frame 1
# as a white square, the four lines of a 10 x 10 square in the GEOMETRY-LINES
# colour (green) as a square of 10 / (1.1 x sqrt(200)) = 0.643 of the frame's
# side, centred in it, and the point crosses in the POINTS colour (yellow) at
# its corners.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' \
    'DEFINE LINE L1 P1 P2 2' 'L2 P2 P3 2' 'L3 P3 P4 2' 'L4 P4 P1 2' 'END' 'END' \
    'DISPLAY GEOMETRY' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file window-01.png
"$VANTEL_PNG_COLOURS" window-01.png >"$SCRATCH/colours" || fail "window-01.png cannot be read"

# The bounding box of each colour: white (the frame), green (the lines),
# yellow (the point crosses).
box() { awk -v c="$1" '$1 " " $2 " " $3 == c {print $5, $6, $7, $8}' "$SCRATCH/colours"; }
read -r fx0 fx1 fy0 fy1 <<<"$(box '255 255 255')"
read -r gx0 gx1 gy0 gy1 <<<"$(box '0 255 0')"
read -r yx0 yx1 yy0 yy1 <<<"$(box '255 255 0')"
[ -n "$fx0" ] && [ -n "$gx0" ] && [ -n "$yx0" ] || { fail "the frame, the lines or the points are missing"; return; }
awk -v fx0="$fx0" -v fx1="$fx1" -v fy0="$fy0" -v fy1="$fy1" -v gx0="$gx0" -v gx1="$gx1" -v gy0="$gy0" -v gy1="$gy1" \
    -v yx0="$yx0" -v yx1="$yx1" -v yy0="$yy0" -v yy1="$yy1" 'BEGIN {
    fw = fx1 - fx0; fh = fy1 - fy0; gw = gx1 - gx0; gh = gy1 - gy0
    bad = 0
    if (fw - fh > 2 || fh - fw > 2) { print "the frame is not square: " fw " x " fh; bad = 1 }
    want = 10 / (1.1 * sqrt(200))
    if (gw / fw < want - 0.005 || gw / fw > want + 0.005 || gh / fh < want - 0.005 || gh / fh > want + 0.005) {
        print "the lines make " gw " x " gh " of the frame " fw " x " fh ", not " want; bad = 1 }
    if ((gx0 + gx1) - (fx0 + fx1) > 2 || (fx0 + fx1) - (gx0 + gx1) > 2 || (gy0 + gy1) - (fy0 + fy1) > 2 || (fy0 + fy1) - (gy0 + gy1) > 2) {
        print "the lines are not centred in the frame"; bad = 1 }
    # The crosses stand at the corners: their box is the square widened by half a cross.
    if (yx0 > gx0 || yx1 < gx1 || yy0 > gy0 || yy1 < gy1 || gx0 - yx0 > 10 || yx1 - gx1 > 10) {
        print "the point crosses are not at the corners"; bad = 1 }
    exit bad }' >"$SCRATCH/geometry" || fail "$(cat "$SCRATCH/geometry")"

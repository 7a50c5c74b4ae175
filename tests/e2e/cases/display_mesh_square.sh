# DISPLAY MESH in line mode draws the elements of a 2 x 2 mesh of a 10 x 10
# square in the MESH colour (red) into window-01.png: a square of
# 10 / (1.1 x sqrt(200)) = 0.643 of frame 1's side, centred, with its two
# middle lines (six edges' worth of red along the side). DISPLAY NODE S1 then
# shows the node symbols at the square's nodes and no element edge.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
mesh_input() {
    printf '%s\n' 'SET DEFAULT NUMBEROF-ELEMENTS 2 END END' 'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
        'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' 'DEFINE SURFACE S1 P1 P2 P3 P4 END' 'END' 'END' \
        'MESH ALL' "$@" 'EXIT'
}
box() { awk -v c="$1" '$1 " " $2 " " $3 == c {print $4, $5, $6, $7, $8}' "$SCRATCH/colours"; }

mesh_input 'DISPLAY MESH' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file window-01.png
"$VANTEL_PNG_COLOURS" window-01.png >"$SCRATCH/colours" || fail "window-01.png cannot be read"
read -r fn fx0 fx1 fy0 fy1 <<<"$(box '255 255 255')"
read -r rn rx0 rx1 ry0 ry1 <<<"$(box '255 0 0')"
[ -n "$fx0" ] && [ -n "$rx0" ] || { fail "the frame or the mesh is missing"; return; }
awk -v fx0="$fx0" -v fx1="$fx1" -v fy0="$fy0" -v fy1="$fy1" -v rn="$rn" -v rx0="$rx0" -v rx1="$rx1" -v ry0="$ry0" -v ry1="$ry1" 'BEGIN {
    fw = fx1 - fx0; fh = fy1 - fy0; w = rx1 - rx0; h = ry1 - ry0; want = 10 / (1.1 * sqrt(200)); bad = 0
    if (w / fw < want - 0.005 || w / fw > want + 0.005 || h / fh < want - 0.005 || h / fh > want + 0.005) {
        print "the mesh makes " w " x " h " of the frame " fw " x " fh ", not " want; bad = 1 }
    if ((rx0 + rx1) - (fx0 + fx1) > 2 || (fx0 + fx1) - (rx0 + rx1) > 2 || (ry0 + ry1) - (fy0 + fy1) > 2 || (fy0 + fy1) - (ry0 + ry1) > 2) {
        print "the mesh is not centred in the frame"; bad = 1 }
    # Four outer and two middle edges, each about the side long.
    if (rn < 5.5 * w || rn > 6.5 * w) { print rn " red pixels: not the four sides and two middle lines of a " w " px square"; bad = 1 }
    exit bad }' >"$SCRATCH/mesh" || fail "$(cat "$SCRATCH/mesh")"

rm -f T1.* window-01.png
mesh_input 'DISPLAY NODE S1' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 >"$SCRATCH/out2" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file window-01.png
"$VANTEL_PNG_COLOURS" window-01.png >"$SCRATCH/colours" || fail "window-01.png cannot be read"
[ -z "$(box '255 0 0')" ] || fail "DISPLAY NODE S1 left element edges in the picture"
read -r yn yx0 yx1 yy0 yy1 <<<"$(box '255 255 0')"
[ -n "$yx0" ] || { fail "no node symbols in the picture"; return; }
# The symbols stand at the nodes: their box is the mesh's square widened by half a symbol.
awk -v a="$yx0" -v b="$yx1" -v c="$rx0" -v d="$rx1" 'BEGIN { exit !(c - a >= 0 && c - a <= 10 && b - d >= 0 && b - d <= 10) }' ||
    fail "the node symbols ($yx0..$yx1) are not at the mesh's corners ($rx0..$rx1)"

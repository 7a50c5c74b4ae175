# SET GRAPHICS HIDDEN ON, then DISPLAY MESH or DISPLAY GEOMETRY in the
# default view (eye along (1, 1, 1), z up), after ROTATE Y-AXIS 200 and
# after ROTATE X-AXIS 40 as well: each picture (window-01.png) is checked
# against a ray-cast of the same view. Every edge the ray-cast sees is
# drawn, and none that it does not see (where its point lies clear of the
# seen edges' lines). The mesh of a 15 x 10 x 10 box of 3 x 2 x 2 bricks;
# the geometry of an L of three cubes (three bodies side by side, each
# sharing a surface with the first, whose corners therefore run one way
# round for one body and the other way for the next), and of the box with
# its six surfaces given counter-clockwise seen from outside, and the other
# way round: a surface hides what lies behind it either way.
. "$E2E_HELPERS/ray_cast.bash"
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY

box() { box_body BA 0 15 0 10 0 10 3 2 2; echo 'MESH ALL'; echo 'EXIT'; }
new_model BOX box
echo "0 15 0 10 0 10" >"$SCRATCH/box"
box_edges 0 15 0 10 0 10 3 2 2 >"$SCRATCH/box.edges"
check_views BOX "$SCRATCH/box" "$SCRATCH/box.edges"

# The L: three cubes of 2 x 2 x 2 bricks (see ell_bodies).
ell() { ell_bodies 2; echo 'MESH ALL'; echo 'EXIT'; }
new_model ELL ell
printf '%s\n' "0 20 0 10 0 10" "0 10 10 20 0 10" >"$SCRATCH/ell"
{ box_edges 0 10 0 10 0 10 1 1 1; box_edges 10 20 0 10 0 10 1 1 1; box_edges 0 10 10 20 0 10 1 1 1; } >"$SCRATCH/ell.lines"
check_views ELL "$SCRATCH/ell" "$SCRATCH/ell.lines" "0 255 0" "DISPLAY GEOMETRY"

# The geometry: the box's twelve lines, green, with the surfaces one way
# round and the other.
surfaces() {
    box_body GA 0 15 0 10 0 10 1 1 1 | grep -v '^DEFINE BODY\|^SET DEFAULT'
    echo 'EXIT'
}
reversed() {
    surfaces | sed -E 's/^DEFINE SURFACE (GAS[0-9]) (GA[0-9]) (GA[0-9]) (GA[0-9]) (GA[0-9]) END/DEFINE SURFACE \1 \2 \5 \4 \3 END/'
}
echo "0 15 0 10 0 10" >"$SCRATCH/geometry"
box_edges 0 15 0 10 0 10 1 1 1 >"$SCRATCH/geometry.edges"
new_model GEO surfaces
check_views GEO "$SCRATCH/geometry" "$SCRATCH/geometry.edges" "0 255 0" "DISPLAY GEOMETRY"
new_model REV reversed
grep -q 'DEFINE SURFACE GAS1 GA1 GA4 GA3 GA2 END' REV.JNL || fail "the surfaces are not given the other way round"
check_views REV "$SCRATCH/geometry" "$SCRATCH/geometry.edges" "0 255 0" "DISPLAY GEOMETRY"

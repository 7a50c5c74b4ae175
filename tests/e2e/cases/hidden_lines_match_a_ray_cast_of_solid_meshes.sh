# SET GRAPHICS HIDDEN ON, then DISPLAY MESH of solid meshes in the default
# view (eye along (1, 1, 1), z up), after ROTATE Y-AXIS 200 and after
# ROTATE X-AXIS 40 as well, each picture checked against a ray-cast of the
# same view: every element edge on the solid's surface that the ray-cast
# sees is drawn, none that it does not see (where its point lies clear of
# the seen edges' lines), and no red pixel lies away from the seen parts of
# the edges (no speck of a hidden edge anywhere). An L of three cubes of
# 4 x 4 x 4 twenty-node bricks, and a 20 x 20 x 20 block of 20^3 bricks of
# each kind. In the default view a back edge of these meshes falls exactly
# on the corners of the faces in front of it and along the seams between
# them: it must stay hidden there.
. "$E2E_HELPERS/ray_cast.bash"
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY

ell() { ell_bodies 4 SOLID-20NODES; echo 'MESH ALL'; echo 'EXIT'; }
new_model ELL ell
printf '%s\n' "0 20 0 10 0 10" "0 10 10 20 0 10" >"$SCRATCH/ell"
{ box_edges 0 10 0 10 0 10 4 4 4; box_edges 10 20 0 10 0 10 4 4 4; box_edges 0 10 10 20 0 10 4 4 4; } >"$SCRATCH/ell.edges"
check_views ELL "$SCRATCH/ell" "$SCRATCH/ell.edges"

echo "0 20 0 20 0 20" >"$SCRATCH/block"
box_edges 0 20 0 20 0 20 20 20 20 >"$SCRATCH/block.edges"
for kind in 8 20; do
    block() { box_body BK 0 20 0 20 0 20 20 20 20 "SOLID-${kind}NODES"; echo 'MESH ALL'; echo 'EXIT'; }
    new_model "B$kind" block
    check_views "B$kind" "$SCRATCH/block" "$SCRATCH/block.edges"
done

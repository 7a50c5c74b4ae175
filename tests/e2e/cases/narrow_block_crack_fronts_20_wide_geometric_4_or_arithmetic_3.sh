# The larger surface crack on a block only 20 wide across the crack plane,
# with 4, 6 and 8 crack-tip elements and the front's elements in a geometric
# sequence of ratio 4 or an arithmetic sequence of ratio 3 (the shortest
# stations at the surface ends): each meshes, is written and read
# back with every Jacobian determinant positive, mirrored in the crack's
# middle plane and in the crack plane. The block's nodes lie far along the
# crack from the crack's ends: the crack region's end-column boxes beside the
# crack-tip ring's corner on the surface folded over that corner (4 and 8
# crack-tip elements were refused as turned inside out). The elements outside
# the ring keep a Jacobian ratio of at least 0.12 (0.11 before the levels'
# nodes on the second surface beside the end columns leant less along the
# crack), the crack-face boxes 0.2.
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"

CRACK_RATIO_LIMITS="ratio 0.12 faceratio 0.2"

crack_front_meshes 10 "4 6 8" "GEOMETRIC-SEQUENCE\n4" "ARITHMETRIC-SEQUENCE\n3"
true

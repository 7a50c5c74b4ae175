# The larger surface crack on a block only 10 wide across the crack plane,
# with 4, 6 and 8 crack-tip elements and the front's elements in a geometric
# sequence of ratio 4 or an arithmetic sequence of ratio 3 (the shortest
# stations at the surface ends): each meshes sound, or (4 and 8 crack-tip
# elements) is refused and leaves the block as it was.
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"

crack_front_meshes 5 6 "GEOMETRIC-SEQUENCE\n4" "ARITHMETRIC-SEQUENCE\n3"
true

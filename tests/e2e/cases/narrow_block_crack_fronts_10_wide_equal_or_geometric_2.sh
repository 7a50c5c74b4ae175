# The larger surface crack on a block only 10 wide across the crack plane,
# with 4, 6 and 8 crack-tip elements and the front's elements equally spaced
# or in a geometric sequence of ratio 2: each meshes sound, or (4 and 8
# crack-tip elements, whose ring may not fit so narrow a block) is refused
# and leaves the block as it was, never a mesh turned inside out.
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"

crack_front_meshes 5 6 EQUALLY-SPACED "GEOMETRIC-SEQUENCE\n2"
true

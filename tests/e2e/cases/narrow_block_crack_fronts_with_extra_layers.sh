# The larger surface crack on a block only 10 wide across the crack plane,
# the narrowest, where the crack region's outer nodes lean least along the
# crack, with 4, 6 and 8 crack-tip elements, the front's elements in a
# geometric sequence of ratio 4 and two extra layers of elements over the
# front: 4 and 6 mesh, are written and read back with every Jacobian
# determinant positive, mirrored in the crack's middle plane and in the
# crack plane; 8 may still be refused, leaving the block as it was, never a
# mesh turned inside out.
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"

crack_front_meshes 5 "4 6" "GEOMETRIC-SEQUENCE\n4\nEXTRA-LAYERS-OVER\n2"
true

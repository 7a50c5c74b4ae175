# The larger surface crack of the plate 80 x 160 x 10 meshed with 4, 6 and 8
# crack-tip elements (with 1, 2 and 3 layers of transition elements) and the
# front's elements in a geometric sequence of ratio 4 (whose short stations
# at the surface ends bent edges of the crack region inside out) or an
# arithmetic sequence of ratio 3: each is meshed, written and read back with
# every Jacobian determinant positive, mirrored in both planes, and the
# smallest Jacobian ratio outside the crack-tip ring reported.
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"

crack_front_meshes 40 "4 6 8" "GEOMETRIC-SEQUENCE\n4" "ARITHMETRIC-SEQUENCE\n3"
true

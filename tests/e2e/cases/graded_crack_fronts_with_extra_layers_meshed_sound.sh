# The larger surface crack of the plate 80 x 160 x 10 with 2 extra layers of
# elements over the front and the front's elements in a geometric sequence
# of ratio 4, with 4, 6 and 8 crack-tip elements: where the short stations
# beside the surface ends meet a front that bends more tightly than the
# ring, the ring's sections crossed and MESH CRACK refused each crack for an
# element turned inside out. Each is meshed, written and read back with
# every Jacobian determinant positive and mirrored in both planes.
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"

crack_front_meshes 40 "4 6 8" "GEOMETRIC-SEQUENCE\n4\nEXTRA-LAYERS-OVER\n2"
true

# The interface file of the uncracked plate block of 2 x 6 x 1 twenty-node
# bricks (x -5..5, y 0..60, z 0..10) as the mesh checker reads it: every
# Jacobian determinant positive, the mesh mirrored in x = 0 and in y = 30,
# and a normal pressure of -100 on the side S6 (10 x 60) in load case 1 and
# on S4 in load case 2 integrated over the faces it stands on: -60000 each.
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"

LOADS='PROPERTY LOAD 1 NORMAL-PRESSURE S6 -100 END OUTSIDE-SURFACE\nEND\nEND\n'
LOADS+='PROPERTY LOAD 2 NORMAL-PRESSURE S4 -100 END OUTSIDE-SURFACE\nEND\nEND\n'
LOADS+='PROPERTY MATERIAL STEEL ELASTIC 2.1E11 0.3 7850 0 1.2E-5\nEND\nEND\n'
run block T1 "$(plate_block -5 5 60 10 2 6 1)${LOADS}"'WRITE 1\nEXIT\n'
expect_file T1.FEM
mesh_check T1.FEM jacobian mirror 0 0 0 1 0 0 mirror 0 30 0 0 1 0 pressure
grep -q "jacobian: 12 solid elements, .* 0 not positive" "$SCRATCH/T1.FEM.check" || fail "$(cat "$SCRATCH/T1.FEM.check")"
grep -qx "pressure: load case 1, 6 faces, resultant -60000" "$SCRATCH/T1.FEM.check" || fail "$(cat "$SCRATCH/T1.FEM.check")"
grep -qx "pressure: load case 2, 6 faces, resultant -60000" "$SCRATCH/T1.FEM.check" || fail "$(cat "$SCRATCH/T1.FEM.check")"
true

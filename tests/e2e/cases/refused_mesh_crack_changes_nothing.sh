# A MESH CRACK that refuses the crack leaves the model as it found it: the
# plate block of 2 x 6 x 1 twenty-node bricks with a surface crack whose
# front asks for 20 elements (THE REFINEMENT SPECIFIED IS TOO LARGE) is
# written, after the refused MESH CRACK, to the interface file of the same
# model written without it: no material copied for the crack elements, no
# boundary condition, no count written back stays behind.
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"

MODEL="$(plate_block -5 5 60 10 2 6 1)$(surface_crack 10 10 50 4 'FRONT-LINE-NUMBER\n20\n')"
run plain T1 "${MODEL}"'WRITE 1\nEXIT\n'
expect_file T1.FEM
mv T1.FEM plain.FEM
rm -f T1.MOD T1.JNL
run refused T1 "${MODEL}"'MESH CRACK 1\nWRITE 1\nEXIT\n'
[ "$(count refused "THE REFINEMENT SPECIFIED IS TOO LARGE")" -eq 1 ] || fail "the crack is not refused"
expect_same T1.FEM "$RUN_DIR/plain.FEM"
true

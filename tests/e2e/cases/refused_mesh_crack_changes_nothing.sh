# A MESH CRACK that refuses the crack leaves the model as it found it, and
# the run goes on: the plate block of 2 x 6 x 1 twenty-node bricks with a
# surface crack whose front asks for 20 elements (THE REFINEMENT SPECIFIED
# IS TOO LARGE), and the block with every element count doubled, 4 x 12 x 2
# bricks, whose counts fit a block of 2 x 12 x 4 but which is 4 bricks
# across the crack plane (refused with that reason), are written after the
# refused MESH CRACK to the interface file of the same model written
# without it: no material copied for the crack elements, no boundary
# condition, no count written back stays behind.
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"

refused() {
    local name=$1 model=$2 reason=$3
    run "$name-plain" T1 "${model}"'WRITE 1\nEXIT\n'
    expect_file T1.FEM
    mv T1.FEM plain.FEM
    rm -f T1.MOD T1.JNL
    run "$name" T1 "${model}"'MESH CRACK 1\nWRITE 1\nEXIT\n'
    [ "$(count "$name" "$reason")" -eq 1 ] || fail "$name: the crack is not refused for \"$reason\""
    [ "$(count "$name" "SYSTEM ERROR")" -eq 0 ] || fail "$name: a system error"
    expect_same T1.FEM "$RUN_DIR/plain.FEM"
    rm -f T1.MOD T1.JNL T1.FEM
}

refused fine "$(plate_block -5 5 60 10 2 6 1)$(surface_crack 10 10 50 4 'FRONT-LINE-NUMBER\n20\n')" \
    "THE REFINEMENT SPECIFIED IS TOO LARGE"
refused doubled "$(plate_block -5 5 60 10 4 12 2)$(surface_crack 10 10 50 4)" \
    "THE CRACK SUPERELEMENT IS NOT A BLOCK OF 2 BRICKS"
true

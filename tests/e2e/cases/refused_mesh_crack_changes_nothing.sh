# A MESH CRACK that refuses the crack leaves the model as it found it, and
# the run goes on: the plate block of 2 x 6 x 1 twenty-node bricks with a
# surface crack whose front asks for 20 elements (THE REFINEMENT SPECIFIED
# IS TOO LARGE), and the block with every element count doubled, 4 x 12 x 2
# bricks, whose counts fit a block of 2 x 12 x 4 but which is 4 bricks
# across the crack plane (refused with that reason), are written after the
# refused MESH CRACK to the interface file of the same model written
# without it: no material copied for the crack elements, no boundary
# condition, no count written back stays behind. A crack whose mesh comes
# out with an element turned inside out (crack-tip elements 3 long in the
# plate 10 thick) is refused after its mesh was made: the model file
# is then the one saved without the MESH CRACK (but for the model's own
# identity and the length and end of its journal, which holds the refused
# command as a comment), the interface file likewise, and the crack changed and meshed
# after the refusal gives the interface file of the same change and mesh
# without it.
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

inverted="$(plate_block -5 5 60 10 2 6 1)$(surface_crack 10 10 50 4 'SIZE-OF-CRACKTIPELEMENTS\n3\n')"
refused inverted "$inverted" "OF THE CRACK MESH IS TURNED INSIDE OUT"

# The model files: saved without and after the refused MESH CRACK, the same
# but for three words: the model's identity (drawn anew for every model),
# and the length of its journal at the save and a checksum of its end.
run saved-plain T2 "${inverted}"'EXIT\n'
run saved-refused T3 "${inverted}"'MESH CRACK 1\nEXIT\n'
[ "$(count saved-refused "OF THE CRACK MESH IS TURNED INSIDE OUT")" -eq 1 ] || fail "saved-refused: not refused"
[ "$(stat -c %s T2.MOD)" = "$(stat -c %s T3.MOD)" ] || fail "the model file after the refused MESH CRACK has another length"
words=$(cmp -l T2.MOD T3.MOD | awk '{ print int(($1 - 1) / 4) }' | sort -u | wc -l)
[ "$words" -le 3 ] || fail "the model file after the refused MESH CRACK differs in $words words"

# Changed to crack-tip elements 0.4 long and meshed, with and without the refusal before.
change='CHANGE CRACK\n1\nSURFACE-CRACK\nSIZE-OF-CRACKTIPELEMENTS\n0.4\nEND\nEND\n'
run changed T4 "${inverted}${change}"'MESH CRACK 1\nWRITE 1\nEXIT\n'
[ "$(count changed "NUMBER OF NODES IN CRACK SUPERELEMENT")" -eq 1 ] || fail "changed: not meshed"
expect_file T1.FEM
mv T1.FEM changed.FEM
run changed-after-refusal T5 "${inverted}"'MESH CRACK 1\n'"${change}"'MESH CRACK 1\nWRITE 1\nEXIT\n'
[ "$(count changed-after-refusal "NUMBER OF NODES IN CRACK SUPERELEMENT")" -eq 1 ] || fail "changed after the refusal: not meshed"
expect_same T1.FEM "$RUN_DIR/changed.FEM"
true

# The larger surface crack (a = 4, c = 20 from y = 60 to 100 on the top of
# the plate 80 x 160 x 10, 2 x 16 x 1 bricks) meshed with every distribution
# of the front's elements and 4, 6 and 8 crack-tip elements (with 1, 2 and 3
# layers of transition elements): equally spaced, a geometric sequence of
# ratio 2 and of ratio 4 (whose short stations at the surface ends bent
# edges of the crack region inside out) and an arithmetic sequence of ratio
# 3. Each is meshed, written and read back with every Jacobian determinant
# positive at the Gauss points and the mesh mirrored in the crack's middle
# plane and in the crack plane within 1e-4 of the largest dimension, and the
# check reports the smallest Jacobian ratio of the elements outside the
# crack-tip ring.
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"

for tips in 4 6 8; do
    for distribution in EQUALLY-SPACED "GEOMETRIC-SEQUENCE\n2" "GEOMETRIC-SEQUENCE\n4" "ARITHMETRIC-SEQUENCE\n3"; do
        name="$tips-$(printf '%b' "$distribution" | tr '\n' '-')"
        data="NUMBER-OF-CRACKTIPELEMENTS\n$tips\nLAYERS-OF-TRANSITIONELEMENTS\n$((tips / 2 - 1))\n"
        data+="ELEMENT-LENGTH-RATIO\n$distribution\n"
        run "$name" T1 "$(plate_block -40 40 160 10 2 16 1)$(surface_crack 10 60 100 4 "$data")"'MESH CRACK 1\nWRITE 1\nEXIT\n'
        grep -qF "NUMBER OF NODES IN CRACK SUPERELEMENT" "$SCRATCH/$name" ||
            { fail "$name: not meshed: $(grep -F "THE CRACK IS NOT MESHED" -B1 "$SCRATCH/$name")"; continue; }
        expect_file T1.FEM
        mesh_check T1.FEM jacobian mirror 0 80 0 0 1 0 mirror 0 0 0 1 0 0 ratio
        rm -f T1.FEM T1.MOD T1.JNL
    done
done
true

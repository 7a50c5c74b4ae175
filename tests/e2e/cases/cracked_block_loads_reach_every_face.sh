# Pressures given on the faces of a plate block after MESH CRACK replaced its
# bricks reach every face of the cracked mesh on them: the block of 2 x 6 x 1
# twenty-node bricks (x -5..5, y 0..60, z 0..10) with the surface crack of
# the shipped example, then normal pressures of -100 on its side S4 (load
# case 1), its side S6 (2), its top ST (3), which MESH CRACK meshed anew round
# the crack mouth, and its end S3 (4). Each side and the top is 10 x 60, the
# end 10 x 10: integrated over the faces written for it, -60000, -60000,
# -60000 and -10000, the fifteen-node prisms' faces at the mouth included;
# no surface is reported as covered in part, and every Jacobian determinant
# of the cracked mesh is positive.
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"

LOADS=''
for load in 1:S4 2:S6 3:ST 4:S3; do
    LOADS+="PROPERTY LOAD ${load%%:*} NORMAL-PRESSURE ${load#*:} -100 END OUTSIDE-SURFACE\nEND\nEND\n"
done
run cracked T1 "$(plate_block -5 5 60 10 2 6 1)$(surface_crack 10 10 50 4)MESH CRACK 1\n${LOADS}"'WRITE 1\nEXIT\n'
[ "$(count cracked "NUMBER OF ELEMENTS IN CRACK SUPERELEMENT:    208")" -eq 1 ] || fail "the crack is not meshed"
[ "$(count cracked "COVERS ONLY PART OF SURFACE")" -eq 0 ] || fail "a surface reported as covered in part"
[ "$(count cracked "SYSTEM ERROR")" -eq 0 ] || fail "a system error"
mesh_check T1.FEM jacobian pressure
check=$SCRATCH/T1.FEM.check
grep -q "jacobian: 208 solid elements, .* 0 not positive" "$check" || fail "$(cat "$check")"
grep -q "NOT ON A FACE" "$check" && fail "pressures on no face: $(cat "$check")"
grep -qx "pressure: load case 1, 6 faces, resultant -60000" "$check" || fail "S4: $(cat "$check")"
grep -qx "pressure: load case 2, 6 faces, resultant -60000" "$check" || fail "S6: $(cat "$check")"
grep -qE "^pressure: load case 3, [0-9]+ faces, resultant -60000$" "$check" || fail "ST: $(cat "$check")"
grep -qx "pressure: load case 4, 2 faces, resultant -10000" "$check" || fail "S3: $(cat "$check")"
true

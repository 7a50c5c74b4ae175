# Pressures given on the faces of a plate block after MESH CRACK replaced its
# bricks reach every face of the cracked mesh on them: the block of 2 x 6 x 1
# twenty-node bricks (x -5..5, y 0..60, z 0..10) with the surface crack of
# the shipped example, then normal pressures of -100 on its side S4 (load
# case 1), its side S6 (2), its top ST (3), which MESH CRACK meshed anew round
# the crack mouth, and its end S3 (4). Each side and the top is 10 x 60, the
# end 10 x 10: integrated over the faces written for it, -60000, -60000,
# -60000 and -10000, the fifteen-node prisms' faces at the mouth included;
# no surface is reported as covered in part, and every Jacobian determinant
# of the cracked mesh is positive. A support given on the top after MESH
# CRACK (MESH END puts it on the nodes) fixes every node on the top and no
# other: each new node has a boundary record of its own.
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
rm -f T1.FEM T1.MOD T1.JNL

SUPPORT='PROPERTY BOUNDARY-CONDITION ST\nFIX,,,,,\nGLOBAL\nEND\nEND\nMESH END\n'
run supported T1 "$(plate_block -5 5 60 10 2 6 1)$(surface_crack 10 10 50 4)MESH CRACK 1\n${SUPPORT}"'WRITE 1\nEXIT\n'
expect_file T1.FEM
command -v python3 >/dev/null || { fail "python3 missing"; return; }
python3 - T1.FEM >"$SCRATCH/supported.count" <<'PY'
import sys
lines, i, records = open(sys.argv[1]).read().split('\n'), 0, []
while i < len(lines):
    line = lines[i]; i += 1
    if not line.strip():
        continue
    name = line[:8].strip()
    values = [float(line[8 + 16 * k:24 + 16 * k]) for k in range(4) if line[8 + 16 * k:24 + 16 * k].strip()]
    if name:
        records.append((name, values))
    else:
        records[-1][1].extend(values)
        continue
    if name in ('TEXT', 'DATE') or name.startswith('TD'):
        n = int(values[2]) if name in ('TEXT', 'DATE') else int(values[2]) // 100 + int(values[3]) // 100
        while len(records[-1][1]) < 4 and i < len(lines) and not lines[i][:8].strip():
            records[-1][1].extend(float(lines[i][8 + 16 * k:24 + 16 * k]) for k in range(4)
                                  if lines[i][8 + 16 * k:24 + 16 * k].strip())
            i += 1
        i += n
z = {int(v[0]): v[3] for n, v in records if n == 'GCOORD'}
fixed = {int(v[0]) for n, v in records if n == 'BNBCD' and 1.0 in v[2:5]}
top = {k for k, c in z.items() if abs(c - 10) < 1e-3}
print(len(fixed), len(top), len(fixed - top))
PY
read -r fixed top off <"$SCRATCH/supported.count"
[ "$top" -gt 0 ] && [ "$fixed" = "$top" ] && [ "$off" = 0 ] ||
    fail "supported: $fixed nodes fixed, $top on the top, $off of them off it"
true

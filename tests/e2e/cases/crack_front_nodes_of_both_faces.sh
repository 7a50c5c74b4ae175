# The nodes of the two crack faces at the front of the plate crack of the
# shipped example (2 x 6 x 1 bricks, a half-elliptical front 4 deep): with
# the default crack-tip elements every front node of the written crack front
# has a partner at the same place, one the elements on one side of the crack
# plane use and one those on the other side use (a linked pair, which an
# analysis of the elastic field ties); with four crack-tip elements the front
# has one node at each place, used by the elements of both sides (the pair
# tied in the mesh). Both meshes have positive Jacobian determinants only.
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"
command -v python3 >/dev/null || { fail "python3 missing"; return; }

# Per ACFD record of the formatted interface file $1: the number of nodes at
# its node's place and, for each, the sides of the crack plane x = 0 its
# elements lie on (+, -, or both).
front_nodes() {
    python3 - "$1" <<'PY'
import sys
from collections import defaultdict
records, lines, i = [], open(sys.argv[1]).read().split('\n'), 0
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
internal = {int(v[0]): int(v[1]) for n, v in records if n == 'GNODE'}
xyz = {int(v[0]): tuple(round(c, 4) for c in v[1:4]) for n, v in records if n == 'GCOORD'}
elements = [[int(x) for x in v[4:] if x != 0] for n, v in records if n == 'GELMNT1']
users = defaultdict(list)
for nodes in elements:
    for node in nodes:
        users[node].append(nodes)
at = defaultdict(list)
for node, p in xyz.items():
    at[p].append(node)
for n, v in records:
    if n != 'ACFD':
        continue
    sides = []
    for node in at[xyz[internal[int(v[1])]]]:
        s = set()
        for nodes in users[node]:
            x = sum(xyz[k][0] for k in nodes) / len(nodes)
            s.add('+' if x > 1e-6 else '-')
        sides.append(''.join(sorted(s)))
    print(len(sides), ' '.join(sorted(sides)))
PY
}

run pairs T1 "$(plate_block -5 5 60 10 2 6 1)$(surface_crack 10 10 50 4)"'MESH CRACK 1\nWRITE 1\nEXIT\n'
mesh_check T1.FEM jacobian
grep -q " 0 not positive" "$SCRATCH/T1.FEM.check" || fail "pairs: $(cat "$SCRATCH/T1.FEM.check")"
front_nodes T1.FEM >"$SCRATCH/pairs.front"
[ "$(sort -u "$SCRATCH/pairs.front")" = "2 + -" ] || fail "pairs: $(sort "$SCRATCH/pairs.front" | uniq -c)"
[ "$(wc -l <"$SCRATCH/pairs.front")" -eq 13 ] || fail "pairs: not 13 front records"
rm -f T1.FEM T1.MOD T1.JNL

run single T1 "$(plate_block -5 5 60 10 2 6 1)$(surface_crack 10 10 50 4 'NUMBER-OF-CRACKTIPELEMENTS\n4\n')"'MESH CRACK 1\nWRITE 1\nEXIT\n'
mesh_check T1.FEM jacobian
grep -q " 0 not positive" "$SCRATCH/T1.FEM.check" || fail "single: $(cat "$SCRATCH/T1.FEM.check")"
front_nodes T1.FEM >"$SCRATCH/single.front"
[ "$(sort -u "$SCRATCH/single.front")" = "1 +-" ] || fail "single: $(sort "$SCRATCH/single.front" | uniq -c)"
[ "$(wc -l <"$SCRATCH/single.front")" -eq 13 ] || fail "single: not 13 front records"
true

# Surface cracks meshed, written and read back by the mesh checker as an
# analysis would meet them:
# - the plate 80 x 160 x 10 (2 x 16 x 1 bricks) with the crack a = 4,
#   c = 20 from y = 60 to 100 on its top, and the plate of
#   examples/cracked_plate.jnl: every Jacobian determinant positive at the
#   Gauss points, the mesh mirrored in the crack's middle plane and in the
#   crack plane within 1e-4 of the largest dimension, and the front
#   direction of every crack-front record the tangent of the front: within
#   1.5 degrees of the ellipse's (which the front curve follows), the same
#   at both ends of the crack, along the ellipse at the surface;
# - extra layers of elements over the front in the thin plate (one to three
#   with four, six and eight crack-tip elements) are meshed with every
#   Jacobian determinant positive and the mesh mirrored likewise;
# - a crack whose mesh comes out with bricks turned inside out (crack-tip
#   elements 3 long in the plate 10 thick) is refused by MESH CRACK, naming
#   an element; the run goes on.
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"
command -v python3 >/dev/null || { fail "python3 missing"; return; }

# Compares the front records of $1.check with the half ellipse of centre
# (y, z) = ($2, $3) and semi-axes $4 (along y) and $5 (down).
front_is_tangent() {
    python3 - "$SCRATCH/$1.check" "$2" "$3" "$4" "$5" <<'PY'
import math, sys
path, cy, cz, a, b = sys.argv[1], *map(float, sys.argv[2:])
fronts = []
for line in open(path):
    w = line.split()
    if w and w[0] == 'front':
        fronts.append((float(w[5]), float(w[6]), float(w[7]), [float(v) for v in w[9:12]]))
errors = []
if len(fronts) < 5:
    errors.append('%d front records' % len(fronts))
for k, (x, y, z, d) in enumerate(fronts):
    th = math.atan2((cz - z) / b, (y - cy) / a)
    t = (0.0, -a * math.sin(th), -b * math.cos(th))
    n = math.hypot(t[1], t[2])
    angle = math.degrees(math.acos(min(1.0, abs(d[1] * t[1] + d[2] * t[2]) / n)))
    if abs(x) > 1e-4 or abs(d[0]) > 1e-5 or angle > 1.5:
        errors.append('front %d at y %.4f z %.4f: %.2f degrees off the ellipse' % (k + 1, y, z, angle))
    x2, y2, z2, d2 = fronts[len(fronts) - 1 - k]
    if abs((y - cy) + (y2 - cy)) > 1e-3 or abs(z - z2) > 1e-3 or abs(d[1] - d2[1]) > 1e-4 or abs(d[2] + d2[2]) > 1e-4:
        errors.append('front %d and its mirror differ: %s %s' % (k + 1, (y, z, d), (y2, z2, d2)))
for e in errors[:10]:
    print(e)
sys.exit(1 if errors else 0)
PY
}

run large T1 "$(plate_block -40 40 160 10 2 16 1)$(surface_crack 10 60 100 4)"'MESH CRACK 1\nWRITE 1\nEXIT\n'
grep -qF "NUMBER OF ELEMENTS IN CRACK SUPERELEMENT:    528" "$SCRATCH/large" || fail "large plate: not 528 elements"
expect_file T1.FEM
mesh_check T1.FEM jacobian mirror 0 80 0 0 1 0 mirror 0 0 0 1 0 0 front &&
    { front_is_tangent T1.FEM 80 10 20 4 >"$SCRATCH/large.front" || fail "large plate: $(cat "$SCRATCH/large.front")"; }
mv T1.FEM large.FEM

cp "$(dirname "$CASE_DIR")/../../examples/cracked_plate.jnl" .
vantel -L /STATUS=NEW /NAME=CRACKED /COMMAND-FILE=cracked_plate.jnl /FORCED-EXIT
expect_status 0
expect_file T1.FEM
mesh_check T1.FEM jacobian mirror 0 30 0 0 1 0 mirror 0 0 0 1 0 0 front &&
    { front_is_tangent T1.FEM 30 10 20 4 >"$SCRATCH/example.front" || fail "example: $(cat "$SCRATCH/example.front")"; }
mv T1.FEM example.FEM

# Tip elements, layers over the front.
for layers in "6 1" "6 2" "6 3" "4 1" "4 2" "4 3" "8 1" "8 2" "8 3"; do
    set -- $layers
    run "layered$1$2" T2 "$(plate_block -5 5 60 10 2 6 1)$(surface_crack 10 10 50 4 "NUMBER-OF-CRACKTIPELEMENTS\n$1\nEXTRA-LAYERS-OVER\n$2\n")"'MESH CRACK 1\nWRITE 1\nEXIT\n'
    grep -qF "NUMBER OF NODES IN CRACK SUPERELEMENT" "$SCRATCH/layered$1$2" || fail "$1 tip elements, $2 layers over: not meshed"
    expect_file T1.FEM
    mesh_check T1.FEM jacobian mirror 0 30 0 0 1 0 mirror 0 0 0 1 0 0
    rm -f T1.FEM T2.MOD T2.JNL
done

run inverted T2 "$(plate_block -5 5 60 10 2 6 1)$(surface_crack 10 10 50 4 'SIZE-OF-CRACKTIPELEMENTS\n3\n')"'MESH CRACK 1\nWRITE 1\nEXIT\n'
grep -q "ELEMENT  *[0-9]* OF THE CRACK MESH IS TURNED INSIDE OUT" "$SCRATCH/inverted" || fail "inverted mesh: not refused"
grep -qF "NUMBER OF NODES IN CRACK SUPERELEMENT" "$SCRATCH/inverted" && fail "inverted mesh: reported as meshed"
grep -qF "SYSTEM ERROR" "$SCRATCH/inverted" && fail "inverted mesh: $(grep -F "SYSTEM ERROR" "$SCRATCH/inverted")"
true

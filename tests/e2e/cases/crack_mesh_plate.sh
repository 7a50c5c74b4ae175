# MESH CRACK 1 and WRITE 1 of the plate crack: a block of 2 x 6 x 1
# twenty-node bricks (x -5..5, y 0..60, z 0..10) between the planes BOT and
# TOP, a half-elliptical surface crack 4 deep under the line OPEN from
# (0, 10, 10) to (0, 50, 10), quarter-point side nodes, triangular prisms at
# the front and no crack-face elements, one elastic material.
# - 208 elements: 48 in the refinement ring, 80 in the crack region, 80 in
#   the crack-tip region; the interface file read back by the analysis
#   programs' reader holds them all, 36 of them fifteen-node prisms, and as
#   many nodes as MESH CRACK reports, every one on an element.
# - On every edge of a prism from a corner on the front (the ellipse of
#   semi-axes 20 and 4 in the plane x = 0 about (0, 30, 10)) to one off it,
#   the side node lies on the edge a quarter of its length from the front;
#   with MIDSIDE halfway.
# - The mesh is mirrored in the crack plane: every node mirrored in x = 0
#   lands on a node.
# - CHECK ELEMENT-SHAPE finds every element within an aspect ratio of 1000.
# - 13 ACFD records, one for each front node from one end of the opening to
#   the other, with the crack's perturbation and conversion defaults.
# - With crack-face elements and a contact material: 224 elements, 16 of
#   them crack-face elements; DELETE MESH ALL, MESH ALL and MESH CRACK 1 make
#   the same mesh again.
COUNTS=$(dirname "$VANTEL_PROGRAM")/interface_counts
[ -x "$COUNTS" ] || { fail "no interface_counts beside the program (gfortran missing?)"; return; }
command -v python3 >/dev/null || { fail "python3 missing"; return; }
run() {
    local out=$1 name=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=$name >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { grep -qF -- "$2" "$SCRATCH/$1" && fail "$1: \"$2\""; true; }
count() { grep -cF -- "$2" "$SCRATCH/$1"; }

# The plate and its crack, with the crack data $1 and the further materials $2.
model() {
    local extra=$1 materials=${2:-}
    local m="DEFINE POINT P1 -5 0 0 P2 5 0 0 P3 5 60 0 P4 -5 60 0 P5 -5 0 10 P6 5 0 10 P7 5 60 10 P8 -5 60 10 END END\n"
    m+="DEFINE LINE LX1 P1 P2 2 LX2 P4 P3 2 LX3 P5 P6 2 LX4 P8 P7 2 END END\n"
    m+="DEFINE LINE LY1 P2 P3 6 LY2 P1 P4 6 LY3 P6 P7 6 LY4 P5 P8 6 END END\n"
    m+="DEFINE LINE LZ1 P1 P5 1 LZ2 P2 P6 1 LZ3 P3 P7 1 LZ4 P4 P8 1 END END\n"
    m+="DEFINE SURFACE SB P1 P2 P3 P4 END\nEND\nEND\nDEFINE SURFACE ST P5 P6 P7 P8 END\nEND\nEND\n"
    m+="DEFINE SURFACE S3 P1 P2 P6 P5 END\nEND\nEND\nDEFINE SURFACE S4 P2 P3 P7 P6 END\nEND\nEND\n"
    m+="DEFINE SURFACE S5 P3 P4 P8 P7 END\nEND\nEND\nDEFINE SURFACE S6 P4 P1 P5 P8 END\nEND\nEND\n"
    m+="SET DEFAULT ELEMENT-TYPE BODY SOLID-20NODES END END\nDEFINE BODY BX ST SB S3 S4 S5 S6\nEND\nEND\nMESH ALL\n"
    m+="DEFINE POINT Q1 0 10 10 Q2 0 50 10 END END\n"
    m+="DEFINE SHAPE PLANE TOP P5 P6 P7\nBOT P1 P2 P3\nEND\nEND\nEND\nDEFINE LINE OPEN Q1 Q2 4\nEND\nEND\n"
    m+="PROPERTY MATERIAL STEEL ELASTIC,,,,,\n${materials}END\nEND\n"
    m+="CREATE CRACK\n1\nSURFACE-CRACK\nSURFACE\nTOP\nTOP\nBOT\nCRACK-OPENING\nOPEN\nCRACK-FRONT\nHALF-ELLIPTICAL\n4\n"
    m+="TYPE-OF-CRACKTIPELEMENTS\nTRIANGULAR-PRISMS\n${extra}END\nEND\n"
    printf '%s' "$m"
}
# Reads the formatted interface file $1 as its records and checks them ($2
# the fraction of the side nodes on the prisms' front edges).
check_interface() {
    python3 - "$1" "$2" <<'EOF'
import math, sys
path, fraction = sys.argv[1], float(sys.argv[2])
records, lines = [], open(path).read().split('\n')
i = 0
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
errors = []
xyz = {int(v[0]): v[1:4] for n, v in records if n == 'GCOORD'}
internal = {int(v[0]): int(v[1]) for n, v in records if n == 'GNODE'}
# The node list of a record is padded with zeros to whole lines.
elements = [(int(v[2]), [int(x) for x in v[4:] if x != 0]) for n, v in records if n == 'GELMNT1']
print('elements', len(elements))
print('prisms', sum(1 for t, _ in elements if t == 30))
print('faces', sum(1 for t, _ in elements if t == 57))
print('nodes', len(xyz))
used = set(n for _, nodes in elements for n in nodes)
if used != set(xyz):
    errors.append('%d nodes on no element, %d element nodes without coordinates' % (len(set(xyz) - used), len(used - set(xyz))))
def on_front(p):
    return abs(p[0]) < 0.001 and p[2] < 10.001 and abs((p[1] - 30) ** 2 / 400 + (p[2] - 10) ** 2 / 16 - 1) < 0.01
# The prisms' edges from the front: corner, side node, corner.
edges = 0
for t, nodes in elements:
    if t != 30:
        continue
    for a, m, b in ((1, 2, 3), (3, 4, 5), (5, 6, 1), (10, 11, 12), (12, 13, 14), (14, 15, 10), (1, 7, 10), (3, 8, 12), (5, 9, 14)):
        pa, pm, pb = (xyz[nodes[k - 1]] for k in (a, m, b))
        if on_front(pb):
            pa, pb = pb, pa
        if not on_front(pa) or on_front(pb):
            continue
        edges += 1
        length = math.dist(pa, pb)
        f = math.dist(pa, pm) / length
        foot = [pa[k] + (pb[k] - pa[k]) * f for k in range(3)]
        if abs(f - fraction) > 0.005 or math.dist(foot, pm) > 0.005 * length:
            errors.append('side node at %.4f of its edge, %.4f off it' % (f, math.dist(foot, pm)))
print('front edges', edges)
places = list(xyz.values())
cells = {}
for p in places:
    cells.setdefault(tuple(round(c) for c in p), []).append(p)
far = 0
for p in places:
    m = (-p[0], p[1], p[2])
    near = [q for dx in (-1, 0, 1) for dy in (-1, 0, 1) for dz in (-1, 0, 1)
            for q in cells.get((round(m[0]) + dx, round(m[1]) + dy, round(m[2]) + dz), [])]
    if min((math.dist(m, q) for q in near), default=1e9) > 0.01:
        far += 1
if far:
    errors.append('%d nodes without a mirror node' % far)
fronts = [v for n, v in records if n == 'ACFD']
print('fronts', len(fronts))
last = 0.0
for k, v in enumerate(fronts):
    p = xyz[internal[int(v[1])]]
    if int(v[0]) != k + 1 or v[2:5] != [-1.0, 2.0, 0.0] or not on_front(p) or p[1] <= last:
        errors.append('ACFD %d: %s at %s' % (k + 1, v[:5], p))
    last = p[1]
if fronts and (math.dist(xyz[internal[int(fronts[0][1])]], (0, 10, 10)) > 0.001 or
               math.dist(xyz[internal[int(fronts[-1][1])]], (0, 50, 10)) > 0.001):
    errors.append('the front records do not run from one end of the opening to the other')
for e in errors[:10]:
    print('ERROR', e)
sys.exit(1 if errors else 0)
EOF
}
value() { awk -v n="$2" '$1 " " $2 == n { print $NF }' "$SCRATCH/$1"; }
listed() { grep -F -- "$2" "$SCRATCH/$1" | tail -1 | awk '{ print $NF }'; }

SHAPES='CHECK ELEMENT-SHAPE ALL-ELEMENTS-INCLUDED BAD ASPECT-RATIO 1000 END\n'
run quarter T1 "$(model 'SIDE-NODE\nQUARTERPOINT\nCONTACT\nNOT-CONTACT-ELEMENTS\n')"'MESH CRACK 1\nWRITE 1\n'"$SHAPES"'EXIT\n'
hasnt quarter "SYSTEM ERROR"
has quarter "NUMBER OF ELEMENTS IN REFINEMENT REGION:      48"
has quarter "NUMBER OF ELEMENTS IN CRACK REGION:           80"
has quarter "NUMBER OF ELEMENTS IN CRACKTIP REGION:        80"
has quarter "NUMBER OF ELEMENTS IN CRACK SUPERELEMENT:    208"
has quarter "ALL ELEMENTS CHECKED ARE WITHIN LIMIT"
expect_file T1.FEM
"$COUNTS" T1.FEM FORMATTED >"$SCRATCH/counts" || fail "interface_counts could not read T1.FEM: $(cat "$SCRATCH/counts")"
counted() { awk -v n="$1" '$1 == n { print $2 }' "$SCRATCH/counts"; }
[ "$(counted GELMNT1)" = 208 ] || fail "GELMNT1: $(counted GELMNT1) records"
[ "$(counted GCOORD)" = "$(listed quarter "NUMBER OF NODES IN CRACK SUPERELEMENT:")" ] ||
    fail "GCOORD: $(counted GCOORD) records, MESH CRACK reports $(listed quarter "NUMBER OF NODES IN CRACK SUPERELEMENT:") nodes"
[ "$(counted ACFD)" = 13 ] || fail "ACFD: $(counted ACFD) records"
check_interface T1.FEM 0.25 >"$SCRATCH/quarter.check" || fail "quarter points: $(cat "$SCRATCH/quarter.check")"
grep -qx "prisms 36" "$SCRATCH/quarter.check" || fail "not 36 prisms: $(cat "$SCRATCH/quarter.check")"
grep -qx "front edges 144" "$SCRATCH/quarter.check" || fail "not 144 prism edges from the front: $(cat "$SCRATCH/quarter.check")"
mv T1.FEM quarter.FEM

run midside T2 "$(model 'SIDE-NODE\nMIDSIDE\nCONTACT\nNOT-CONTACT-ELEMENTS\n')"'MESH CRACK 1\nWRITE 1\nEXIT\n'
has midside "NUMBER OF ELEMENTS IN CRACK SUPERELEMENT:    208"
check_interface T1.FEM 0.5 >"$SCRATCH/midside.check" || fail "midside nodes: $(cat "$SCRATCH/midside.check")"
mv T1.FEM midside.FEM

REMESH='DELETE MESH ALL\nEND\nMESH ALL\nMESH CRACK 1\n'
run contact T3 "$(model 'SIDE-NODE\nQUARTERPOINT\nCONTACT\nCONTACT-ELEMENTS\n' 'CM CONTACT,,,,,\n')"'MESH CRACK 1\nWRITE 1\n'"$REMESH"'EXIT\n'
hasnt contact "SYSTEM ERROR"
[ "$(count contact "NUMBER OF ELEMENTS IN CRACK SUPERELEMENT:    224")" -eq 2 ] || fail "contact: not 224 elements twice"
check_interface T1.FEM 0.25 >"$SCRATCH/contact.check" || fail "contact: $(cat "$SCRATCH/contact.check")"
grep -qx "faces 16" "$SCRATCH/contact.check" || fail "not 16 crack-face elements: $(cat "$SCRATCH/contact.check")"
true

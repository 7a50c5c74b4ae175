# Plates with a surface crack for the case scripts that mesh, write and check
# one (sourced by the case after line_mode_model.bash: . "$E2E_HELPERS/cracked_plates.bash").
#
#   plate_block X0 X1 Y1 Z1 N1 N2 N3
#                  the block x X0..X1, y 0..Y1, z 0..Z1 of twenty-node
#                  bricks, N1 x N2 x N3 of them: points P1 to P8 (P1 at
#                  (X0, 0, 0), P5 above it), surfaces SB (z = 0), ST
#                  (z = Z1), S3 (y = 0), S4 (x = X1), S5 (y = Y1) and S6
#                  (x = X0), the body BX, after MESH ALL.
#   surface_crack Z1 Y0 Y1 DEPTH [DATA]
#                  on that block the planes TOP and BOT, the opening OPEN
#                  on the top (z = Z1) from y = Y0 to Y1 at x = 0, the
#                  material STEEL and crack 1 with a half-elliptical front
#                  DEPTH deep, quarter-point side nodes, prisms at the front,
#                  no crack-face elements, and the crack data DATA (lines)
#                  before its END.
#   crack_front_meshes HALF-WIDTH MUST DISTRIBUTION...
#                  the larger surface crack (a = 4, c = 20 from y = 60 to
#                  100 on the top of the plate x -HALF-WIDTH..HALF-WIDTH,
#                  160 long, 10 thick, 2 x 16 x 1 bricks) with 4, 6 and 8
#                  crack-tip elements (1, 2 and 3 transition layers) and
#                  each front distribution given (crack data lines, such as
#                  "GEOMETRIC-SEQUENCE\n4"), then WRITE. The crack-tip
#                  element counts in MUST (such as "4 6 8") must mesh; the
#                  others may be refused, leaving the uncracked block as it
#                  was (its 317 nodes and 32 bricks written). A meshed block
#                  must have every Jacobian determinant positive, mirror in
#                  the crack's middle plane and in the crack plane, and
#                  report its smallest Jacobian ratio outside the crack-tip
#                  ring and on the crack faces; CRACK_RATIO_LIMITS (such as
#                  "ratio 0.1 faceratio 0.2") holds the checks with limits
#                  that take their place.
#   mesh_check FILE CHECK...
#                  $VANTEL_MESH_CHECK on FILE in the run directory, its
#                  report in $SCRATCH/FILE.check; fails the case when it fails.

plate_block() {
    local x0=$1 x1=$2 y1=$3 z1=$4 n1=$5 n2=$6 n3=$7
    local m="DEFINE POINT P1 $x0 0 0 P2 $x1 0 0 P3 $x1 $y1 0 P4 $x0 $y1 0 P5 $x0 0 $z1 P6 $x1 0 $z1 P7 $x1 $y1 $z1 P8 $x0 $y1 $z1 END END\n"
    m+="DEFINE LINE LX1 P1 P2 $n1 LX2 P4 P3 $n1 LX3 P5 P6 $n1 LX4 P8 P7 $n1 END END\n"
    m+="DEFINE LINE LY1 P2 P3 $n2 LY2 P1 P4 $n2 LY3 P6 P7 $n2 LY4 P5 P8 $n2 END END\n"
    m+="DEFINE LINE LZ1 P1 P5 $n3 LZ2 P2 P6 $n3 LZ3 P3 P7 $n3 LZ4 P4 P8 $n3 END END\n"
    m+="DEFINE SURFACE SB P1 P2 P3 P4 END\nEND\nEND\nDEFINE SURFACE ST P5 P6 P7 P8 END\nEND\nEND\n"
    m+="DEFINE SURFACE S3 P1 P2 P6 P5 END\nEND\nEND\nDEFINE SURFACE S4 P2 P3 P7 P6 END\nEND\nEND\n"
    m+="DEFINE SURFACE S5 P3 P4 P8 P7 END\nEND\nEND\nDEFINE SURFACE S6 P4 P1 P5 P8 END\nEND\nEND\n"
    m+="SET DEFAULT ELEMENT-TYPE BODY SOLID-20NODES END END\nDEFINE BODY BX ST SB S3 S4 S5 S6\nEND\nEND\nMESH ALL\n"
    printf '%s' "$m"
}

surface_crack() {
    local z1=$1 y0=$2 y1=$3 depth=$4 data=${5:-}
    local m="DEFINE POINT Q1 0 $y0 $z1 Q2 0 $y1 $z1 END END\n"
    m+="DEFINE SHAPE PLANE TOP P5 P6 P7\nBOT P1 P2 P3\nEND\nEND\nEND\n"
    m+="DEFINE LINE OPEN Q1 Q2 4\nEND\nEND\n"
    m+="PROPERTY MATERIAL STEEL ELASTIC 2.1E11 0.3 7850 0 1.2E-5\nEND\nEND\n"
    m+="CREATE CRACK\n1\nSURFACE-CRACK\nSURFACE\nTOP\nTOP\nBOT\nCRACK-OPENING\nOPEN\nCRACK-FRONT\nHALF-ELLIPTICAL\n$depth\n"
    m+="SIDE-NODE\nQUARTERPOINT\nTYPE-OF-CRACKTIPELEMENTS\nTRIANGULAR-PRISMS\nCONTACT\nNOT-CONTACT-ELEMENTS\n${data}END\nEND\n"
    printf '%s' "$m"
}

mesh_check() {
    local file=$1
    shift
    [ -x "${VANTEL_MESH_CHECK:-}" ] || { fail "no mesh checker (VANTEL_MESH_CHECK)"; return 1; }
    "$VANTEL_MESH_CHECK" "$file" "$@" >"$SCRATCH/$file.check" 2>&1 ||
        { fail "$file: $*: $(cat "$SCRATCH/$file.check")"; return 1; }
}

crack_front_meshes() {
    local half=$1 must=" $2 " tips distribution name data
    shift 2
    for distribution in "$@"; do
        for tips in 4 6 8; do
            name="$((2 * half))-wide-$tips-$(printf '%b' "$distribution" | tr '\n' '-')"
            data="NUMBER-OF-CRACKTIPELEMENTS\n$tips\nLAYERS-OF-TRANSITIONELEMENTS\n$((tips / 2 - 1))\n"
            data+="ELEMENT-LENGTH-RATIO\n$distribution\n"
            run "$name" T1 "$(plate_block "-$half" "$half" 160 10 2 16 1)$(surface_crack 10 60 100 4 "$data")"'MESH CRACK 1\nWRITE 1\nEXIT\n'
            expect_file T1.FEM || continue
            if grep -qF "NUMBER OF NODES IN CRACK SUPERELEMENT" "$SCRATCH/$name"; then
                # shellcheck disable=SC2086
                mesh_check T1.FEM jacobian mirror 0 80 0 0 1 0 mirror 0 0 0 1 0 0 ${CRACK_RATIO_LIMITS:-ratio faceratio}
            elif [[ "$must" == *" $tips "* ]]; then
                fail "$name: not meshed: $(grep -F "THE CRACK IS NOT MESHED" -B1 "$SCRATCH/$name")"
            elif ! grep -qF "THE CRACK IS NOT MESHED" "$SCRATCH/$name"; then
                fail "$name: neither meshed nor refused"
            elif [ "$(count "$name" "317 NODES WRITTEN")" != 1 ] || [ "$(count "$name" "32 BASIC ELEMENTS WRITTEN")" != 1 ]; then
                fail "$name: the refused crack did not leave the block as it was: $(grep -F WRITTEN "$SCRATCH/$name")"
            else
                mesh_check T1.FEM jacobian
            fi
            rm -f T1.FEM T1.MOD T1.JNL
        done
    done
}

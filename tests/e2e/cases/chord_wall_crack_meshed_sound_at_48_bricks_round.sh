# A surface crack in the chord wall of a welded T-joint at the crown toe: a
# patch of the chord (outer radius 254, wall 20) spanning 60 degrees round the
# chord and 40 along its axis, meshed as 2 x 48 x 1 twenty-node bricks, with
# a crack 8 deep under an arc of 40 degrees of the outer cylinder across the
# middle of the patch (8 crack-tip elements, quarter-point side nodes, 2
# layers of transition elements, crack-face contact elements). The front is
# a slender half ellipse: near its ends it bends more tightly (radius 0.7)
# than the ring of crack-tip elements is wide (2.4), and its first stations
# are shorter than the ring. MESH CRACK meshes it, WRITE writes it, every
# Jacobian determinant of the written solids is positive at its Gauss points,
# and the crack-face boxes between the ring and the opening keep a Jacobian
# ratio of at least 0.2.
. "$E2E_HELPERS/line_mode_model.bash"
. "$E2E_HELPERS/cracked_plates.bash"

# X R DEGREES: the point X along the axis at radius R and angle DEGREES round it.
at() { awk -v x="$1" -v r="$2" -v d="$3" 'BEGIN { a = d * 3.14159265358979 / 180; printf "%s %.4f %.4f", x, r * cos(a), r * sin(a) }'; }

n2=48
m="DEFINE POINT C0 0 0 0 C1 40 0 0 PC 20 0 0\n"
for end in A:0 B:40; do
    for side in 1:60 2:120; do
        m+="O${side%%:*}${end%%:*} $(at "${end#*:}" 254 "${side#*:}") I${side%%:*}${end%%:*} $(at "${end#*:}" 234 "${side#*:}")\n"
    done
done
m+="Q1 $(at 20 254 70) Q2 $(at 20 254 110)\nEND\nEND\n"
m+="DEFINE ARC AOA O1A O2A C0 $n2 AOB O1B O2B C1 $n2 AIA I1A I2A C0 $n2 AIB I1B I2B C1 $n2\nEND\nEND\n"
m+="DEFINE LINE LA1 O1A O1B 2 LA2 O2A O2B 2 LB1 I1A I1B 2 LB2 I2A I2B 2\n"
m+="LR1 O1A I1A 1 LR2 O2A I2A 1 LR3 O1B I1B 1 LR4 O2B I2B 1\nEND\nEND\n"
m+="DEFINE SURFACE SO AOA LA2 AOB LA1 END\nEND\nDEFINE SURFACE SI AIA LB2 AIB LB1 END\nEND\n"
m+="DEFINE SURFACE SA AOA LR2 AIA LR1 END\nEND\nDEFINE SURFACE SB AOB LR4 AIB LR3 END\nEND\n"
m+="DEFINE SURFACE S1 O1A O1B I1B I1A END\nEND\nEND\nDEFINE SURFACE S2 O2A O2B I2B I2A END\nEND\nEND\n"
m+="SET DEFAULT ELEMENT-TYPE BODY SOLID-20NODES END END\nDEFINE BODY BX SO SI SA S2 SB S1\nEND\nEND\nMESH ALL\n"
m+="DEFINE SHAPE CYLINDER OUTER C0 C1 254\nINNER C0 C1 234\nEND\nEND\nEND\n"
m+="DEFINE ARC OPEN Q1 Q2 PC 4\nEND\nEND\n"
m+="PROPERTY MATERIAL STEEL ELASTIC,,,,,\nCM CONTACT,,,,,\nEND\n"
m+="CREATE CRACK\n1\nSURFACE-CRACK\nSURFACE\nOUTER\nOUTER\nINNER\nCRACK-OPENING\nOPEN\n"
m+="CRACK-FRONT\nHALF-ELLIPTICAL\n8\nNUMBER-OF-CRACKTIPELEMENTS\n8\nSIDE-NODE\nQUARTERPOINT\n"
m+="LAYERS-OF-TRANSITIONELEMENTS\n2\nCONTACT\nCONTACT-ELEMENTS\nEND\nEND\n"
run chord CHORD "${m}MESH CRACK 1\nWRITE 1\nEXIT\n"
if [ "$(count chord "THE CRACK IS NOT MESHED")" != 0 ]; then
    fail "not meshed: $(grep -F "INSIDE OUT" -A1 "$SCRATCH/chord")"
fi
[ "$(count chord "NUMBER OF ELEMENTS IN CRACK SUPERELEMENT:   2506")" = 1 ] ||
    fail "the cracked superelement: $(grep -F "CRACK SUPERELEMENT" "$SCRATCH/chord")"
expect_file T1.FEM && mesh_check T1.FEM jacobian faceratio 0.2
true

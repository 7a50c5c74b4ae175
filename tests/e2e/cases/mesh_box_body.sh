# MESH ALL on a 10 x 10 x 5 box body (top, bottom and four side surfaces made
# from its eight corner points, 10 elements along the horizontal lines and 5
# up the vertical ones): SOLID-8NODES makes 500 hexahedra on 726 nodes (121 in
# each of 6 layers), MESH BX finds the mesh, DELETE MESH ALL takes it away and
# MESH ALL makes it again; SOLID-20NODES makes 500 elements on 2651 nodes. A
# top with fewer elements than the bottom refuses the body with its messages,
# a body without an element type is only reported, and the 21- to 27-node
# solid takes 9-node grids expanded from its 8-node top and bottom. Also a
# side edge of two lines, and surfaces meshed with shells of their own under
# 8-node and under 20-node solids.
run() {
    local out=$1 name=$2 status_arg=$3
    shift 3
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=$name >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
count() { grep -cF -- "$2" "$SCRATCH/$1"; }
rows() { grep -E -- "^$2 " "$SCRATCH/$1" | awk '{print $NF}' | tr '\n' ' '; }

box() {  # $1 elements on the top's lines, $2 the body's element type (empty: none)
    local m='SET DEFAULT NUMBEROF-ELEMENTS 10 END END\n'
    m+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 0 0 5 P6 10 0 5 P7 10 10 5 P8 0 10 5 END END\n'
    m+='DEFINE SURFACE BOT P1 P2 P3 P4 END\nEND\nEND\n'
    m+="SET DEFAULT NUMBEROF-ELEMENTS $1 END END\n"
    m+='DEFINE SURFACE TOP P5 P6 P7 P8 END\nEND\nEND\n'
    m+='SET DEFAULT NUMBEROF-ELEMENTS 5 END END\n'
    m+='DEFINE SURFACE S3 P1 P2 P6 P5 END\nEND\nEND\nDEFINE SURFACE S4 P2 P3 P7 P6 END\nEND\nEND\n'
    m+='DEFINE SURFACE S5 P3 P4 P8 P7 END\nEND\nEND\nDEFINE SURFACE S6 P4 P1 P5 P8 END\nEND\nEND\n'
    [ -n "$2" ] && m+="SET DEFAULT ELEMENT-TYPE BODY $2 END END\n"
    m+='DEFINE BODY BX TOP BOT S3 S4 S5 S6\nEND\nEND\n'
    printf '%s' "$m"
}
STATUS='PRINT STATUS\nEND\n'

run linear T1 NEW "$(box 10 SOLID-8NODES)"'MESH ALL\n'"$STATUS"'MESH BX END\nDELETE MESH ALL\nEND\n'"$STATUS"'MESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count linear "Mesh on BX created")" -eq 2 ] || fail "linear: BX not created twice"
[ "$(count linear "Mesh on BX exist")" -eq 1 ] || fail "linear: MESH BX did not find the mesh"
[ "$(rows linear "ELEMENTS   TOTAL")" = "500 500 " ] || fail "linear: element totals $(rows linear "ELEMENTS   TOTAL")"
[ "$(rows linear "           SOLID")" = "500 500 " ] || fail "linear: solid totals $(rows linear "           SOLID")"
[ "$(rows linear "NODES      TOTAL")" = "726 726 " ] || fail "linear: node totals $(rows linear "NODES      TOTAL")"

run quadratic T2 NEW "$(box 10 SOLID-20NODES)"'MESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count quadratic "Mesh on BX created")" -eq 1 ] || fail "quadratic: BX not created"
[ "$(rows quadratic "ELEMENTS   TOTAL")" = "500 " ] || fail "quadratic: element totals $(rows quadratic "ELEMENTS   TOTAL")"
[ "$(rows quadratic "NODES      TOTAL")" = "2651 " ] || fail "quadratic: node totals $(rows quadratic "NODES      TOTAL")"

run refused T3 NEW "$(box 8 SOLID-8NODES)"'MESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count refused "NOT SAME NUMBER OF ELEMENTS ON BOUNDARY")" -eq 1 ] || fail "refused: no element count message"
[ "$(count refused "WILL NOT GET")" -eq 4 ] || fail "refused: not every side surface reported"
[ "$(count refused "NOT ABLE TO CREATE SOLID MESH.")" -eq 1 ] || fail "refused: no closing message"
[ "$(count refused "Mesh on BX failed")" -eq 1 ] || fail "refused: BX not failed"
[ -z "$(rows refused "           SOLID")" ] || fail "refused: solids made"

# A side edge of two lines (P1-P9-P5, P9 no mesh corner of its side surfaces)
# under 4 layers: the block holds both lines and the edge's middle node
# joins the body: 400 hexahedra on 605 nodes.
TWO='SET DEFAULT NUMBEROF-ELEMENTS 10 END END\n'
TWO+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 0 0 5 P6 10 0 5 P7 10 10 5 P8 0 10 5 P9 0 0 2.5 END END\n'
TWO+='DEFINE SURFACE BOT P1 P2 P3 P4 END\nEND\nEND\nDEFINE SURFACE TOP P5 P6 P7 P8 END\nEND\nEND\n'
TWO+='DEFINE LINE V2 P2 P6 4 V3 P3 P7 4 V4 P4 P8 4 END END\nSET DEFAULT NUMBEROF-ELEMENTS 2 END END\n'
TWO+='DEFINE SURFACE S3 P1 P2 P6 P5 NOT-MESH-CORNERS P9 END\nEND\nEND\n'
TWO+='DEFINE SURFACE S4 P2 P3 P7 P6 END\nEND\nEND\nDEFINE SURFACE S5 P3 P4 P8 P7 END\nEND\nEND\n'
TWO+='DEFINE SURFACE S6 P5 P8 P4 P1 NOT-MESH-CORNERS P9 END\nEND\nEND\n'
TWO+='SET DEFAULT ELEMENT-TYPE BODY SOLID-8NODES END END\nDEFINE BODY BX TOP BOT S3 S4 S5 S6\nEND\nEND\n'
run two T6 NEW "$TWO"'MESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count two "Mesh on BX created")" -eq 1 ] || fail "two: BX not created"
[ "$(rows two "ELEMENTS   TOTAL")" = "400 " ] || fail "two: element totals $(rows two "ELEMENTS   TOTAL")"
[ "$(rows two "NODES      TOTAL")" = "605 " ] || fail "two: node totals $(rows two "NODES      TOTAL")"

# Surfaces with shells of their own are meshed first ("HAS ELEMENT TYPE 24"
# warnings, no refusal) and the body takes all their nodes: 726 nodes for 400
# shells and 500 hexahedra. Under 20-node solids the same shells are users of
# another node class: every surface is reported and the body refused.
SHELLS='SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'
run shells T7 NEW "$SHELLS$(box 10 SOLID-8NODES)"'MESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count shells "HAS ELEMENT TYPE 24")" -eq 6 ] || fail "shells: not every surface warned"
[ "$(count shells "Mesh on BX created")" -eq 1 ] || fail "shells: BX not created"
[ "$(rows shells "ELEMENTS   TOTAL")" = "900 " ] || fail "shells: element totals $(rows shells "ELEMENTS   TOTAL")"
[ "$(rows shells "NODES      TOTAL")" = "726 " ] || fail "shells: node totals $(rows shells "NODES      TOTAL")"
run classes T8 NEW "$SHELLS$(box 10 SOLID-20NODES)"'MESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count classes "IS CONNECTED TO GEOMETRIES")" -eq 6 ] || fail "classes: not every surface reported"
[ "$(count classes "WITH INCONSISTENT ELEMENT TYPES")" -eq 6 ] || fail "classes: second line missing"
[ "$(count classes "Mesh on BX failed")" -eq 1 ] || fail "classes: BX not failed"

# DELETE MESH PART of the body takes its elements and every node they used
# (those of its surfaces too); MESH ALL meshes the box again.
run part T9 NEW "$(box 10 SOLID-8NODES)"'MESH ALL\nDELETE MESH PART BX END\nEND\nEND\n'"$STATUS"'MESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count part "Mesh on BX created")" -eq 2 ] || fail "part: BX not meshed again"
[ "$(rows part "ELEMENTS   TOTAL")" = "500 " ] || fail "part: element totals $(rows part "ELEMENTS   TOTAL")"
[ "$(rows part "NODES      TOTAL")" = "726 " ] || fail "part: node totals $(rows part "NODES      TOTAL")"

# The 21- to 27-node solid: its 8-node top and bottom are expanded to 9-node
# grids; the faces' centres stay empty and every element gets its own centre
# node: the 2651 nodes of the 20-node mesh and 500 centres, each in the middle
# of its element and none twice.
PRINTNODES='SET PRINT DESTINATION FILE END END\nPRINT NODE BX COORDINATES END\nEND\nEND\n'
run full T5 NEW "$(box 10 SOLID-21-TO-27-NODES)"'MESH ALL\n'"$STATUS$PRINTNODES"'EXIT\n'
[ "$(count full "Mesh on BX created")" -eq 1 ] || fail "full: BX not created"
[ "$(rows full "           SOLID")" = "500 " ] || fail "full: solid totals $(rows full "           SOLID")"
[ "$(rows full "NODES      TOTAL")" = "3151 " ] || fail "full: node totals $(rows full "NODES      TOTAL")"
coords=$(grep -E '^ +[0-9]+ +[-0-9.]+ +[-0-9.]+ +[-0-9.]+ +[0-9]+ *$' "$RUN_DIR/T5.LIS" | awk '{printf "%.2f %.2f %.2f\n", $2, $3, $4}')
[ "$(printf '%s\n' "$coords" | sort -u | wc -l)" -eq 3151 ] || fail "full: not 3151 distinct node positions"
printf '%s\n' "$coords" | grep -qx '0.50 0.50 0.50' || fail "full: no centre node in the first element"
printf '%s\n' "$coords" | grep -qx '9.50 9.50 4.50' || fail "full: no centre node in the last element"

run untyped T4 NEW "$(box 10 "")"'MESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count untyped "        BX has no element type")" -eq 1 ] || fail "untyped: no report"
[ -z "$(rows untyped "NODES      TOTAL")" ] || fail "untyped: nodes made"

# A 4 x 4 x 4 box body on the negative X axis meshed in a cylindrical mesh
# system about Z: its angles run across +-180 degrees, and every node stays
# continuous with its neighbours: 125 nodes, all beside the box, none thrown
# round to the other side of the axis.
CYL='DEFINE COORDINATE-SYSTEM C1 CYLINDRICAL 0 0 0 0 0 1 1 0 0\nEND\nSET DEFAULT NUMBEROF-ELEMENTS 4 END END\n'
CYL+='DEFINE POINT P1 -10 -2 0 P2 -6 -2 0 P3 -6 2 0 P4 -10 2 0 P5 -10 -2 4 P6 -6 -2 4 P7 -6 2 4 P8 -10 2 4 END END\n'
CYL+='DEFINE SURFACE BOT P1 P2 P3 P4 END\nEND\nEND\nDEFINE SURFACE TOP P5 P6 P7 P8 END\nEND\nEND\n'
CYL+='DEFINE SURFACE S3 P1 P2 P6 P5 END\nEND\nEND\nDEFINE SURFACE S4 P2 P3 P7 P6 END\nEND\nEND\n'
CYL+='DEFINE SURFACE S5 P3 P4 P8 P7 END\nEND\nEND\nDEFINE SURFACE S6 P4 P1 P5 P8 END\nEND\nEND\n'
CYL+='SET DEFAULT ELEMENT-TYPE BODY SOLID-8NODES END END\nDEFINE BODY BX TOP BOT S3 S4 S5 S6\nEND\nEND\n'
for item in BX TOP BOT S3 S4 S5 S6; do CYL+="SET MESH COORDINATE-SYSTEM $item C1 END END\n"; done
run cylinder T10 NEW "$CYL"'MESH ALL\n'"$STATUS$PRINTNODES"'EXIT\n'
[ "$(count cylinder "Mesh on BX created")" -eq 1 ] || fail "cylinder: BX not created"
[ "$(rows cylinder "NODES      TOTAL")" = "125 " ] || fail "cylinder: node totals $(rows cylinder "NODES      TOTAL")"
outside=$(grep -E '^ +[0-9]+ +[-0-9.]+ +[-0-9.]+ +[-0-9.]+ +[0-9]+ *$' "$RUN_DIR/T10.LIS" |
    awk '$2 < -10.5 || $2 > -5.5 || $3 < -2.5 || $3 > 2.5 || $4 < -0.01 || $4 > 4.01' | wc -l)
[ "$outside" -eq 0 ] || fail "cylinder: $outside nodes away from the box"
# Two stacked cells joined into one body (kind 3, each side two surfaces
# one above the other) under 20-node solids: the side's mid-side nodes on the
# line between the lower and the upper side surface are taken over from the
# upper surface's mesh, not made twice: 2 elements on 32 nodes, no two at one
# place.
STACK='SET DEFAULT ELEMENT-TYPE BODY SOLID-20NODES END END\n'
STACK+='GENERATE BODY B&IJK 1 2 1 1 1 2 1 1 1 3 1 1 CARTESIAN 0 0 0 10 0 0 END 0 10 0 END 0 0 10 END\n'
STACK+='JOIN BB111 BB112\nEND\n'
STACKNODES='SET PRINT DESTINATION FILE END END\nPRINT NODE BB111 COORDINATES END\nEND\nEND\n'
run stacked T11 NEW "$STACK"'MESH ALL\n'"$STATUS$STACKNODES"'EXIT\n'
[ "$(count stacked "Mesh on BB111 created")" -eq 1 ] || fail "stacked: BB111 not created"
[ "$(rows stacked "           SOLID")" = "2 " ] || fail "stacked: solid totals $(rows stacked "           SOLID")"
[ "$(rows stacked "NODES      TOTAL")" = "32 " ] || fail "stacked: node totals $(rows stacked "NODES      TOTAL")"
twice=$(grep -E '^ +[0-9]+ +[-0-9.]+ +[-0-9.]+ +[-0-9.]+ +[0-9]+ *$' "$RUN_DIR/T11.LIS" | awk '{print $2, $3, $4}' | sort | uniq -d | wc -l)
[ "$twice" -eq 0 ] || fail "stacked: $twice places with two nodes"
# DELETE MESH PART of one hexahedron of a 2 x 2 x 1 box: the element goes
# and of its eight nodes only the two at the box's corner column that no
# other element uses (18 nodes to 16); the body keeps its mesh (MESH ALL
# finds it), and after DELETE MESH PART of the body MESH ALL makes all
# 4 elements on 18 nodes again.
SMALL="$(box 2 SOLID-8NODES | sed 's/NUMBEROF-ELEMENTS 10/NUMBEROF-ELEMENTS 2/; s/NUMBEROF-ELEMENTS 5/NUMBEROF-ELEMENTS 1/')"
run single T12 NEW "$SMALL"'MESH ALL\nDELETE MESH PART ELEMENT-NUMBER 1 END\nEND\nEND\n'"$STATUS"'MESH ALL\n'"$STATUS"'DELETE MESH PART BX END\nEND\n'"$STATUS"'MESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count single "Mesh on BX created")" -eq 2 ] || fail "single: BX not meshed twice"
[ "$(count single "Mesh on BX exist")" -eq 1 ] || fail "single: the body's remaining mesh not found"
[ "$(rows single "ELEMENTS   TOTAL")" = "3 3 4 " ] || fail "single: element totals $(rows single "ELEMENTS   TOTAL")"
[ "$(rows single "NODES      TOTAL")" = "16 16 18 " ] || fail "single: node totals $(rows single "NODES      TOTAL")"
true

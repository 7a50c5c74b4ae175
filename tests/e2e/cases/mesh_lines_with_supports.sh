# MESH from line mode on two beam lines: the first MESH of L1 creates its
# mesh, the second finds it, MESH ALL meshes only L2; the status counts 8
# beam elements on 9 nodes with the support of point P1 on one node. A
# support on line L1 instead reaches its 5 nodes. After EXIT and a reopen,
# MESH ALL finds both meshes and the counts stay.
run() {
    local out=$1 name=$2 status_arg=$3
    shift 3
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=$name >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
count() { grep -cF -- "$2" "$SCRATCH/$1"; }
row() { grep -qE -- "^$2 *$3\$" "$SCRATCH/$1" || fail "$1: no row \"$2 ... $3\""; }

MODEL='SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END\nDEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 END END\nDEFINE LINE L1 P1 P2 4 END END\nDEFINE LINE L2 P2 P3 4 END END\n'
MESH='MESH L1 END\nMESH L1 END\nMESH ALL\nPRINT STATUS\nEND\n'

run point T1 NEW "$MODEL"'PROPERTY BOUNDARY-CONDITION P1 FIX FIX FIX FIX FIX FIX\nGLOBAL\nEND\nEND\n'"$MESH"'EXIT\n'
[ "$(count point "Mesh on L1 created")" -eq 1 ] || fail "point: L1 not created once"
[ "$(count point "Mesh on L1 exist")" -eq 2 ] || fail "point: the second MESH L1 and MESH ALL do not find L1's mesh"
[ "$(count point "Mesh on L2 created")" -eq 1 ] || fail "point: L2 not created once"
row point "ELEMENTS   TOTAL" 8
row point "           TRUSS/BEAM" 8
row point "NODES      TOTAL" 9
row point "           FIXED" 1

run line T2 NEW "$MODEL"'PROPERTY BOUNDARY-CONDITION L1 FIX FIX FIX FIX FIX FIX\nGLOBAL\nEND\nEND\n'"$MESH"'EXIT\n'
row line "           FIXED" 5

run reopened T1 OLD 'MESH ALL\nPRINT STATUS\nEND\nEXIT\n'
[ "$(count reopened "Mesh on L1 exist")" -eq 1 ] || fail "reopened: L1's mesh not found"
[ "$(count reopened "Mesh on L2 exist")" -eq 1 ] || fail "reopened: L2's mesh not found"
[ "$(count reopened " created")" -eq 0 ] || fail "reopened: a mesh made again"
row reopened "ELEMENTS   TOTAL" 8
row reopened "NODES      TOTAL" 9
row reopened "           FIXED" 1
true

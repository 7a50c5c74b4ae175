# DELETE MESH on two squares of SHELL-4NODES side by side (200 shells on 231
# nodes): PART of the left square takes its elements and the nodes only it
# used, the nodes of the common line stay with the right square (100 shells
# on 121 nodes), and MESH ALL meshes the left square again onto them; ALL
# leaves no mesh (no NODES line) and MESH ALL makes the same mesh again.
run() {
    local out=$1 name=$2 status_arg=$3
    shift 3
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=$name >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
count() { grep -cF -- "$2" "$SCRATCH/$1"; }
rows() { grep -E -- "^$2 " "$SCRATCH/$1" | awk '{print $NF}' | tr '\n' ' '; }

MODEL='SET DEFAULT NUMBEROF-ELEMENTS 10 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'
MODEL+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 20 0 0 P6 20 10 0 END END\n'
MODEL+='DEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\nDEFINE SURFACE S2 P2 P5 P6 P3 END\nEND\nEND\n'
STATUS='PRINT STATUS\nEND\n'

run part T1 NEW "$MODEL"'MESH ALL\n'"$STATUS"'DELETE MESH PART S1 END\nEND\nEND\n'"$STATUS"'MESH ALL\n'"$STATUS"'EXIT\n'
[ "$(rows part "ELEMENTS   TOTAL")" = "200 100 200 " ] || fail "part: element totals $(rows part "ELEMENTS   TOTAL")"
[ "$(rows part "NODES      TOTAL")" = "231 121 231 " ] || fail "part: node totals $(rows part "NODES      TOTAL")"
[ "$(count part "Mesh on S1 created")" -eq 2 ] || fail "part: S1 not meshed again"
[ "$(count part "Mesh on S2 exist")" -eq 1 ] || fail "part: S2's mesh not kept"

run all T2 NEW "$MODEL"'MESH ALL\nDELETE MESH ALL\nEND\n'"$STATUS"'MESH ALL\n'"$STATUS"'EXIT\n'
[ "$(rows all "ELEMENTS   TOTAL")" = "200 " ] || fail "all: element totals $(rows all "ELEMENTS   TOTAL")"
[ "$(rows all "NODES      TOTAL")" = "231 " ] || fail "all: node totals $(rows all "NODES      TOTAL")"
[ "$(count all " created")" -eq 4 ] || fail "all: not meshed twice"

# A model without a mesh: ALL changes nothing and the command ends.
run empty T3 NEW "$MODEL"'DELETE MESH ALL\nEND\nMESH ALL\n'"$STATUS"'EXIT\n'
[ "$(rows empty "NODES      TOTAL")" = "231 " ] || fail "empty: node totals $(rows empty "NODES      TOTAL")"
true

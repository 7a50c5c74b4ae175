# MESH ALL on four-corner surfaces from line mode: a 10 by 10 square of
# SHELL-4NODES makes 100 shells on 121 nodes, of SHELL-8NODES 100 shells on
# 341 nodes; two squares side by side share the nodes of their common line
# (200 shells on 231 nodes); a second MESH ALL finds the mesh. A square of
# one-element lines whose only mesh corner is its first point has too few
# elements, and two squares sharing a line with linear and quadratic shells
# cannot mesh that line for both.
run() {
    local out=$1 name=$2 status_arg=$3
    shift 3
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=$name >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
count() { grep -cF -- "$2" "$SCRATCH/$1"; }
row() { grep -qE -- "^$2 *$3\$" "$SCRATCH/$1" || fail "$1: no row \"$2 ... $3\""; }
no_row() { ! grep -qE -- "^$2 " "$SCRATCH/$1" || fail "$1: a row \"$2\""; }

SQUARE='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END\nDEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\n'
STATUS='PRINT STATUS\nEND\n'

run linear T1 NEW 'SET DEFAULT NUMBEROF-ELEMENTS 10 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'"$SQUARE"'MESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count linear "Mesh on S1 created")" -eq 1 ] || fail "linear: S1 not created"
row linear "ELEMENTS   TOTAL" 100
row linear "           SHELL" 100
row linear "NODES      TOTAL" 121

run again T1 OLD 'MESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count again "Mesh on S1 exist")" -eq 1 ] || fail "again: S1's mesh not found"
row again "ELEMENTS   TOTAL" 100
row again "NODES      TOTAL" 121

run quadratic T2 NEW 'SET DEFAULT NUMBEROF-ELEMENTS 10 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-8NODES END END\n'"$SQUARE"'MESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count quadratic "Mesh on S1 created")" -eq 1 ] || fail "quadratic: S1 not created"
row quadratic "ELEMENTS   TOTAL" 100
row quadratic "           SHELL" 100
row quadratic "NODES      TOTAL" 341

run neighbours T3 NEW 'SET DEFAULT NUMBEROF-ELEMENTS 10 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'"$SQUARE"'DEFINE POINT P5 20 0 0 P6 20 10 0 END END\nDEFINE SURFACE S2 P2 P5 P6 P3 END\nEND\nEND\nMESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count neighbours " created")" -eq 2 ] || fail "neighbours: not both created"
row neighbours "ELEMENTS   TOTAL" 200
row neighbours "NODES      TOTAL" 231

run few T4 NEW 'SET DEFAULT NUMBEROF-ELEMENTS 1 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\nDEFINE POINT Q1 0 0 0 Q2 1 0 0 Q3 1 1 0 Q4 0 1 0 END END\nDEFINE SURFACE S2 Q1 NOT-MESH-CORNERS Q2 Q3 Q4 END\nEND\nEND\nMESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count few "TOO FEW ELEMENTS")" -eq 1 ] || fail "few: no TOO FEW ELEMENTS"
[ "$(count few "Mesh on S2 failed")" -eq 1 ] || fail "few: S2 not failed"
[ "$(count few "MESH NOT CREATED FOR    1 GEOMETRIES.")" -eq 1 ] || fail "few: failure not counted"
no_row few "ELEMENTS   TOTAL"

run mixed T5 NEW 'SET DEFAULT NUMBEROF-ELEMENTS 4 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'"$SQUARE"'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-8NODES END END\nDEFINE POINT P5 20 0 0 P6 20 10 0 END END\nDEFINE SURFACE S2 P2 P5 P6 P3 END\nEND\nEND\nMESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count mixed "NODES ON BOUNDARY LINES DOES NOT MATCH")" -ge 1 ] || fail "mixed: no line mismatch"
[ "$(count mixed "GIVEN ELEMENT TYPE FOR SURFACE.")" -ge 1 ] || fail "mixed: no second line"
[ "$(count mixed " failed")" -eq 2 ] || fail "mixed: not both failed"
no_row mixed "ELEMENTS   TOTAL"
true

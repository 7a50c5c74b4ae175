# A change of element counts re-meshes what it touches. The 10 x 10 square
# S1 of four-node shells, meshed with 10 elements a side (121 nodes, 100
# shells): SET NUMBEROF-ELEMENTS ALL-LINES-INCLUDED 5 deletes the whole mesh
# and meshes it again with 5 a side (36 nodes, 25 shells), and the checks
# that follow find the new mesh regular. MESH ADJUST of a square whose sides
# cannot be meshed (2, 12, 4, 2 elements) raises the short sides and, under
# mesh version 1, meshes it; under version 2 (the default) it only raises them
# and leaves it unmeshed.
. "$E2E_HELPERS/line_mode_model.bash"

run counts T1 "$MESHED_SQUARE$STATUS"'SET NUMBEROF-ELEMENTS ALL-LINES-INCLUDED 5 END END\n'"$STATUS"'CHECK NON-REGULAR-NODES S1\nEXIT\n'
[ "$(rows counts "NODES      TOTAL")" = "121 36 " ] || fail "counts: node totals $(rows counts "NODES      TOTAL")"
[ "$(rows counts "ELEMENTS   TOTAL")" = "100 25 " ] || fail "counts: element totals $(rows counts "ELEMENTS   TOTAL")"
[ "$(count counts "Completely regular mesh")" -eq 1 ] || fail "counts: the new mesh is not regular"

UNEVEN='SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'
UNEVEN+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END\n'
UNEVEN+='DEFINE LINE L1 P1 P2 2 L2 P2 P3 12 L3 P3 P4 4 L4 P4 P1 2 END END\n'
UNEVEN+='DEFINE SURFACE S1 L1 L2 L3 L4\nEND\nEND\n'
run adjust T2 'SET MESH VERSION 1 END END\n'"$UNEVEN"'CHECK MESH-TOPOLOGY S1\nMESH ADJUST S1 END\n'"$STATUS"'CHECK MESH-TOPOLOGY S1\nEXIT\n'
[ "$(count adjust "TOO MANY ELEMENTS ON ONE SIDE.")" -eq 1 ] || fail "adjust: the first check did not refuse"
[ "$(count adjust "MESH EXISTS.")" -eq 1 ] || fail "adjust: S1 not meshed after MESH ADJUST"
[ -n "$(rows adjust "ELEMENTS   TOTAL")" ] || fail "adjust: no elements"
run version2 T3 'SET MESH VERSION 2 END END\n'"$UNEVEN"'MESH ADJUST S1 END\n'"$STATUS"'CHECK MESH-TOPOLOGY S1\nEXIT\n'
[ -z "$(rows version2 "ELEMENTS   TOTAL")" ] || fail "version2: elements made"
[ "$(count version2 "ALL SELECTED GEOMETRY CAN BE MESHED")" -eq 1 ] || fail "version2: counts not adjusted"
true

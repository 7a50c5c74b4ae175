# CHECK MESH-TOPOLOGY before and after meshing: a 10 x 10 square S1 would get
# 121 nodes and 100 four-node shells (341 nodes with eight-node shells); the
# 10 x 10 x 5 box body of SOLID-8NODES 726 nodes and 500 solids; a square
# whose only mesh corner is Q1, with one element on each of its four lines,
# cannot be meshed; once S1 is meshed the check finds the mesh. The check
# changes nothing: checking twice gives the same counts and MESH ALL then
# makes what the check promised. A box whose top has 2 elements a side and
# whose bottom has 4 is refused by the body test, and the check does not
# then say that all can be meshed.
. "$E2E_HELPERS/line_mode_model.bash"

run shell4 T1 "$(square_model SHELL-4NODES)"'CHECK MESH-TOPOLOGY S1\nCHECK MESH-TOPOLOGY S1\nMESH ALL\n'"$STATUS"'CHECK MESH-TOPOLOGY S1\nEXIT\n'
[ "$(count shell4 "CHECK MESH SURFACE S1")" -eq 3 ] || fail "shell4: surface not checked three times"
[ "$(count shell4 "  121 NODES")" -eq 2 ] || fail "shell4: node count not 121 twice"
[ "$(count shell4 "  100 BASIC ELEMENTS")" -eq 2 ] || fail "shell4: element count not 100 twice"
[ "$(count shell4 "ALL SELECTED GEOMETRY CAN BE MESHED")" -eq 3 ] || fail "shell4: not every check passed"
[ "$(count shell4 "MESH EXISTS.")" -eq 1 ] || fail "shell4: the mesh was not found"
[ "$(rows shell4 "NODES      TOTAL")" = "121 " ] || fail "shell4: node totals $(rows shell4 "NODES      TOTAL")"
[ "$(rows shell4 "ELEMENTS   TOTAL")" = "100 " ] || fail "shell4: element totals $(rows shell4 "ELEMENTS   TOTAL")"

run shell8 T2 "$(square_model SHELL-8NODES)"'CHECK MESH-TOPOLOGY S1\nEXIT\n'
[ "$(count shell8 "  341 NODES")" -eq 1 ] || fail "shell8: node count not 341"
[ "$(count shell8 "  100 BASIC ELEMENTS")" -eq 1 ] || fail "shell8: element count not 100"

BOX='SET DEFAULT NUMBEROF-ELEMENTS 10 END END\n'
BOX+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 0 0 5 P6 10 0 5 P7 10 10 5 P8 0 10 5 END END\n'
BOX+='DEFINE SURFACE BOT P1 P2 P3 P4 END\nEND\nEND\nDEFINE SURFACE TOP P5 P6 P7 P8 END\nEND\nEND\n'
BOX+='SET DEFAULT NUMBEROF-ELEMENTS 5 END END\n'
BOX+='DEFINE SURFACE S3 P1 P2 P6 P5 END\nEND\nEND\nDEFINE SURFACE S4 P2 P3 P7 P6 END\nEND\nEND\n'
BOX+='DEFINE SURFACE S5 P3 P4 P8 P7 END\nEND\nEND\nDEFINE SURFACE S6 P4 P1 P5 P8 END\nEND\nEND\n'
BOX+='SET DEFAULT ELEMENT-TYPE BODY SOLID-8NODES END END\nDEFINE BODY BX TOP BOT S3 S4 S5 S6\nEND\nEND\n'
run box T3 "$BOX"'CHECK MESH-TOPOLOGY BX\nCHECK MESH-TOPOLOGY ( BX BOT )\nMESH ALL\n'"$STATUS"'EXIT\n'
[ "$(count box "PROCESSING BODY BX")" -eq 2 ] || fail "box: body not processed twice"
[ "$(count box "   726 NODES")" -eq 2 ] || fail "box: solid node count not 726 twice"
[ "$(count box "   500 BASIC SOLID ELEMENTS")" -eq 2 ] || fail "box: solid count not 500 twice"
[ "$(count box "CHECK MESH BODY SURFACE BOT")" -eq 2 ] || fail "box: bottom face not checked with the body"
[ "$(count box "CHECK MESH SURFACE BOT")" -eq 0 ] || fail "box: a face without type checked on its own"
[ "$(count box "ALL SELECTED GEOMETRY CAN BE MESHED")" -eq 2 ] || fail "box: not every check passed"
[ "$(rows box "NODES      TOTAL")" = "726 " ] || fail "box: node totals $(rows box "NODES      TOTAL")"

ONE='SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\nSET DEFAULT NUMBEROF-ELEMENTS 1 END END\n'
ONE+='DEFINE POINT Q1 0 0 0 Q2 1 0 0 Q3 1 1 0 Q4 0 1 0 END END\n'
ONE+='DEFINE SURFACE Q Q1 NOT-MESH-CORNERS Q2 Q3 Q4 END\nEND\nEND\n'
run few T4 "$ONE"'CHECK MESH-TOPOLOGY Q\nEXIT\n'
[ "$(count few "TOO FEW ELEMENTS")" -ge 1 ] || fail "few: no TOO FEW ELEMENTS"
[ "$(count few "ALL SELECTED GEOMETRY CAN BE MESHED")" -eq 0 ] || fail "few: reported as meshable"

UNEVEN='SET DEFAULT NUMBEROF-ELEMENTS 4 END END\n'
UNEVEN+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 0 0 5 P6 10 0 5 P7 10 10 5 P8 0 10 5 END END\n'
UNEVEN+='DEFINE SURFACE BOT P1 P2 P3 P4 END\nEND\nEND\nSET DEFAULT NUMBEROF-ELEMENTS 2 END END\n'
UNEVEN+='DEFINE SURFACE TOP P5 P6 P7 P8 END\nS3 P1 P2 P6 P5 END\nS4 P2 P3 P7 P6 END\n'
UNEVEN+='S5 P3 P4 P8 P7 END\nS6 P4 P1 P5 P8 END\nEND\nEND\n'
UNEVEN+='SET DEFAULT ELEMENT-TYPE BODY SOLID-8NODES END END\nDEFINE BODY BX TOP BOT S3 S4 S5 S6\nEND\nEND\n'
run uneven T5 "$UNEVEN"'CHECK MESH-TOPOLOGY BX\nEXIT\n'
[ "$(count uneven "PROCESSING BODY BX")" -eq 1 ] || fail "uneven: body not processed"
[ "$(count uneven "NOT SAME NUMBER OF ELEMENTS ON BOUNDARY")" -eq 1 ] || fail "uneven: top and bottom not compared"
[ "$(count uneven "NOT ABLE TO CREATE SOLID MESH.")" -eq 1 ] || fail "uneven: body not refused"
[ "$(count uneven "ALL SELECTED GEOMETRY CAN BE MESHED")" -eq 0 ] || fail "uneven: a refused body reported as meshable"
true

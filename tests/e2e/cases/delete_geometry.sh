# DELETE GEOMETRY deletes only what nothing uses and what has no mesh. On a
# meshed square S1 the corner P1 is used by its lines and S1 itself still has
# its mesh: both stay. The bottom of a box body stays while the body uses
# it; the body chosen with its six faces goes with all of them, but a point
# at the end of a remaining line stays; then every line and every point
# goes. The eight lines of a surface are refused: five by name and one count
# of 8.
. "$E2E_HELPERS/line_mode_model.bash"

run meshed T1 "$MESHED_SQUARE"'DELETE GEOMETRY P1\nEND\nDELETE GEOMETRY S1\nEND\n'"$STATUS"'EXIT\n'
[ "$(count meshed "THE GEOMETRY POINT     : P1")" -eq 1 ] || fail "meshed: P1 not named"
[ "$(count meshed "CANNOT BE DELETED. IT IS USED")" -eq 1 ] || fail "meshed: P1 not refused as used"
[ "$(count meshed "THE GEOMETRY SURFACE   : S1")" -eq 1 ] || fail "meshed: S1 not named"
[ "$(count meshed "HAS MESH. DELETE MESH FIRST")" -eq 1 ] || fail "meshed: S1 not refused for its mesh"
[ "$(rows meshed "ELEMENTS   TOTAL")" = "100 " ] || fail "meshed: element totals $(rows meshed "ELEMENTS   TOTAL")"

BOX='SET DEFAULT NUMBEROF-ELEMENTS 2 END END\n'
BOX+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 0 0 5 P6 10 0 5 P7 10 10 5 P8 0 10 5 P9 20 0 0 END END\n'
BOX+='DEFINE SURFACE BOT P1 P2 P3 P4 END\nTOP P5 P6 P7 P8 END\nS3 P1 P2 P6 P5 END\nS4 P2 P3 P7 P6 END\n'
BOX+='S5 P3 P4 P8 P7 END\nS6 P4 P1 P5 P8 END\nEND\nEND\n'
BOX+='DEFINE BODY BX TOP BOT S3 S4 S5 S6\nEND\nEND\nDEFINE LINE LX P2 P9 2 END END\n'
run box T2 "$BOX"'DELETE GEOMETRY BOT\nGEOMETRY ( BX BOT TOP S3 S4 S5 S6 )\nGEOMETRY ( P2 P9 )\nEND\n'"$STATUS"'DELETE GEOMETRY ALL-LINES-INCLUDED\nGEOMETRY ALL-POINTS-INCLUDED\nEND\n'"$STATUS"'EXIT\n'
[ "$(count box "THE GEOMETRY SURFACE   : BOT")" -eq 1 ] || fail "box: BOT alone not refused"
[ "$(count box "CANNOT BE DELETED. IT IS USED")" -eq 3 ] || fail "box: not BOT, P2 and P9 refused"
[ "$(count box "THE GEOMETRY LINE")" -eq 0 ] || fail "box: a line refused"
[ "$(rows box "GEOMETRIES TOTAL")" = "22 " ] || fail "box: geometry totals $(rows box "GEOMETRIES TOTAL")"
[ "$(rows box "           SURFACE")" = "" ] || fail "box: surfaces left"
[ "$(rows box "           LINE")" = "13 " ] || fail "box: lines $(rows box "           LINE")"

EIGHT='SET DEFAULT NUMBEROF-ELEMENTS 2 END END\n'
EIGHT+='DEFINE POINT A1 0 0 0 A2 1 0 0 A3 2 0 0 A4 3 0 0 A5 3 1 0 A6 2 1 0 A7 1 1 0 A8 0 1 0 END END\n'
EIGHT+='DEFINE SURFACE SS A1 A2 A3 A4 A5 A6 A7 A8 END\nEND\nEND\n'
run eight T3 "$EIGHT"'DELETE GEOMETRY ALL-LINES-INCLUDED\nEND\nEXIT\n'
[ "$(count eight "THE GEOMETRY LINE")" -eq 5 ] || fail "eight: not five lines named"
[ "$(count eight "    8 LINES COULD NOT BE DELETED")" -eq 1 ] || fail "eight: no count of 8"
true

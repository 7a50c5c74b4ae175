# MESH ALL with nothing it could mesh says so and why, once for each MESH:
# on an empty model and on points only there is no line, surface, body or
# spring/damper; on a line without an element type it names the missing
# element type and how to give one. Given one, MESH ALL meshes the line and
# says nothing of the kind.
printf '%s\n' 'MESH ALL' 'DEFINE POINT P1 0 0 0 P2 1 0 0 END END' 'MESH ALL' 'DEFINE LINE L1 P1 P2 4 END END' \
    'MESH ALL' 'SET ELEMENT-TYPE LINE L1 BEAM-2NODES END END' 'MESH ALL' 'EXIT' >nothing.JNL
vantel /INTERFACE=LINE /STATUS=NEW /NAME=T1 /COMMAND-FILE=nothing /FORCED-EXIT
expect_status 0
[ "$(grep -c "NOTHING TO MESH: THERE IS NO LINE, SURFACE, BODY OR SPRING/DAMPER." "$SCRATCH/stdout")" = 2 ] ||
    fail "not one message for the empty model and one for the points"
[ "$(grep -c "NOTHING TO MESH: NO LINE HAS AN ELEMENT TYPE." "$SCRATCH/stdout")" = 1 ] ||
    fail "no message for the line without an element type"
grep -q "GIVE ONE WITH SET ELEMENT-TYPE LINE" "$SCRATCH/stdout" || fail "no word of how to give an element type"
printf 'PRINT STATUS\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/status" 2>&1
grep -Eq '^ELEMENTS +TOTAL +4$' "$SCRATCH/status" || fail "the line with an element type was not meshed"
true

# MESH ALL of the generated 3D pin of the shipped connector (two threads,
# the end tube X) with twenty-node bodies: the tooth profile surfaces (slot
# 41) have mesh corners whose angles exceed the largest mesh-corner angle,
# so they cannot be meshed; each is named with its reason, and each body
# that failed on one names it ("SURFACE PP24102 OF BODY PB26102 COULD NOT
# BE MESHED."), 18 of them, the count MESH reports. With SET MESH-PARAMETERS
# MAX-MESH-CORNER-ANGLE 180, as the warning advises, all 42 bodies are meshed.
ROOT=$(cd "$CASE_DIR/../../.." && pwd)
pin() {
    echo "SET DEFAULT ELEMENT-TYPE BODY SOLID-20NODES END END"
    awk '/^% The box/{exit} {print}' "$ROOT/examples/threaded_connector.jnl"
    printf '%b' "$1"
    echo "MESH ALL"
}
pin '' >pin.jnl
vantel -L /STATUS=NEW /NAME=P /COMMAND-FILE=pin.jnl /FORCED-EXIT
expect_status 0
mv "$SCRATCH/stdout" "$SCRATCH/pin"
grep -q "MESH NOT CREATED FOR   18 GEOMETRIES." "$SCRATCH/pin" || fail "pin: not 18 bodies reported unmeshed"
[ "$(grep -c "^      SURFACE PP[12]41[0-9][0-9] OF BODY PB[12]61[0-9][0-9] COULD NOT BE MESHED.$" "$SCRATCH/pin")" -eq 18 ] ||
    fail "pin: the failed bodies do not name their surfaces"
failed_bodies=$(grep -c "Mesh on PB[0-9]* failed" "$SCRATCH/pin")
[ "$failed_bodies" -eq 18 ] || fail "pin: $failed_bodies bodies failed"
[ "$(grep -c "Mesh on PP[0-9]* failed" "$SCRATCH/pin")" -eq 18 ] || fail "pin: the surfaces are not named"
[ "$(grep -c "TOO MANY ELEMENTS ON ONE SIDE." "$SCRATCH/pin")" -eq 18 ] || fail "pin: the surfaces' reason is not given"
rm -f P.MOD P.JNL
pin 'SET MESH-PARAMETERS MAX-MESH-CORNER-ANGLE 180 END END\n' >pin.jnl
vantel -L /STATUS=NEW /NAME=P /COMMAND-FILE=pin.jnl /FORCED-EXIT
expect_status 0
[ "$(grep -c "Mesh on [A-Z0-9]* created" "$SCRATCH/stdout")" -eq 42 ] || fail "wide corners: not all 42 bodies meshed"
grep -q "failed" "$SCRATCH/stdout" && fail "wide corners: a mesh failed"
true

# DELETE CONNECTOR of the 3D connector of the shipped example (thread, pin
# with the end tube X, box) with a crack on the pin's threaded surface: the
# box, which carries no crack, goes; PIN and ALL are refused while the crack
# lies on the pin ("THE PIN CARRIES THE CRACK OF SUPERELEMENT 1") and leave
# every item; once DELETE CRACK has removed the crack, ALL removes the rest.
# The tube's items, named with its letter X like automatic names, are
# deleted once, with the body that uses them.
ROOT=$(cd "$CASE_DIR/../../.." && pwd)
sed -e '/^PRINT ALL/,$d' "$ROOT/examples/threaded_connector.jnl" >connector.jnl
cat >>connector.jnl <<'JNL'
CREATE CRACK 1 CONNECTOR-CRACK
SURFACE PIN
CRACK-OPENING 60 0 40 60 0 40.5 END
CRACK-FRONT HALF-ELLIPTICAL 0.2
END
END
JNL
vantel -L /STATUS=NEW /NAME=C /COMMAND-FILE=connector.jnl /FORCED-EXIT
expect_status 0
on_model() {
    local out=$1
    shift
    # shellcheck disable=SC2059
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=C >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    grep -q "SYSTEM ERROR" "$SCRATCH/$out" && fail "$out: a system error"
}
on_model carried 'DELETE CONNECTOR\n3D-MODEL\nBOX\nPIN\nEND\nEND\nDELETE CONNECTOR\n3D-MODEL\nALL\nEND\nPRINT ALL\nEND\nEXIT\n'
[ "$(grep -c "THE PIN CARRIES THE CRACK OF SUPERELEMENT      1" "$SCRATCH/carried")" -eq 2 ] ||
    fail "PIN and ALL not refused under the crack"
expect_file C.LIS
grep -q "^ PP10103 " C.LIS || fail "C.LIS: the pin's points went under the crack"
grep -q "^ XB001 " C.LIS || fail "C.LIS: the tube's body went under the crack"
grep -q "^ BP10103 " C.LIS && fail "C.LIS: the box's points are left"
on_model gone 'DELETE CRACK\n1\n3D-MODEL\nEND\nDELETE CONNECTOR\n3D-MODEL\nALL\nEND\nPRINT STATUS\nEND\nEXIT\n'
grep -q "CARRIES THE CRACK" "$SCRATCH/gone" && fail "gone: refused without a crack"
grep -q "^GEOMETRIES TOTAL  *11$" "$SCRATCH/gone" || fail "the connector's geometry is not all gone: $(grep "GEOMETRIES TOTAL" "$SCRATCH/gone")"
true

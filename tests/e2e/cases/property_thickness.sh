# PROPERTY THICKNESS from line mode: a thickness of 5.0 given to two surfaces
# at once is kept in the model file as a constant for both, as the property
# listing of a later run shows.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T7 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}

run define NEW 'DEFINE POINT P1 0 0 0\nP2 10 0 0\nP3 10 10 0\nP4 0 10 0\nP5 20 0 0\nP6 20 10 0\nEND\nEND\nDEFINE SURFACE S1 P1 P2 P3 P4 END\nS2 P2 P5 P6 P3 END\nEND\nEND\nPROPERTY THICKNESS ( S1 S2 ) 5.0\nEND\nEND\nEXIT\n'
grep -q "^PROPERTY THICKNESS ( S1 S2 ) 5\.0$" T7.JNL || fail "journal line of the thickness"

run listed OLD 'PRINT SURFACE *\nPROPERTY END\nEND\nEND\nEXIT\n'
for s in S1 S2; do
    grep -qE "^$s +5\.00000E\+00$" "$SCRATCH/listed" || fail "surface $s without the constant thickness 5.0"
done
true

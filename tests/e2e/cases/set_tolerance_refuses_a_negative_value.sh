# SET TOLERANCE refuses a negative coordinate tolerance and asks again; the
# value then given holds, so two points at one place are one point. A
# negative snap tolerance is refused the same way.
printf '%s\n' 'SET TOLERANCE COORDINATES -1' '0.001' 'END' 'END' \
    'SET TOLERANCE SNAP -2' '1' 'END' 'END' \
    'DEFINE POINT P1 1 0 0 P2 1 0 0 END END' 'PRINT POINT * GEOMETRY END END END' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
[ "$(grep -c "A TOLERANCE MAY NOT BE NEGATIVE" "$SCRATCH/out")" = 2 ] || fail "not two refusals"
grep -q "THIS POINT ALREADY DEFINED AS P1" "$SCRATCH/out" || fail "P2 was made beside P1"
grep -q "^P2 " "$SCRATCH/out" && fail "P2 is in the model"
grep -q "^SET TOLERANCE COORDINATES 1.0*E-03" T.JNL || grep -q "^SET TOLERANCE COORDINATES 0.001" T.JNL ||
    fail "the journal does not hold the tolerance taken: $(grep TOLERANCE T.JNL)"
true

# SET GRAPHICS SCALE 0 is refused ("SCALE MUST BE GREATER THAN ZERO") and
# the scale is asked for again: the next answer, 0.5, is taken as the scale
# (not as an alternative of the SET GRAPHICS menu), and the command ends
# with the menu's END.
printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 10 0 0 END END' 'SET GRAPHICS SCALE 0' '0.5' 'END' 'END' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q 'SCALE MUST BE GREATER THAN ZERO' "$SCRATCH/out" || fail "the scale 0 is not refused"
grep -q 'Set Graphic Scale? /[^/]*/ 0.5$' "$SCRATCH/out" || fail "the scale is not asked again: $(cat "$SCRATCH/out")"
grep -q 'ILLEGAL ALTERNATIVE' "$SCRATCH/out" && fail "the answer 0.5 went to the SET GRAPHICS menu"
true

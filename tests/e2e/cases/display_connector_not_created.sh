# DISPLAY CONNECTOR in line mode on a model without connectors: ALL reports
# "CONNECTOR IS NOT CREATED" and THREAD "THREAD IS NOT DEFINED"; the command
# ends and the run goes on.
unset DISPLAY
printf '%s\n' 'DISPLAY CONNECTOR 3D-MODEL ALL' 'DISPLAY CONNECTOR 3D-MODEL THREAD' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -qF "CONNECTOR IS NOT CREATED" "$SCRATCH/out" || fail "ALL: no \"CONNECTOR IS NOT CREATED\""
grep -qF "THREAD IS NOT DEFINED" "$SCRATCH/out" || fail "THREAD: no \"THREAD IS NOT DEFINED\""
grep -q "NOT YET IMPLEMENTED" "$SCRATCH/out" && fail "DISPLAY CONNECTOR is still refused"
true

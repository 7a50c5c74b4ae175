# HELP SUPPORT prints the support text and the program's identification,
# and no report of a failed call.
printf 'HELP SUPPORT\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T >"$SCRATCH/help" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q "For ORBIK support, contact your local ORBIK" "$SCRATCH/help" || fail "no support text"
grep -q "Program          :  VANTEL 7.1-07" "$SCRATCH/help" || fail "no program identification"
grep -q "Cannot execute callback routine" "$SCRATCH/help" VANTEL.MLG && fail "HELP SUPPORT reported as a failed call"
true

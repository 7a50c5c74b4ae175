# A run killed while the model is open is reported at the next open: closed
# irregularly, no emergency save, not saved at all once.
printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=K >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
hold_run K.JNL 2 -L /NAME=K
kill_held_run
printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /NAME=K >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q "MODEL FILE CLOSED IRREGULARLY" VANTEL.MLG || fail "no report of the irregular close"
grep -q "SAVED BY WINDUP       0 TIMES" VANTEL.MLG || fail "no count of emergency saves"
grep -q "NOT SAVED AT ALL      1 TIMES" VANTEL.MLG || fail "no count of unsaved runs"

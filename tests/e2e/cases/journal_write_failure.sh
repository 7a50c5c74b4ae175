# A journal that cannot be written (a disk that is full) is reported with the
# error text at once; the run goes on, closes the model and ends with status 1.
printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=K >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
rm K.JNL
ln -s /dev/full K.JNL
printf 'SET END\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=K >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
status=$?
expect_status 1
grep -q "FAILED TO WRITE ON LOG FILE" VANTEL.MLG || fail "the failed journal write is not reported"
grep -q "NO SPACE LEFT ON DEVICE" VANTEL.MLG || fail "no error text after the report"
[ "$(grep -c "FAILED TO WRITE ON LOG FILE" VANTEL.MLG)" -eq 1 ] || fail "the failure is reported more than once"
rm K.JNL
printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=K >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
grep -q "CLOSED IRREGULARLY" VANTEL.MLG && fail "the model was not closed in order"
true

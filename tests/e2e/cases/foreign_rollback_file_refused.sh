# A rollback side file beside the model that is not its own (here: a page of
# zeros in its place) refuses the open before anything is written: a message
# naming the side file, status 1, the model and the side file as they were.
printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
head -c 65552 /dev/zero >T1.MOD-rollback
cp T1.MOD "$SCRATCH/T1.MOD"
cp T1.MOD-rollback "$SCRATCH/T1.MOD-rollback"
"$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 </dev/null >"$SCRATCH/refused" 2>>"$SCRATCH/stderr"
status=$?
expect_status 1
grep -q "ROLLBACK FILE .*T1.MOD-rollback" "$SCRATCH/refused" VANTEL.MLG || fail "no message naming the side file"
expect_same T1.MOD "$SCRATCH/T1.MOD"
expect_same T1.MOD-rollback "$SCRATCH/T1.MOD-rollback"

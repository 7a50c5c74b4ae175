# A run killed while the model is open is reported at the next open: closed
# irregularly, no emergency save, not saved at all once.
printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=K >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
mkfifo "$SCRATCH/input"
"$VANTEL_PROGRAM" -L /NAME=K <"$SCRATCH/input" >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr" &
victim=$!
exec 3>"$SCRATCH/input"
# The model is open once the journal holds the second opening stamp.
for _ in $(seq 1 100); do
    [ "$(grep -c '^%% OPENED DATE:' K.JNL 2>/dev/null)" = 2 ] && break
    sleep 0.1
done
sleep 0.3
kill -KILL "$victim"
wait "$victim" 2>/dev/null
exec 3>&-
printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /NAME=K >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q "MODEL FILE CLOSED IRREGULARLY" VANTEL.MLG || fail "no report of the irregular close"
grep -q "SAVED BY WINDUP       0 TIMES" VANTEL.MLG || fail "no count of emergency saves"
grep -q "NOT SAVED AT ALL      1 TIMES" VANTEL.MLG || fail "no count of unsaved runs"

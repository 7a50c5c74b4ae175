# While one run holds a model, a second run on it is refused before it writes
# anything, with its own message and status 1; the first run ends normally,
# its journal whole, and the next open finds the model closed in order.
printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=X >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
hold_run X.JNL 2 -L /STATUS=OLD /NAME=X
cp X.JNL "$SCRATCH/X.JNL"
cp X.MOD "$SCRATCH/X.MOD"
"$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=X </dev/null >"$SCRATCH/second" 2>>"$SCRATCH/stderr"
status=$?
expect_status 1
grep -q "MODEL FILE IS IN USE BY ANOTHER RUN: X.MOD" "$SCRATCH/second" VANTEL.MLG || fail "no in-use message"
expect_same X.JNL "$SCRATCH/X.JNL"
expect_same X.MOD "$SCRATCH/X.MOD"
printf 'SET END\nEXIT\n' >&3
release_run
expect_status 0
grep -q '^SET END' X.JNL || fail "the first run's command is not in the journal"
[ "$(grep -c '^%% CLOSED DATE:' X.JNL)" -eq 2 ] || fail "the first run's journal was not closed"
printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=X >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
grep -q "CLOSED IRREGULARLY" VANTEL.MLG && fail "the model is reported as closed irregularly"

# A lock left by a killed run does not block the next open.
hold_run X.JNL 4 -L /STATUS=OLD /NAME=X
kill_held_run
printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=X >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q "IN USE" VANTEL.MLG && fail "a killed run's lock blocked the next open"
grep -q "NOT SAVED AT ALL      1 TIMES" VANTEL.MLG || fail "the killed run is not reported"

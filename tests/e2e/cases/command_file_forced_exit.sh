# /COMMAND-FILE=run /FORCED-EXIT runs run.JNL and ends the program after it.
printf 'SET END\n' >run.JNL
vantel -L /STATUS=NEW /NAME=R /COMMAND-FILE=run /FORCED-EXIT
expect_status 0
grep -q "PROGRAM EXIT REQUESTED FROM COMMAND LINE" VANTEL.MLG "$SCRATCH/stdout" || fail "no forced-exit line"
grep -q "^SET END" R.JNL || fail "the command of run.JNL is not in the journal"
grep -q "CLOSED DATE" R.JNL || fail "the journal was not closed"

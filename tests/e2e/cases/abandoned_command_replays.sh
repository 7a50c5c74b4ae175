# A command abandoned after its answers were refused is journalled as a
# comment line, so a replay of the journal runs every command after it. A
# run told to exit after its command file ends with status 1 when that file
# could not be opened or was left before its end, yet closes the model.
printf 'SET END\nSET X\nY\nZ\nSET END\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=A >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
sed -n '8,10p' A.JNL >"$SCRATCH/commands"
printf 'SET END\n %% SET Z\nSET END\n' >"$SCRATCH/expected"
expect_same "$SCRATCH/commands" "$SCRATCH/expected"

cp A.JNL replay.JNL
vantel -L /STATUS=NEW /NAME=B /COMMAND-FILE=replay /FORCED-EXIT
expect_status 0
sed -n '8,10p' B.JNL >"$SCRATCH/replayed"
expect_same "$SCRATCH/replayed" "$SCRATCH/expected"
grep -q "END OF COMMAND INPUT FILE" VANTEL.MLG || fail "the replay did not reach the end of the file"

# A refused answer in a command file leaves the file: status 1.
printf 'SET X\nSET END\n' >bad.JNL
vantel -L /STATUS=NEW /NAME=C /COMMAND-FILE=bad /FORCED-EXIT
expect_status 1
grep -q '^%% CLOSED DATE:' C.JNL || fail "the model was not closed in order after the abandoned file"

# A command file that cannot be opened: status 1, the model still closed.
vantel -L /STATUS=NEW /NAME=D /COMMAND-FILE=none /FORCED-EXIT
expect_status 1
grep -q "COMMAND INPUT FILE NOT FOUND: none.JNL" VANTEL.MLG || fail "no message for the missing command file"
grep -q '^%% CLOSED DATE:' D.JNL || fail "the model was not closed in order after the missing file"

# A command that journals each pass (DEFINE POINT) abandoned after its first
# pass: the pass stays, and an abort line ends the command in the journal, so
# the replay does not take the next command as its answers.
printf 'DEFINE POINT A 0 0 0\nB X\nY\nZ\nDEFINE POINT Q 7 7 7 END END\nPRINT STATUS END\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=E >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
grep -qx '\.\.' E.JNL || fail "no abort line after the abandoned pass"
cp E.JNL replayE.JNL
vantel -L /STATUS=NEW /NAME=F /COMMAND-FILE=replayE /FORCED-EXIT
expect_status 0
grep -q '^DEFINE POINT Q' F.JNL || fail "the replay lost the command after the abandoned one"

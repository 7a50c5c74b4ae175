# A /STATUS=NEW run that fails before any command ran (its command file is
# missing) removes the model file it made, so the corrected rerun makes the
# model without anything deleted by hand; the journal of an earlier model
# of that name is kept. A run whose commands began keeps its model.
printf 'DEFINE POINT P1 1 2 3 END END\n' >steps.JNL
vantel -L /STATUS=NEW /NAME=M /COMMAND-FILE=steps /FORCED-EXIT
expect_status 0
cp M.JNL "$SCRATCH/first.JNL"
rm M.MOD

vantel -L /STATUS=NEW /NAME=M /COMMAND-FILE=stesp /FORCED-EXIT
expect_status 1
grep -q "COMMAND INPUT FILE NOT FOUND: stesp.JNL" VANTEL.MLG || fail "no message for the missing file"
grep -q "THE NEW MODEL FILE M.MOD IS REMOVED" VANTEL.MLG || fail "no message for the removed model"
expect_no_file M.MOD

# The rerun reads the journal of the first run, moved aside as M.JNL.bak.
vantel -L /STATUS=NEW /NAME=M /COMMAND-FILE=M /FORCED-EXIT
expect_status 0
expect_file M.MOD
grep -q "^DEFINE POINT P1 1" M.JNL || fail "the rerun did not rebuild the model from the first journal"

# Commands began, then the file was left: the model stays.
printf 'DEFINE POINT P1 1 2 3 END END\nSET X\n' >bad.JNL
vantel -L /STATUS=NEW /NAME=K /COMMAND-FILE=bad /FORCED-EXIT
expect_status 1
expect_file K.MOD

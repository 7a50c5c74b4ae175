# /STATUS=OLD of a model that does not exist: message -404 with the file
# name, no command run, no journal, exit status 1.
vantel -L /STATUS=OLD /NAME=NOPE
expect_status 1
grep -q "ERROR WHEN OPENING MODEL" VANTEL.MLG || fail "no message -404"
grep -q "FILNAM = NOPE.MOD" VANTEL.MLG || fail "no file name in message -404"
expect_no_file NOPE.JNL
expect_no_file NOPE.MOD

# /STATUS=NEW never replaces an existing model: the open is refused with the
# file name and the run ends with status 1, the model file unchanged.
vantel -L /STATUS=NEW /NAME=M
expect_status 0
cp M.MOD "$SCRATCH/M.MOD"
vantel -L /STATUS=NEW /NAME=M
expect_status 1
grep -q "FILNAM = M.MOD" VANTEL.MLG || fail "no message -404 for the existing model"
expect_same M.MOD "$SCRATCH/M.MOD"
expect_no_file M.MOD.bak

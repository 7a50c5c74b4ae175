# With no arguments but -L /FORCED-EXIT, the run asks for the old model
# VANTEL: in an empty directory it is not there, so the run ends with status
# 1, yet the run log was opened first and begins with the banner page.
vantel -L /FORCED-EXIT
expect_status 1
expect_begins VANTEL.MLG forced_exit_banner.mlg
grep -q "FILNAM = VANTEL.MOD" VANTEL.MLG || fail "no model file name in the open error"
expect_no_file VANTEL.MOD
expect_no_file VANTEL.JNL

# A second run in the same directory keeps the first run's log as
# VANTEL.MLG.bak and writes a new log that again begins with the banner page.
vantel -L /FORCED-EXIT /STATUS=NEW
expect_status 0
cp VANTEL.MLG "$SCRATCH/first.MLG"
vantel -L /FORCED-EXIT
expect_status 0
expect_same VANTEL.MLG.bak "$SCRATCH/first.MLG"
expect_begins VANTEL.MLG forced_exit_banner.mlg

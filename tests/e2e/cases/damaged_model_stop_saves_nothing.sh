# A model file cut short stops the run with a system error when the missing
# page is read ("36:ATTEMPT TO ACCESS NON-EXISTENT RECORD"). The stop closes
# the files without saving what it could not read ("MODEL FILE NOT SAVED"),
# and never crashes in the attempt; the next open counts the run as not saved
# (no emergency save) and meets the same damage the same way.
{ echo "DEFINE POINT"; for k in $(seq 1 3000); do echo "P$k $k 0 0"; done; echo "END END"; } >make.JNL
vantel -L /STATUS=NEW /NAME=D /COMMAND-FILE=make /FORCED-EXIT
expect_status 0
truncate -s -131072 D.MOD
printf 'DEFINE POINT Q1 5 5 5 END END\n' >probe.JNL
for run in first second; do
    "$VANTEL_PROGRAM" -L /NAME=D /COMMAND-FILE=probe /FORCED-EXIT </dev/null >"$SCRATCH/$run" 2>&1
    status=$?
    expect_status 1
    grep -q "SYSTEM ERROR IN ROUTINE: GFIREC" "$SCRATCH/$run" || fail "$run: no system error on the missing page"
    grep -q "ATTEMPT TO ACCESS NON-EXISTENT RECORD" "$SCRATCH/$run" || fail "$run: not the missing record"
    grep -qi "runtime error\|sanitizer\|segmentation" "$SCRATCH/$run" && fail "$run: the stop crashed"
    grep -q "MODEL FILE NOT SAVED; IT KEEPS ITS LAST SAVE" VANTEL.MLG || fail "$run: no report that nothing was saved"
    grep -q "FILES SAVED BY" VANTEL.MLG && fail "$run: an emergency save"
    [ "$(tail -n 2 D.JNL | head -n 1)" = "%% CLOSED DATE: 18-JAN-2011  10:20:30" ] || fail "$run: the journal was not closed"
done
grep -q "SAVED BY WINDUP       0 TIMES" VANTEL.MLG || fail "the stopped run counted as an emergency save"
grep -q "NOT SAVED AT ALL      1 TIMES" VANTEL.MLG || fail "the stopped run not counted as unsaved"

# A journal that cannot be written (a disk that is full) ends the run as a
# full model file does: the message names the journal, the model is as the
# last save left it, status 1. The journal of /dev/full fails at the open,
# before any command; one that fills after some commands ends the run at
# the first command it cannot take, never more than one command after the
# last one journalled.
printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=K >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
rm K.JNL
ln -s /dev/full K.JNL
printf 'DEFINE POINT A1 0 0 0 END END\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=K >"$SCRATCH/full" 2>>"$SCRATCH/stderr"
status=$?
expect_status 1
grep -q "FAILED TO WRITE ON LOG FILE .*K.JNL" VANTEL.MLG || fail "the failed journal write is not reported with its file"
grep -q "NO SPACE LEFT ON DEVICE" VANTEL.MLG || fail "no error text after the report"
grep -q "THE RUN ENDS; THE MODEL IS AS THE LAST SAVE LEFT IT" VANTEL.MLG || fail "no word of the last save"
[ "$(grep -c "FAILED TO WRITE ON LOG FILE" VANTEL.MLG)" -eq 1 ] || fail "the failure is reported more than once"
grep -q "#DEFINE" "$SCRATCH/full" && fail "a command ran without a journal"
rm K.JNL
: >K.JNL
printf 'PRINT STATUS\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=K >"$SCRATCH/reopen" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q "SYSTEM ERROR" "$SCRATCH/reopen" && fail "a system error at the next open"
grep -qE '^ *POINT' "$SCRATCH/reopen" && fail "a point of the run without a journal is in the model"

[ -f "${VANTEL_FULL_DISK_FILES:-}" ] || { fail "no full_disk_files library"; return; }
for k in $(seq 1 40); do echo "DEFINE POINT Q$k 0 0 $k END END"; done >many.jnl
for n in 3 10; do
    rm -f K.*
    printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=K >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
    VANTEL_FULL_AFTER=$n full_disk .JNL "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=K /COMMAND-FILE=many.jnl /FORCED-EXIT \
        </dev/null >"$SCRATCH/filled" 2>&1
    status=$?
    expect_status 1
    grep -q "FAILED TO WRITE ON LOG FILE .*K.JNL" "$SCRATCH/filled" || fail "journal full after $n: not reported"
    ran=$(grep -c '^ #DEFINE POINT' "$SCRATCH/filled")
    journalled=$(grep -c '^DEFINE POINT' K.JNL)
    [ "$ran" -lt 40 ] || fail "journal full after $n: every command ran"
    [ "$ran" -le $((journalled + 1)) ] || fail "journal full after $n: $ran commands ran, $journalled journalled"
done
true

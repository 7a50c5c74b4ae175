# A full disk never costs the model. A new model whose files fill the disk
# while it is made (the hook VANTEL_FULL_AT makes the n-th write and every
# later one fail) is not saved half made: the next open refuses it as never
# completed, or opens it complete; never a system error. A GENERATE that fills
# the disk under a file-size limit stops the run with a message naming the
# model file (no system error), and the model reopens as it was last saved,
# without any of the points made before the disk was full.
for n in 1 2 3 5 8 12 20 30 45; do
    rm -f T1.MOD T1.MOD-rollback T1.JNL T1.JNL.bak
    printf 'EXIT\n' | VANTEL_FULL_AT=$n "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/full" 2>&1
    grep -qi "runtime error\|sanitizer" "$SCRATCH/full" && fail "full at $n: a crash"
    [ -e T1.MOD ] || continue
    "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 </dev/null >"$SCRATCH/old" 2>&1
    status=$?
    grep -q "SYSTEM ERROR" "$SCRATCH/old" && fail "full at $n: a system error at the next open"
    if [ $status != 0 ]; then
        grep -q "MODEL FILE WAS NEVER COMPLETED: T1.MOD" "$SCRATCH/old" || fail "full at $n: refused for another reason"
    fi
done

rm -f T1.*
printf 'DEFINE POINT P1 0 0 0 END END\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
limit=$(( $(stat -c %s T1.MOD) / 1024 + 32 ))
(
    ulimit -f $limit
    printf 'GENERATE POINT G&IJK 1 30 1 1 1 30 1 1 1 30 1 1 CARTESIAN 0 0 0 1 0 0 END 0 1 0 END 0 0 1 END\nEXIT\n' |
        exec "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/generate" 2>&1
)
status=$?
expect_status 1
grep -q "SYSTEM ERROR" "$SCRATCH/generate" && fail "the full disk stopped the run with a system error"
grep -q "NO SPACE LEFT ON DEVICE FOR T1.MOD" "$SCRATCH/generate" || fail "the full disk did not stop the run"
grep -q "THE RUN ENDS; THE MODEL IS AS THE LAST SAVE LEFT IT" "$SCRATCH/generate" || fail "no word of the last save"
grep -q "MODEL FILE NOT SAVED; IT KEEPS ITS LAST SAVE" VANTEL.MLG || fail "no report that nothing was saved"
printf 'PRINT STATUS\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/reopen" 2>&1
status=$?
expect_status 0
grep -q "SYSTEM ERROR" "$SCRATCH/reopen" && fail "a system error at the reopen"
count=$(grep -E '^ *POINT' "$SCRATCH/reopen" | tail -1 | grep -oE '[0-9]+' | head -1)
[ "$count" = 1 ] || fail "$count points after the reopen, expected the one saved"
[ -e T1.MOD-rollback ] && fail "the rollback file is left after the reopen"
true

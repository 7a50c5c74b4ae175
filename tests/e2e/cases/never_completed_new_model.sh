# A /STATUS=NEW run killed at any write, flush or removal of its files (the
# hook VANTEL_KILL_AT) leaves either a model whose first save completed, which
# opens, or one that never completed: OLD then refuses it in one message
# naming the file, with status 1 and nothing appended to the journal, and NEW
# makes the model again over it.
# Every kill point of the first save, then fewer (a run of the whole
# program under the sanitizers takes seconds).
k=0
killed=0
remade=
while :; do
    k=$((k + 1 + k / 6))
    rm -f T1.MOD T1.MOD-rollback T1.JNL T1.JNL.bak
    # (In a subshell, whose report of the kill is not wanted.)
    (printf 'DEFINE POINT P1 1 2 3 END END\nEXIT\n' |
        VANTEL_KILL_AT=$k "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >/dev/null 2>>"$SCRATCH/stderr"; exit $?) 2>/dev/null
    [ $? = 137 ] || break
    killed=$((killed + 1))
    [ -e T1.MOD ] || continue
    cp T1.MOD "$SCRATCH/model"
    [ -e T1.JNL ] && cp T1.JNL "$SCRATCH/journal"
    "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 </dev/null >"$SCRATCH/old" 2>>"$SCRATCH/stderr"
    status=$?
    if [ $status = 0 ]; then
        grep -q "SYSTEM ERROR" "$SCRATCH/old" && fail "kill $k: a system error at the open"
        continue
    fi
    expect_status 1
    grep -q "MODEL FILE WAS NEVER COMPLETED: T1.MOD" "$SCRATCH/old" || fail "kill $k: not refused as never completed"
    grep -q "SYSTEM ERROR\|TOO OLD" "$SCRATCH/old" && fail "kill $k: another refusal"
    expect_same T1.MOD "$SCRATCH/model"
    [ -e "$SCRATCH/journal" ] && expect_same T1.JNL "$SCRATCH/journal"
    rm -f "$SCRATCH/journal"
    # NEW makes the model again over it (shown once).
    [ -n "$remade" ] && continue
    remade=$k
    printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/new" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/reopen" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    [ -e T1.MOD-rollback ] && fail "kill $k: a rollback file left after a clean run"
done
[ "$killed" -ge 10 ] || fail "only $killed kill points in the making of a new model"
[ -n "$remade" ] || fail "no kill left a model that never completed"

# A run killed (kill -9) after six commands and in the middle of a seventh,
# whose first point was read: the next open runs again, from the journal,
# the commands the model's last save lacks, the half command up to where the
# journal ends it (the abort line the open writes), each once and without
# journalling them again. A kill at any write of that open leaves the same
# to the open after it. Each time the model made again from the journal
# with the README's recipe lists as the model the next run left, and that
# model holds every point typed. A journal that is not the one the model
# was last saved with (cut short, emptied, another model's) is said to be
# so and nothing of it is run; the model is its last save and the run goes
# on. A command of them that cannot run again (a point named twice, added
# to the journal by hand) ends the run with status 1 and the model at its
# last save, until that line is made a comment.
. "$E2E_HELPERS/journal_rebuild.bash"

printf 'DEFINE POINT P1 0 0 0 END END\nEXIT\n' >base.jnl
vantel -L /STATUS=NEW /NAME=M /COMMAND-FILE=base.jnl /FORCED-EXIT
expect_status 0

hold_run M.JNL 2 -L /STATUS=OLD /NAME=M
for q in 1 2 3 4 5 6; do printf 'DEFINE POINT Q%s 0 0 %s END END\n' $q $q >&3; done
printf 'DEFINE POINT Q7 0 0 7\n' >&3
for _ in $(seq 1 100); do
    grep -q '^DEFINE POINT Q7' M.JNL && break
    sleep 0.1
done
sleep 0.2
kill_held_run
grep -q '^DEFINE POINT Q7' M.JNL || fail "the half command is not in the journal"
mkdir killed && cp M.MOD M.JNL killed/
[ -e M.MOD-rollback ] && cp M.MOD-rollback killed/

fresh() {
    rm -f M.*
    cp killed/* .
}

# The points the model holds, from a listing: "P1 Q1 ..." sorted.
points_of() { grep -o '^ *[PQZ][0-9]\+ ' "$1" | tr -d ' ' | sort | tr '\n' ' '; }
all_points="P1 Q1 Q2 Q3 Q4 Q5 Q6 Q7 Z1 "

m=0
while :; do
    m=$((m + 1))
    fresh
    (printf 'EXIT\n' | VANTEL_KILL_AT=$m "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M >"$SCRATCH/open.$m" 2>&1
     exit $?) 2>/dev/null
    open_status=$?
    [ "$m" = 1 ] || [ "$open_status" != 0 ] ||
        grep -q "[ #]7 COMMANDS OF THE JOURNAL RUN AGAIN" "$SCRATCH/open.$m" || fail "open $m: no word of the 7 commands run again"
    rm -f M.LIS
    printf 'DEFINE POINT Z1 1 2 3 END END\nPRINT ALL\nEND\nEXIT\n' |
        "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M >"$SCRATCH/next" 2>>"$SCRATCH/stderr" || fail "open $m: the next run failed"
    printed M "$SCRATCH/found"
    [ "$(points_of "$SCRATCH/found")" = "$all_points" ] ||
        fail "open $m: the model holds $(points_of "$SCRATCH/found"), not $all_points"
    [ "$(grep -c '^DEFINE POINT Q' M.JNL)" = 7 ] || fail "open $m: the journal does not hold each command once"
    sum=$(cksum <M.JNL)
    if [ "$sum" != "${last_sum:-}" ]; then
        last_sum=$sum
        rm -f M.MOD M.MOD-rollback
        "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=M /COMMAND-FILE=M /FORCED-EXIT </dev/null \
            >"$SCRATCH/rebuild" 2>>"$SCRATCH/stderr" || fail "open $m: the rebuild failed"
        listing M "$SCRATCH/rebuilt"
    fi
    cmp -s "$SCRATCH/rebuilt" "$SCRATCH/found" || {
        fail "open $m: the rebuilt model differs from the one the runs left"
        diff "$SCRATCH/rebuilt" "$SCRATCH/found" | head -n 10 >&2
        break; }
    [ "$open_status" = 137 ] || break
    [ $m -lt 300 ] || { fail "still killed at write 300"; break; }
done
[ $m -gt 20 ] || fail "only $m writes in the open that runs the commands again"

# A command that cannot run again: each open stops there, status 1, the
# model as last saved; the line made a comment, the open runs the rest.
fresh
printf 'DEFINE POINT Q1 9 9 9 END END\n' >>M.JNL
for attempt in 1 2; do
    rm -f M.LIS
    printf 'PRINT ALL\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M >"$SCRATCH/refused.$attempt" 2>&1
    status=$?
    expect_status 1
    grep -q "NOT ALL THE JOURNAL'S COMMANDS SINCE THE LAST SAVE COULD RUN AGAIN" "$SCRATCH/refused.$attempt" ||
        fail "open $attempt: the stop is not said"
    grep -q "SYSTEM ERROR" "$SCRATCH/refused.$attempt" && fail "open $attempt: a system error"
    grep -q '#PRINT ALL' "$SCRATCH/refused.$attempt" && fail "open $attempt: the run went on"
done
sed -i 's/^DEFINE POINT Q1 9\. 9 9$/% &/; s/^DEFINE POINT Q1 9 9 9 END END$/% &/' M.JNL
rm -f M.LIS
printf 'PRINT ALL\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M >"$SCRATCH/mended" 2>&1
status=$?
expect_status 0
printed M "$SCRATCH/mended.listing"
[ "$(points_of "$SCRATCH/mended.listing")" = "P1 Q1 Q2 Q3 Q4 Q5 Q6 Q7 " ] || fail "the mended journal did not run again"

# A journal that is not the model's own: cut short, emptied, another
# model's. (A missing journal keeps the model from being opened at all.)
for k in $(seq 1 20); do printf 'DEFINE POINT R%s 0 0 %s END END\n' $k $k; done >other.jnl
vantel -L /STATUS=NEW /NAME=OTHER /COMMAND-FILE=other.jnl /FORCED-EXIT
for kind in short empty other; do
    fresh
    case $kind in
        short) head -c 300 killed/M.JNL >M.JNL ;;
        empty) : >M.JNL ;;
        other) cp OTHER.JNL M.JNL ;;
    esac
    cp M.JNL "$SCRATCH/given.JNL"
    rm -f M.LIS
    printf 'PRINT ALL\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M >"$SCRATCH/$kind" 2>&1
    status=$?
    expect_status 0
    grep -q "DOES NOT HOLD WHAT IT HELD AT THE LAST SAVE OF THE MODEL" "$SCRATCH/$kind" || fail "$kind: not said"
    grep -q "NO COMMAND OF IT IS RUN AGAIN" "$SCRATCH/$kind" || fail "$kind: not said that nothing runs"
    grep -q "COMMANDS OF THE JOURNAL RUN AGAIN" "$SCRATCH/$kind" && fail "$kind: commands were run"
    printed M "$SCRATCH/$kind.listing"
    [ "$(points_of "$SCRATCH/$kind.listing")" = "P1 " ] || fail "$kind: not the model as last saved"
    # The journal given is kept: the run only adds to it.
    cmp -s "$SCRATCH/given.JNL" <(head -c "$(wc -c <"$SCRATCH/given.JNL")" M.JNL) || fail "$kind: the journal was changed"
done
true

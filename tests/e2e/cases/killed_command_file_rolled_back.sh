# A run killed with SIGKILL in the middle of a long command file: the next
# run reports the irregular close and opens the model (rolled back to its
# last save) without a system error, runs the killed run's commands again
# from the journal, each once, and says how many: the model is that of an
# uninterrupted run of those commands, and the journal holds them once.
count=20000
for k in $(seq 1 $count); do echo "DEFINE SET S$k END END END"; done >long.JNL
for name in T1 U1; do
    printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=$name >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
done

"$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 /COMMAND-FILE=long /FORCED-EXIT \
    </dev/null >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr" &
held=$!
# The killed run's commands in the journal: each is three lines there.
journaled() { awk '/^%% OPENED DATE/ { runs++ } runs == 2 && !/^%%/' T1.JNL; }
for _ in $(seq 1 600); do
    # Killed once pages have been written between saves (the side file is there).
    [ -e T1.MOD-rollback ] && [ "$(journaled | grep -c '^DEFINE SET')" -ge 300 ] && break
    sleep 0.05
done
[ -e T1.MOD-rollback ] || fail "no page written between saves"
kill -KILL "$held" || fail "the run ended before it was killed"
wait "$held" 2>/dev/null
[ "$(grep -c "CLOSED DATE" T1.JNL)" = 1 ] || fail "the killed run closed its journal"
done_count=$(($(journaled | wc -l) / 3))
[ "$done_count" -ge 300 ] && [ "$done_count" -lt $count ] || fail "$done_count commands done before the kill"

# The next run: irregular close reported, the model opened, no system error.
printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/reopen" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q "MODEL FILE CLOSED IRREGULARLY" VANTEL.MLG || fail "no report of the irregular close"
grep -q "SYSTEM ERROR" VANTEL.MLG "$SCRATCH/reopen" && fail "a system error at the open"
[ -e T1.MOD-rollback ] && fail "the side file is left after the open"
grep -q "[ #]$done_count COMMANDS OF THE JOURNAL RUN AGAIN" "$SCRATCH/reopen" ||
    fail "the reopen does not say that it ran the $done_count commands again"
[ "$(grep -c '^DEFINE SET' T1.JNL)" = "$done_count" ] || fail "the journal does not hold each command once"

# The same commands in one uninterrupted run on U1.
head -n "$done_count" long.JNL >whole.JNL
vantel -L /STATUS=OLD /NAME=U1 /COMMAND-FILE=whole /FORCED-EXIT
expect_status 0

# Both models hold exactly the sets S1..S<done>: a last run deletes them all
# (a command file stops at its first refused command) and then S<done+1>,
# which is refused as not defined.
{ for k in $(seq 1 "$done_count"); do echo "DELETE SET S$k END END"; done
  echo "DELETE SET S$((done_count + 1)) END END"; } >probe.JNL
for name in T1 U1; do
    "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=$name /COMMAND-FILE=probe /FORCED-EXIT \
        </dev/null >"$SCRATCH/probe_$name" 2>>"$SCRATCH/stderr"
    grep -o 'THE NAME S[0-9]* *IS [A-Z]*' "$SCRATCH/probe_$name" >"$SCRATCH/refused_$name"
    echo "THE NAME S$((done_count + 1))" | awk '{ printf "%s %-9s IS NOT\n", $1 " " $2, $3 }' >"$SCRATCH/expected"
    expect_same "$SCRATCH/refused_$name" "$SCRATCH/expected"
done
true

# A run killed (kill -9) by a program it started from its command file keeps
# every command it finished before that: the journal holds them, and the
# screen output (a file here) and the run log show every line read before
# the program started; nothing after it was run.
cat >kill.JNL <<'END_OF_FILE'
DEFINE POINT A 0 0 0 END END
DEFINE POINT B 1 0 0 END END
! kill -KILL $PPID
DEFINE POINT C 2 0 0 END END
END_OF_FILE
"$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=K /COMMAND-FILE=kill /FORCED-EXIT </dev/null >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 137
grep -v '^%%' K.JNL >"$SCRATCH/journaled"
printf 'DEFINE POINT A 0. 0 0\nEND\nEND\nDEFINE POINT B 1. 0 0\nEND\nEND\n' >"$SCRATCH/expected"
expect_same "$SCRATCH/journaled" "$SCRATCH/expected"
for file in "$SCRATCH/out" VANTEL.MLG; do
    grep -q "DEFINE POINT B 1 0 0 END END" "$file" || fail "$file lacks the last line read before the kill"
    grep -q "DEFINE POINT C" "$file" && fail "$file shows a line after the kill"
done
true

# A lost model is made again from its own journal: the run's start moves the
# journal aside and the run reads the moved copy, so the new journal holds
# the same commands again. Doing it twice loses nothing.
printf 'SET END\nSET END\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=X >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
grep -v '^%%' X.JNL >"$SCRATCH/commands"
[ "$(wc -l <"$SCRATCH/commands")" -eq 2 ] || fail "the first run did not journal its two commands"
for round in 1 2; do
    rm X.MOD
    vantel -L /STATUS=NEW /NAME=X /COMMAND-FILE=X /FORCED-EXIT
    expect_status 0
    grep -q "COMMAND INPUT FILE NOT FOUND" VANTEL.MLG && fail "round $round: the journal was not found"
    grep -v '^%%' X.JNL >"$SCRATCH/replayed"
    expect_same "$SCRATCH/replayed" "$SCRATCH/commands"
    grep -v '^%%' X.JNL.bak >"$SCRATCH/kept"
    expect_same "$SCRATCH/kept" "$SCRATCH/commands"
done

# A run that fails before its first command (its model already exists) does
# not replace a backup holding commands with an emptier journal.
rm X.MOD X.JNL
vantel -L /STATUS=NEW /NAME=X /COMMAND-FILE=none /FORCED-EXIT
expect_status 1
rm X.MOD
vantel -L /STATUS=NEW /NAME=X /COMMAND-FILE=X /FORCED-EXIT
expect_status 0
grep -v '^%%' X.JNL >"$SCRATCH/replayed"
expect_same "$SCRATCH/replayed" "$SCRATCH/commands"

# A model file that cannot be written (the file read-only, or its directory,
# where the rollback file is made) is refused at the open before anything is
# written: a message naming the file and the reason, status 1, no rollback
# file, model and journal as they were. The model lies in a directory of its
# own (the run's log stays writable), and the runs are made as an
# unprivileged user, for whom the permissions hold.
mkdir data
printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW '/PREFIX=data\' /NAME=T1 >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
as_user() { "$@"; }
if [ "$(id -u)" = 0 ]; then
    chmod 755 "$SCRATCH"
    chown -R nobody "$RUN_DIR"
    as_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
fi
cp data/T1.MOD "$SCRATCH/model"
cp data/T1.JNL "$SCRATCH/journal"
for what in file directory; do
    if [ $what = file ]; then chmod a-w data/T1.MOD; else chmod u+w data/T1.MOD && chmod a-w data; fi
    as_user "$VANTEL_PROGRAM" -L /STATUS=OLD '/PREFIX=data\' /NAME=T1 </dev/null >"$SCRATCH/$what" 2>>"$SCRATCH/stderr"
    status=$?
    chmod u+w data
    expect_status 1
    grep -q "SYSTEM ERROR" "$SCRATCH/$what" && fail "$what: a system error"
    grep -q "ERROR WHEN OPENING MODEL *FILE" "$SCRATCH/$what" || fail "$what: no refusal"
    grep -q "FILE READ-ONLY OR LOCKED AGAINST WRITING" "$SCRATCH/$what" || fail "$what: no reason given"
    expect_no_file data/T1.MOD-rollback
    expect_same data/T1.MOD "$SCRATCH/model"
    expect_same data/T1.JNL "$SCRATCH/journal"
done
grep -q "FILNAM = data/T1.MOD$" "$SCRATCH/file" || fail "file: the model file not named"
grep -q "FILNAM = data/T1.MOD-rollback" "$SCRATCH/directory" || fail "directory: the rollback file not named"
# Writable again, the model opens.
printf 'EXIT\n' | as_user "$VANTEL_PROGRAM" -L /STATUS=OLD '/PREFIX=data\' /NAME=T1 >"$SCRATCH/open" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0

# A COPY that fills the disk (a file-size limit) ends the run with status 1
# and the model as last saved; the COPY stands in the journal as a comment,
# as a stopped MESH does, so the journal replays (the README's rebuild) to
# the model the next open finds, without the copies.
. "$E2E_HELPERS/journal_rebuild.bash"
printf 'DEFINE POINT P1 0 0 0 END END\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
printf 'COPY P1 C&&&&& TRANSLATION-VECTOR REPEAT 10000 1 0 0\nEXIT\n' >copies.jnl
limit=$(($(stat -c %s T1.MOD) / 1024 + 256))
(
    ulimit -f $limit
    exec "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 /COMMAND-FILE=copies.jnl /FORCED-EXIT </dev/null >"$SCRATCH/copy" 2>&1
)
status=$?
expect_status 1
grep -q "NO SPACE LEFT ON DEVICE FOR T1.MOD" "$SCRATCH/copy" || fail "the full disk did not stop the COPY"
grep -q "COPIED P1" "$SCRATCH/copy" || fail "the disk filled before the COPY made copies"
grep -q '^COPY' T1.JNL && fail "the stopped COPY stands in the journal as done"
grep -q '^ % COPY P1' T1.JNL || fail "the stopped COPY is not a comment in the journal"
rebuild T1
true

# The rollback file is applied only to the model it was made for, at the save
# it protects, and only whole. A run is killed in the middle of the save its
# open makes (the hook VANTEL_KILL_AT), once the rollback file holds a saved
# page; its files are the crash image. That rollback file is refused, with
# model and rollback file left as they were: beside another model of the same
# name, cut inside an entry it counts, and once stale, after the model was saved again. Intact beside its own model it
# is applied: the model opens without a system error and the file is gone.
printf 'DEFINE POINT P1 1 2 3 P2 4 5 6 END END\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
cp T1.MOD "$SCRATCH/saved"
record=$((65536 + 16))
found=
for k in $(seq 1 40); do
    cp "$SCRATCH/saved" T1.MOD
    rm -f T1.MOD-rollback
    (VANTEL_KILL_AT=$k "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 </dev/null >/dev/null 2>>"$SCRATCH/stderr"; exit $?) 2>/dev/null
    if [ -e T1.MOD-rollback ] && [ "$(stat -c %s T1.MOD-rollback)" -ge $((2 * record)) ] &&
        ! cmp -s T1.MOD "$SCRATCH/saved"; then
        found=$k
        break
    fi
done
[ -n "$found" ] || fail "no kill left a rollback file with a saved page beside a changed model"
cp T1.MOD "$SCRATCH/mixed"
cp T1.MOD-rollback "$SCRATCH/side"
# The entries the header counts: word 6 of its page part, after four words.
entries=$(od -An -t d4 -j 36 -N 4 T1.MOD-rollback | tr -d ' ')
[ "$entries" -ge 1 ] || fail "the rollback file counts no entry"

# Opens T1 as it lies; its output in $SCRATCH/$1.
open_old() {
    printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/$1" 2>>"$SCRATCH/stderr"
    status=$?
}
# The open refuses the rollback file with WHY and leaves both files as they were.
expect_refused() {
    local name=$1 why=$2
    cp T1.MOD "$SCRATCH/before_model"
    cp T1.MOD-rollback "$SCRATCH/before_side"
    open_old "$name"
    expect_status 1
    grep -q "ROLLBACK FILE .*T1.MOD-rollback" "$SCRATCH/$name" || fail "$name: no message naming the rollback file"
    grep -q "$why" "$SCRATCH/$name" || fail "$name: not refused as $why"
    expect_same T1.MOD "$SCRATCH/before_model"
    expect_same T1.MOD-rollback "$SCRATCH/before_side"
}

# Beside another model of the same name.
mkdir other && (cd other && printf 'DEFINE POINT P1 1 2 3 P2 4 5 6 END END\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr")
cp other/T1.MOD T1.MOD
cp "$SCRATCH/side" T1.MOD-rollback
expect_refused foreign "IS NOT FOR THIS MODEL FILE"

# Cut short: every entry it counts is needed.
for keep in $(seq 1 "$entries"); do
    cp "$SCRATCH/mixed" T1.MOD
    head -c $((keep * record + record / 2)) "$SCRATCH/side" >T1.MOD-rollback
    expect_refused "cut$keep" "IS INCOMPLETE"
done

# Intact beside its own model: applied.
cp "$SCRATCH/mixed" T1.MOD
cp "$SCRATCH/side" T1.MOD-rollback
open_old applied
expect_status 0
grep -q "SYSTEM ERROR" "$SCRATCH/applied" && fail "applied: a system error"
expect_no_file T1.MOD-rollback

# Stale: the model has been saved since.
cp "$SCRATCH/side" T1.MOD-rollback
expect_refused stale "IS NOT FOR THIS MODEL FILE"
rm T1.MOD-rollback
open_old after
expect_status 0

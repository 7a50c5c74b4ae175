# A model file whose count of integer program variables a flipped bit has
# made huge is stopped with the database's message when it is opened: the
# identity of the model is not looked for outside its record (a read and a
# write through a wild address before).
printf 'DEFINE POINT P1 0 0 0 P2 1 0 0 END END\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=B >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
# The high byte of the count's word in the program-variable record (page 2).
python3 - <<'PY' || fail "the model file could not be damaged"
data = bytearray(open("B.MOD", "rb").read())
data[65603] ^= 0x80
open("B.MOD", "wb").write(data)
PY
printf 'PRINT ALL\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=B >"$SCRATCH/damaged" 2>&1
status=$?
grep -qi "sanitizer\|runtime error" "$SCRATCH/damaged" && fail "a sanitizer report"
expect_status 1
grep -q "SYSTEM ERROR IN ROUTINE" "$SCRATCH/damaged" || fail "no stop with the database's message"
true

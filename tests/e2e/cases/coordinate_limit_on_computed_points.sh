# GENERATE, COPY and EXTRUDE apply the coordinate limit of DEFINE POINT to the
# points they compute: a position beyond it (or at Infinity) is refused with
# "TOO LARGE COORDINATE VALUE." and ends the command; only the point typed in
# is in the model, and neither model nor journal holds an infinite value.
COMMANDS='DEFINE POINT P1 0 0 0 END END\n'
COMMANDS=$COMMANDS'GENERATE POINT AB 1 12 1 1 END CARTESIAN 0 0 0 1E38 0 0 END\n'
COMMANDS=$COMMANDS'COPY P1 * TRANSLATION-VECTOR REPEAT 3 0 3E38 0\n'
COMMANDS=$COMMANDS'EXTRUDE END P1 E GLOBAL 1 0 0 1E9 POINT-TO-LINE\n'
COMMANDS=$COMMANDS'PRINT STATUS\nEND\nEXIT\n'
printf "$COMMANDS" | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q "SYSTEM ERROR" "$SCRATCH/out" VANTEL.MLG && fail "a system error"
[ "$(grep -c 'TOO LARGE COORDINATE VALUE\.' "$SCRATCH/out")" = 3 ] || fail "not three refusals"
count=$(grep -E '^ *POINT' "$SCRATCH/out" | tail -1 | grep -oE '[0-9]+' | head -1)
[ "$count" = 1 ] || fail "$count points, expected the one typed"
grep -qiE 'inf|nan' T1.JNL && fail "an infinite value in the journal"
true

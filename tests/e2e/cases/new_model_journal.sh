# A new model run from standard input leaves the model file and a journal of
# the opening stamp, the identification lines, the command and the closing
# stamp (no EXIT line); a second run on the old model appends another pair.
run_piped() {
    printf 'SET END\nEXIT\n' | "$VANTEL_PROGRAM" "$@" >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
    status=$?
}
run_piped -L /STATUS=NEW /NAME=T1
expect_status 0
expect_file T1.MOD
expect_file T1.JNL
expect_line_begins T1.JNL 1 "%%"
expect_line_begins T1.JNL 2 "%% OPENED DATE: 18-JAN-2011  10:20:30"
expect_line_begins T1.JNL 3 "%%"
expect_line_begins T1.JNL 4 "%% PROGRAM:  ORBIK VANTEL"
expect_line_begins T1.JNL 8 "SET END"
expect_line_begins T1.JNL 10 "%% CLOSED DATE: 18-JAN-2011  10:20:30"
[ "$(wc -l <T1.JNL)" -eq 11 ] || fail "T1.JNL has $(wc -l <T1.JNL) lines, expected 11"
grep -q "EXIT" T1.JNL && fail "T1.JNL holds an EXIT line"

run_piped -L /STATUS=OLD /NAME=T1
expect_status 0
[ "$(grep -c '^%% OPENED DATE:' T1.JNL)" -eq 2 ] || fail "T1.JNL does not hold two opening stamps"
[ "$(grep -c '^%% CLOSED DATE:' T1.JNL)" -eq 2 ] || fail "T1.JNL does not hold two closing stamps"
[ "$(grep -c '^SET END' T1.JNL)" -eq 2 ] || fail "T1.JNL does not hold SET END twice"
grep -q "CLOSED IRREGULARLY" VANTEL.MLG && fail "a model closed in order is reported as closed irregularly"

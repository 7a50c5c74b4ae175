# Standard input that ends without EXIT: "?" lists the 28 keywords and HELP
# between two commands, and the end of input ends the run with its two lines;
# the model is still closed in order (exit 0, closing stamp, no irregular
# close next time).
run_piped() {
    printf "$1" | "$VANTEL_PROGRAM" "${@:2}" >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
    status=$?
}
run_piped 'SET END\n?\nSET END\n' -L /STATUS=NEW /NAME=E
expect_status 0

grep -qx " \* TERMINATED BY END-OF-FILE OR CONTROL-Z" VANTEL.MLG || fail "no end-of-file line"
grep -qx "      \* FORCED EXIT FROM PROGRAM" VANTEL.MLG || fail "no forced-exit line"

# The keyword list of "?", in the table's order, each after five blanks.
keywords="DEFINE CHANGE CHECK COPY CUT ADD-DISPLAY DISPLAY MESH RE-DISPLAY PLOT PRINT LABEL ZOOM SET
RE-COMPUTE LOCATE PROPERTY ROTATE WRITE CONNECT CREATE GENERATE JOIN EXTRUDE DELETE READ # EXIT HELP"
for keyword in $keywords; do printf '     %s\n' "$keyword"; done >"$SCRATCH/keywords"
[ "$(wc -l <"$SCRATCH/keywords")" -eq 29 ] || fail "the expected list is not 28 keywords and HELP"
# The list follows the prompt, which ends no line.
sed 's/^ #     DEFINE$/     DEFINE/' "$SCRATCH/stdout" | grep -A 28 -x "     DEFINE" >"$SCRATCH/listed"
expect_same "$SCRATCH/listed" "$SCRATCH/keywords"

# The journal: the two commands; neither "?" nor an EXIT line; the closing stamp.
sed -n '8,9p' E.JNL >"$SCRATCH/commands"
printf 'SET END\nSET END\n' >"$SCRATCH/expected_commands"
expect_same "$SCRATCH/commands" "$SCRATCH/expected_commands"
expect_line_begins E.JNL 11 "%% CLOSED DATE: 18-JAN-2011  10:20:30"
grep -q '?' E.JNL && fail "E.JNL holds the help request"
grep -q 'EXIT' E.JNL && fail "E.JNL holds an EXIT line"

run_piped 'EXIT\n' -L /STATUS=OLD /NAME=E
expect_status 0
grep -q "CLOSED IRREGULARLY" VANTEL.MLG && fail "a run ended by the end of input is reported as closed irregularly"

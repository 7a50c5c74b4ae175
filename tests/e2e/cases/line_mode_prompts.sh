# At a terminal the line interface shows its prompts, each without a line end
# so the answer is typed after it: the top-level "#" before the first command
# and after each command, and the menu's prompt after SET.
command -v script >/dev/null || { fail "no script program to run a terminal"; return; }
{
    sleep 1; printf 'SET\r'
    sleep 0.5; printf 'END\r'
    sleep 0.5; printf 'EXIT\r'
    sleep 1
} | script -q -c "'$VANTEL_PROGRAM' -L /STATUS=NEW /NAME=T" /dev/null >"$SCRATCH/screen" 2>>"$SCRATCH/stderr"
tr -d '\r' <"$SCRATCH/screen" >"$SCRATCH/lines"
[ "$(grep -c '^ #' "$SCRATCH/lines")" -ge 2 ] || fail "the top-level prompt is not shown before each command"
grep -q ' Set? /END/ ' "$SCRATCH/lines" || fail "the SET menu's prompt is not shown"
grep -q "CURRENT DEVICE" "$SCRATCH/lines" || fail "the messages do not reach the terminal"
expect_file T.MOD

# Piped, the prompt is written all the same, before the line it reads.
printf 'SET END\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=P >"$SCRATCH/piped" 2>>"$SCRATCH/stderr"
grep -q '^ #SET END$' "$SCRATCH/piped" || fail "no prompt before the piped command"

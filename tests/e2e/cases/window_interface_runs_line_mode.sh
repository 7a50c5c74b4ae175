# No graphics window can be shown here: a run asked for the window interface
# (the default) runs the line interface, shows its prompts and messages on
# standard output and says in the log which interface it chose. A forced-exit
# run shows its messages on standard output too.
printf 'EXIT\n' | "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T >"$SCRATCH/window" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q '^ #EXIT$' "$SCRATCH/window" || fail "no prompt on standard output"
grep -q 'CURRENT DEVICE' "$SCRATCH/window" || fail "no messages on standard output"
grep -q 'INTERFACE: LINE (PICK ASKED FOR; NO GRAPHICS WINDOW CAN BE SHOWN)' VANTEL.MLG || fail "the log does not say which interface was chosen"

"$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=U /COMMAND-FILE=none /FORCED-EXIT </dev/null >"$SCRATCH/forced" 2>>"$SCRATCH/stderr"
status=$?
expect_status 1
grep -q 'COMMAND INPUT FILE NOT FOUND' "$SCRATCH/forced" || fail "the forced-exit run's message is not on standard output"
grep -q 'INTERFACE: LINE$' VANTEL.MLG || fail "the log does not name the line interface"

# Without a display, the scripted events of the virtual display stand for a
# user of the graphics window: a command typed into its command line (a
# wrong last character taken back with Backspace) and ended with Return,
# END twice, then the window's close box. The run takes the typed lines as
# commands, ends at the close like at the end of its input, and leaves the
# point in the journal with the closing stamp.
printf '%s\n' 'type DEFINE POINT P1 1 2 3X' 'key BACKSPACE' 'key RETURN' \
    'type END' 'key RETURN' 'type END' 'key RETURN' 'close' >"$SCRATCH/events"
VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 </dev/null \
    >"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q 'INTERFACE: PICK' VANTEL.MLG || fail "the log does not name the graphics interface"
grep -Eq '^DEFINE POINT P1 1\.? 2\.? 3\.? *$' T1.JNL || fail "no DEFINE POINT line of P1 at 1 2 3 in the journal"
grep -q '^%% CLOSED DATE:' T1.JNL || fail "the journal has no closing stamp"
[ "$(grep -c '^END' T1.JNL)" = 2 ] || fail "the two END lines are not in the journal"

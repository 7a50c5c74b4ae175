# A thread and a pin made by CREATE CONNECTOR 3D-MODEL, then listed and
# shown from line mode: PRINT CONNECTOR lists the pin's threaded part;
# DISPLAY CONNECTOR ALL (no box) and THREAD are drawn without a refusal, and
# BOX is refused with "BOX IS NOT CREATED" and the part asked again.
unset DISPLAY
MARK='SPLITPOINT\nBREAKPOINT\n'
THREAD="THREAD\n1\n0\n$MARK""2\n1\n$MARK""2.5\n1.5\nTOPPOINT\nBREAKPOINT\n3\n1\n$MARK""4\n0\n$MARK""5\n0\nENDPOINT\n"
PIN='PIN\n50\n50\n60\n60\n0\n100\n3\n10\nPIN\nABRUPT\nNO-CUT\n2\n9\n10\n'\
'1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n2\nCHANGE\n2\n1\n1\n1\n1\n1\n2\n'
SHOW='PRINT CONNECTOR 3D-MODEL\nEND\nDISPLAY CONNECTOR 3D-MODEL ALL\nDISPLAY CONNECTOR 3D-MODEL THREAD\n'\
'DISPLAY CONNECTOR 3D-MODEL BOX\nEND\n'
printf "CREATE CONNECTOR\n3D-MODEL\n$THREAD$PIN"'END\nEND\n'"$SHOW"'EXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -qF "GEOMETRY WILL BE CREATED." "$SCRATCH/out" || fail "the pin was not made"
grep -qE '^   PIN     P +0\.000 +100\.000 +50\.000 +60\.000 +50\.000 +60\.000 *$' "$SCRATCH/out" ||
    fail "PRINT CONNECTOR: no row of the pin's threaded part"
grep -q "^ *TUBE" "$SCRATCH/out" && fail "PRINT CONNECTOR: a tube the pin does not have"
grep -qF "BOX IS NOT CREATED" "$SCRATCH/out" || fail "BOX: no \"BOX IS NOT CREATED\""
grep -qF "Part of connector to display? /END/" "$SCRATCH/out" || fail "BOX: the part is not asked again"
grep -qE "CONNECTOR IS NOT CREATED|THREAD IS NOT DEFINED" "$SCRATCH/out" && fail "ALL or THREAD refused"
true

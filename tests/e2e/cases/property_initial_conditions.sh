# PROPERTY INITIAL-DISPLACEMENT and INITIAL-VELOCITY from line mode: the six
# values are journalled with the selection (values read on from a further
# line join the command's line), the coordinate system on a line of its own,
# and the journal made again from itself is the same.
printf 'DEFINE POINT P1 0 0 0\nP2 10 0 0\nP3 10 10 0\nP4 0 10 0\nEND\nEND\nDEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\nDEFINE TRANSFORMATION T1 TRANSLATE DISPLACEMENTS 0 0 5 END END\nPROPERTY INITIAL-DISPLACEMENT S1 1 0 0 0 0 0\nGLOBAL\nINITIAL-VELOCITY P1 0 0 2\n0 0 0\nTRANSFORMED T1\nEND\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=IC >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -v '^%%' IC.JNL >"$SCRATCH/commands"
cat >"$SCRATCH/expected_tail" <<'LINES'
PROPERTY INITIAL-DISPLACEMENT S1 1 0 0 0 0 0
GLOBAL
INITIAL-VELOCITY P1 0 0 2 0 0 0
TRANSFORMED T1
END
LINES
grep -v '^%%' IC.JNL | tail -n 5 >"$SCRATCH/tail"
expect_same "$SCRATCH/tail" "$SCRATCH/expected_tail"
grep -q "COMMAND NOT YET IMPLEMENTED" "$SCRATCH/stdout" && fail "a command answered not implemented"

rm IC.MOD
vantel -L /STATUS=NEW /NAME=IC /COMMAND-FILE=IC /FORCED-EXIT
expect_status 0
grep -v '^%%' IC.JNL >"$SCRATCH/replayed"
expect_same "$SCRATCH/replayed" "$SCRATCH/commands"
true

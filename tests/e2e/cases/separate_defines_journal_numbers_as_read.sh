# A command file of separate DEFINE POINT and DEFINE LINE commands, one a
# line, as a generated file gives them: each command reaches the journal as
# its own lines, every number in the form that reads back to the value used
# (the first coordinate, read as an alternative, in its short real form; the
# others as typed, leading zeros and signs included; an expression by its
# tokens), the values are the ones typed, and the journal makes the same
# model again.
. "$E2E_HELPERS/journal_rebuild.bash"
cat >defines.jnl <<'COMMANDS'
DEFINE POINT P1 0 0 0 END END
DEFINE POINT P2 007 0012 -3 END END
DEFINE POINT P3 99999999 +2 - 4 END END
DEFINE POINT P4 1.5 (2*3) 007 END END
DEFINE POINT P5 10 20 30 P6 40 50 60 END END
DEFINE LINE L1 P1 P2 1 END END
DEFINE LINE L2 P2 P3 0002 END END
DEFINE LINE L3 P5 P6 3 L4 P6 P4 4 END END
EXIT
COMMANDS
vantel -L /STATUS=NEW /NAME=X /COMMAND-FILE=defines.jnl /FORCED-EXIT
expect_status 0
grep -v '^%%' X.JNL >"$SCRATCH/journalled"
cat >"$SCRATCH/expected" <<'JOURNAL'
DEFINE POINT P1 0. 0 0
END
END
DEFINE POINT P2 7. 0012 -3
END
END
DEFINE POINT P3 0.1E+09 +2 -4
END
END
DEFINE POINT P4 1.5 ( 2 * 3 ) 007
END
END
DEFINE POINT P5 10. 20 30
P6 40. 50 60
END
END
DEFINE LINE L1 P1 P2 1
END
END
DEFINE LINE L2 P2 P3 0002
END
END
DEFINE LINE L3 P5 P6 3
L4 P6 P4 4
END
END
JOURNAL
expect_same "$SCRATCH/journalled" "$SCRATCH/expected"

# The values used: 0012 is twelve, 007 seven, (2*3) six, 99999999 the
# nearest single-precision value, 1.0E+08.
listing X "$SCRATCH/listing"
grep -E '^ P[1-6] ' "$SCRATCH/listing" | sed 's/ *$//' >"$SCRATCH/points"
cat >"$SCRATCH/expected_points" <<'POINTS'
 P1         0.00000E+00  0.00000E+00  0.00000E+00
 P2         7.00000E+00  1.20000E+01 -3.00000E+00
 P3         1.00000E+08  2.00000E+00 -4.00000E+00
 P4         1.50000E+00  6.00000E+00  7.00000E+00
 P5         1.00000E+01  2.00000E+01  3.00000E+01
 P6         4.00000E+01  5.00000E+01  6.00000E+01
POINTS
expect_same "$SCRATCH/points" "$SCRATCH/expected_points"
rebuild X

# ";" ends the command line: the empty fields after it end a loop of names as
# END does, where each was taken as one more new name and the run never ended.
# Each command ends at once; the journal holds it with END.
cat >loops.JNL <<'COMMANDS'
DEFINE SET ;
DEFINE PARAMETER ;
DEFINE SET A;B END END END
DEFINE PARAMETER P1 1;
DEFINE POINT P2 1 2 3 ;
COMMANDS
timeout 60 "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 /COMMAND-FILE=loops /FORCED-EXIT \
    </dev/null >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q "SYSTEM ERROR" "$SCRATCH/out" VANTEL.MLG && fail "a system error"
grep -v '^%' T1.JNL >"$SCRATCH/commands"
cat >"$SCRATCH/expected" <<'JOURNAL'
DEFINE SET END
END
DEFINE PARAMETER END
END
DEFINE SET A UNION-WITH END
END
END
END
DEFINE PARAMETER P1 1
END
END
DEFINE POINT P2 1. 2 3
END
END
JOURNAL
expect_same "$SCRATCH/commands" "$SCRATCH/expected"

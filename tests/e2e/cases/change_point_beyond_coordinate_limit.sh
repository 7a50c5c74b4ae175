# A point moved by an increment past the coordinate limit, by CHANGE POINT or
# by DEFINE POINT from another point, is refused with "TOO LARGE COORDINATE
# VALUE." and that command ends; the command file goes on, the point keeps
# its place, and the run ends as asked with its journal closed.
printf '%s\n' 'DEFINE POINT P1 -100 5 0 END END' 'CHANGE POINT P1 < DX -1e8 > END END' \
    'DEFINE POINT P2 < P1 DX -1e8 > END END' 'DEFINE POINT P3 1 1 1 END END' \
    'PRINT POINT *' 'GEOMETRY END' 'END' 'END' >run.JNL
vantel -L /STATUS=NEW /NAME=T1 /COMMAND-FILE=run /FORCED-EXIT
expect_status 0
grep -q "SYSTEM ERROR" "$SCRATCH/stdout" VANTEL.MLG && fail "a system error: $(grep -A2 'SYSTEM ERROR' "$SCRATCH/stdout")"
[ "$(grep -c 'TOO LARGE COORDINATE VALUE\.' "$SCRATCH/stdout")" = 2 ] || fail "not two refusals"
grep -q '^P1  *-1.00000E+02  5.00000E+00  0.00000E+00$' "$SCRATCH/stdout" || fail "P1 moved"
grep -q '^P2 ' "$SCRATCH/stdout" && fail "P2 made"
grep -q '^P3 ' "$SCRATCH/stdout" || fail "the command after the refusals was not run"
grep -q "CLOSED DATE" T1.JNL || fail "the journal was not closed"
printf 'PRINT STATUS\nEND\n' >again.JNL
vantel -L /STATUS=OLD /NAME=T1 /COMMAND-FILE=again /FORCED-EXIT
expect_status 0
grep -qi "IRREGULAR" "$SCRATCH/stdout" && fail "the model was closed irregularly"
true

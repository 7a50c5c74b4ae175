# COPY from line mode: a point copied three times by REPEAT 3 with DX 10
# reports three copies, the same COPY again none (the points are there);
# COPY P9 Q1 by a translation vector names the copy Q1; a box body copied
# twice across reports every point, line, surface and body once per copy; a
# surface mirrored by a named transformation is copied with the mask M&&.
# The journal replays into a model with the same copies.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
copies() { grep -c "COPIED" "$SCRATCH/$1"; }

run points NEW 'DEFINE POINT P9 1 2 3 END END\nCOPY P9 * TRANSLATION-VECTOR REPEAT 3 10 0 0\nEXIT\n'
[ "$(copies points)" = 3 ] || fail "points: $(copies points) copies, not 3"
run again OLD 'COPY P9 * TRANSLATION-VECTOR REPEAT 3 10 0 0\nEXIT\n'
[ "$(copies again)" = 0 ] || fail "again: $(copies again) copies, not 0"
run named OLD 'COPY P9 Q1 TRANSLATION-VECTOR 0 0 5\nEXIT\n'
grep -qE "COPIED P9 +TO Q1" "$SCRATCH/named" || fail "named: P9 not copied to Q1"
grep -q "^COPY P9 Q1 TRANSLATION-VECTOR" T1.JNL || fail "no journal line of COPY"

POINTS='DEFINE POINT P1 0 0 0\nP2 10 0 0\nP3 10 10 0\nP4 0 10 0\nP5 0 0 4\nP6 10 0 4\nP7 10 10 4\nP8 0 10 4\nC9 20 0 -1\nQ2 22 0 -1\nEND\nEND\n'
FACES='DEFINE SURFACE BOT P1 P2 P3 P4 END\nTOP P5 P6 P7 P8 END\nS3 P1 P2 P6 P5 END\nS4 P2 P3 P7 P6 END\nS5 P3 P4 P8 P7 END\nS6 P4 P1 P5 P8 END\nEND\nEND\n'
BODY='DEFINE BODY B1 BOT TOP S3 S4 S5 S6 END END\n'
MIRROR='DEFINE TRANSFORMATION TM MIRROR C9 Q2 END\nEND\n'
COPIES='COPY B1 * TRANSLATION-VECTOR REPEAT 2 0 20 0\nCOPY BOT M&& TM\nPRINT STATUS\nEND\n'
rm -f T1.MOD T1.JNL
run box NEW "$POINTS$FACES$BODY$MIRROR${COPIES}EXIT\n"
# Per copy of the box 8 points, 12 lines, 6 surfaces and a body; the mirrored
# floor 4 points, 4 lines and the surface.
[ "$(copies box)" = $((2 * 27 + 9)) ] || fail "box: $(copies box) copies, not 63"
grep -qE "COPIED BOT +TO MOT" "$SCRATCH/box" || fail "box: the floor's mirror copy is not MOT"
grep -qE "^ +BODY +3$" "$SCRATCH/box" || fail "box: not three bodies"

# The journal made again into a new model makes the same copies.
cp T1.JNL replay.jnl
rm T1.MOD
vantel -L /STATUS=NEW /NAME=T1 /COMMAND-FILE=replay.jnl /FORCED-EXIT
expect_status 0
grep "COPIED" "$SCRATCH/box" >"$SCRATCH/copies.first"
grep "COPIED" "$SCRATCH/stdout" >"$SCRATCH/copies.replay"
expect_same "$SCRATCH/copies.replay" "$SCRATCH/copies.first"

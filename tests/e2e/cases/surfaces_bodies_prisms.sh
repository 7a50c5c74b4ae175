# Surfaces, bodies and prisms from line mode: a box of eight corners whose
# six faces are given by points (twelve lines, each made once) closes into a
# body once its four sides are given, a side that misses the top is asked
# again, a surface of a body and a line of a surface cannot be changed, a
# prism needs a bottom of as many lines as its top, and the names of the
# bodies made survive a reopen while a refused prism's name stays free.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

POINTS='DEFINE POINT P1 0 0 0\nP2 10 0 0\nP3 10 10 0\nP4 0 10 0\nP5 0 0 10\nP6 10 0 10\nP7 10 10 10\nP8 0 10 10\nEND\nEND\n'
FACES='DEFINE SURFACE BOT P1\nP2\nP3\nP4\nEND\nTOP P5 P6 P7 P8 END\nS3 P1 P2 P6 P5 END\nS4 P2 P3 P7 P6 END\nS5 P3 P4 P8 P7 END\nS6 P4 P1 P5 P8 END\nEND\nEND\n'
BODY='DEFINE BODY BX TOP BOT BOT\nS3 S4 S5 S6\nEND\nEND\n'
run box NEW "$POINTS$FACES$BODY"'CHANGE SURFACE S3\nEND\nEND\nPRINT LINE *\nGEOMETRY END\nEND\nEND\nEXIT\n'
has box "NOT CONNECTED TO TOP SURFACE"
has box " SURFACE CANNOT BE CHANGED BECAUSE"
grep -q "^DEFINE BODY BX TOP BOT S3 S4 S5 S6" T1.JNL || fail "no journal line of DEFINE BODY BX"
grep -q "^S6 P4 P1 P5 P8 END" T1.JNL || fail "no journal line of surface S6"
# Twelve edges, each made once with an automatic name.
[ "$(grep -cE '^LI[0-9]+ +LINE ' "$SCRATCH/box")" -eq 12 ] || fail "box: not twelve lines"

SECOND='DEFINE POINT Q1 30 0 0\nQ2 40 0 0\nQ3 35 5 0\nP9 0 0 20\nP10 10 0 20\nP11 10 10 20\nP12 0 10 20\nEND\nEND\n'
SECOND=$SECOND'DEFINE LINE LA Q1 Q2 4\nLB Q2 Q3 4\nLC Q3 Q1 4\nEND\nEND\nDEFINE SURFACE ST LA LB LC\nQS P9 P10 P11 P12 END\nEND\nEND\n'
SECOND=$SECOND'CHANGE LINE LA Q1 Q3 4\nEND\nEND\n'
SECOND=$SECOND'DEFINE PRISM PR1 TOP ST\nEND\nEND\nDEFINE PRISM PR2 TOP QS\nEND\n2\nEND\nEND\nEXIT\n'
run prisms OLD "$SECOND"
has prisms " ENDPOINT CANNOT BE CHANGED WHEN"
has prisms "NUMBER OF LINES ON TOP SURFACE MUST EQUAL NUMBER OF LINES"
grep -q "^DEFINE PRISM PR2 TOP QS END 2" T1.JNL || fail "no journal line of DEFINE PRISM PR2"

run reopen OLD 'DEFINE BODY BX\nEND\nEND\nDEFINE PRISM PR2\nPR1\nEND\nEND\nEXIT\n'
grep -qE "THE NAME BX +IS ALREADY" "$SCRATCH/reopen" || fail "reopen: BX not reported as defined"
grep -qE "THE NAME PR2 +IS ALREADY" "$SCRATCH/reopen" || fail "reopen: PR2 not reported as defined"
grep -qE "THE NAME PR1 " "$SCRATCH/reopen" && fail "reopen: PR1 reported as defined"
true

# Lines and shapes from line mode: refused answers are asked again, refused
# constructions make nothing, an intersection of two planes makes a line,
# a shape defined twice is reported, names and shapes survive a reopen, and a
# point whose move would bend its arc past 180 degrees stays where it was.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { grep -qF -- "$2" "$SCRATCH/$1" && fail "$1: unexpected \"$2\""; true; }

POINTS='DEFINE POINT P1 0 0 0\nP2 10 0 0\nP3 0 10 0\nP5 5 5 0\nP6 0 0 10\nP7 10 0 10\nP8 0 10 10\nP9 20 0 0\nEND\nEND\n'
run first NEW "$POINTS"'DEFINE LINE L1 P1 P1\nP2\n0\n4\nEND\nEND\n''DEFINE ARC A1 P2 P3 P5 4\nEND\nEND\n''DEFINE SHAPE PLANE S1 P1 P2 P3\nS2 P1 P2 P6\nS3 P6 P7 P8\nS5 P1 P2 P3\nEND\nEND\nEND\n''DEFINE INTERSECTION I1 P1 P2 P5 S1 S2 4\nI2 P1 P2 P5 S1 S3 4\nEND\nEND\n''DEFINE SHAPE PLANE S4 P1 P2 P9\nEND\nEXIT\n'
has first "START AND END POINT MUST BE SEPARATE"
has first "Number of elements must be greater than 0."
has first " ARC IS TOO CLOSE TO 180 DEGREES."
has first "GIVEN SHAPE DEFINITION IDENTICAL TO S1"
has first " SHAPES DO NOT INTERSECT"
has first " THE POINTS DO NOT DEFINE A PLANE"
grep -q "^DEFINE LINE L1 P1 P2 4" T1.JNL || fail "no journal line of DEFINE LINE L1"
grep -q "^DEFINE INTERSECTION I1 P1 P2 P5 S1 S2 4" T1.JNL || fail "no journal line of the intersection I1"

# After a reopen the names are taken and the plane is known.
run second OLD 'DEFINE LINE L1\nEND\nEND\nDEFINE INTERSECTION I1\nEND\nEND\nDEFINE SHAPE PLANE S6 P1 P2 P3\nEND\nEND\nEND\nDEFINE INTERSECTION I2 P1 P2 P5 S1 S2 4\nEND\nEND\nDEFINE ARC A1 P2 P3 P1 4\nEND\nEND\nEXIT\n'
grep -qE "THE NAME L1 +IS ALREADY" "$SCRATCH/second" || fail "second: L1 not reported as defined"
grep -qE "THE NAME I1 +IS ALREADY" "$SCRATCH/second" || fail "second: I1 not reported as defined"
has second "GIVEN SHAPE DEFINITION IDENTICAL TO S1"
# A1 and I2 of the first run were never made: their names are free now.
grep -qE "THE NAME (A1|I2) " "$SCRATCH/second" && fail "second: A1 or I2 reported as defined"
grep -q "^DEFINE ARC A1 P2 P3 P1 4" T1.JNL || fail "no journal line of DEFINE ARC A1"

# A quarter arc about P1 whose end is moved next to its chord: refused, the point stays.
run move OLD 'DEFINE ARC A2 P2 P3 P1 4\nEND\nEND\nCHANGE POINT P3 -10 0.05 0\nEND\nEND\nDEFINE POINT Q1 0 10 0\nEND\nEND\nEXIT\n'
has move " ARC IS TOO CLOSE TO 180 DEGREES."
has move "THIS POINT ALREADY DEFINED AS P3"
true

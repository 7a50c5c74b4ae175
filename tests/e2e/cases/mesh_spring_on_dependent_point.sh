# MESH ALL on a beam line and a spring to ground at a point that depends on
# the line's end points: the spring is meshed on a node of its own, the
# dependency reaches that node, and the status counts 4 beams and 1 spring
# on 6 nodes, one of them linear-dependent. A second MESH ALL finds the
# spring meshed and says nothing of it.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
count() { grep -cF -- "$2" "$SCRATCH/$1"; }
row() { grep -qE -- "^$2 *$3\$" "$SCRATCH/$1" || fail "$1: no row \"$2 ... $3\""; }

MODEL='PROPERTY MATERIAL M1 ELASTIC 2.1E11 0.3 7850 0 1.2E-5 END\nEND\nSET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END\nDEFINE POINT P1 0 0 0 P2 10 0 0 P3 5 5 0 END END\nDEFINE LINE L1 P1 P2 4 END END\nDEFINE SPRING TO-GROUND S3 P3 M1 GLOBAL END END\nEND\nPROPERTY LINEAR-DEPENDENCY TWO-POINT-DEPENDENT P3 P1 P2 BY-RELATIVE-DISTANCE\nEND\nEND\nEND\n'

run first NEW "$MODEL"'MESH ALL\nPRINT STATUS\nEND\nEXIT\n'
[ "$(count first "Mesh on S3 created")" -eq 1 ] || fail "first: S3 not created once"
row first "ELEMENTS   TOTAL" 5
row first "           TRUSS/BEAM" 4
row first "           SPRING/DAMPER/MASS" 1
row first "NODES      TOTAL" 6
row first "           LINEAR-DEPENDENT" 1

run again OLD 'MESH ALL\nPRINT STATUS\nEND\nEXIT\n'
[ "$(count again "Mesh on S3")" -eq 0 ] || fail "again: a message for the meshed spring"
row again "ELEMENTS   TOTAL" 5
row again "NODES      TOTAL" 6
true

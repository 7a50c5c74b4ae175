# RE-COMPUTE LOADS from line mode on a meshed 2 x 2 shell surface S1 and a
# beam line L1: a concentrated load on a point P9 far from every node is
# reported with the point's name and not transferred; a prescribed
# displacement on P2, whose node prescribes nothing, is reported and that
# node skipped; a line load for shells on L1, which bounds no surface, is
# ignored with the line's name; the normal pressure on S1 and the line load
# for beams reach their elements without a word; no system error.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { ! grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: \"$2\""; }

MODEL='SET DEFAULT NUMBEROF-ELEMENTS 2 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\nSET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END\nDEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 0 0 5 P9 100 100 100 END END\nDEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\nDEFINE LINE L1 P1 P5 4 END END\nMESH ALL\n'
LOADS='PROPERTY LOAD 1 CONCENTRATED P9 GLOBAL 0 0 -10 0 0 0 END\nEND\nEND\nPROPERTY LOAD 1 PRESCRIBED-DISPLACEMENT P2 GLOBAL 0.01 0 0 0 0 0 END\nEND\nEND\nPROPERTY LOAD 1 LINE-LOAD L1 GLOBAL 0 0 -1 END\nMIDDLE-SURFACE-SHELL-ELEMENT\nEND\nEND\nPROPERTY LOAD 1 NORMAL-PRESSURE S1 10 END MIDDLE-SURFACE\nEND\nEND\nPROPERTY LOAD 1 LINE-LOAD L1 GLOBAL 1 0 0 END\nBEAM-ELEMENTS\nEND\nEND\n'

run recompute NEW "$MODEL$LOADS"'RE-COMPUTE LOADS 1\nEND\nEXIT\n'
has recompute "RE-COMPUTING LOADCASE    1"
has recompute "CONCENTRATED LOAD ON P9 NOT NEAR ANY NODE"
has recompute "NOT TRANSFERRED TO FEM MODEL"
has recompute "PRESCRIBED-DISPLACEMENT GIVEN IN LOAD CASE     1"
has recompute "DOES NOT CORRESPOND WITH BOUNDARYCONDITION."
has recompute "LOAD IS SKIPPED FOR NODE"
has recompute "LINE LOAD IGNORED"
has recompute "LOAD APPLIED TO LINE L1"
[ "$(grep -cF "LINE LOAD IGNORED" "$SCRATCH/recompute")" -eq 1 ] || fail "recompute: the beam line load is ignored too"
hasnt recompute "SYSTEM ERROR"
hasnt recompute "ELEMENTS OF TYPE WHERE PRESSURE"

# Re-computing again gives the same messages once more and keeps the model.
run again OLD 'RE-COMPUTE LOADS ALL-LOADCASES END\nEXIT\n'
has again "RE-COMPUTING LOADCASE    1"
has again "NOT NEAR ANY NODE"
hasnt again "SYSTEM ERROR"
true

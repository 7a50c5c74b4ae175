# Points and parameters from line mode: a point at the place of another is
# refused naming that point, in the same run and in a later one; a point
# moved by CHANGE POINT with "< DX 10 >" is found at its new place after the
# model is closed; a parameter stands in for a coordinate; CHANGE NODE
# without a mesh says so.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { grep -qF -- "$2" "$SCRATCH/$1" && fail "$1: unexpected \"$2\""; true; }

run first NEW 'DEFINE POINT P1 1 2 3\nP2 1 2 3\nEND\nEND\nEXIT\n'
has first "THIS POINT ALREADY DEFINED AS P1"
grep -q "^DEFINE POINT P1 1\.* 2 3" T1.JNL || fail "no journal line of DEFINE POINT P1"

run second OLD 'DEFINE POINT Q 1.05 2 3\nP2 7 7 7\nEND\nEND\nEXIT\n'
has second "THIS POINT ALREADY DEFINED AS P1"
# P2 was never made: its name is free.
hasnt second "IS ALREADY"

run move OLD 'DEFINE POINT P3 20 0 0\nEND\nEND\nCHANGE POINT P3 < DX 10 >\nEND\nEND\nEXIT\n'
hasnt move "**"
run moved OLD 'DEFINE POINT N1 30 0 0.05\nN2 20 0 0\nEND\nEND\nEXIT\n'
has moved "THIS POINT ALREADY DEFINED AS P3"
hasnt moved "DEFINED AS N"
run moved_again OLD 'DEFINE POINT N3 20 0 0\nEND\nEND\nEXIT\n'
has moved_again "THIS POINT ALREADY DEFINED AS N2"

run parameter OLD 'DEFINE PARAMETER A 4\nEND\nEND\nDEFINE POINT P5 0 A 0\nP6 0 4 0\nEND\nEND\nEXIT\n'
has parameter "THIS POINT ALREADY DEFINED AS P5"
run parameter_later OLD 'DEFINE POINT P7 0 A 0.01\nEND\nEND\nEXIT\n'
has parameter_later "THIS POINT ALREADY DEFINED AS P5"

run nodes OLD 'CHANGE NODE\nEND\nEXIT\n'
has nodes "NO NODES EXIST"
true

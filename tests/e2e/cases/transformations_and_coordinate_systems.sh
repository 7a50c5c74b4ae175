# Transformations and local coordinate systems from line mode: a point moved
# by a translation lands where a typed point is refused naming it; the same
# cylindrical system under a second name is reported and not stored; a Z
# point at the origin is refused and asked again; a point given in local
# cylindrical coordinates lands at its global place; after the model is
# closed the system is found again by its definition and the transformation
# still moves points.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { grep -qF -- "$2" "$SCRATCH/$1" && fail "$1: unexpected \"$2\""; true; }

run first NEW 'DEFINE TRANSFORMATION T1 TRANSLATE DISPLACEMENTS 10 0 0 END\nEND\nDEFINE POINT P1 1 2 3\nEND\nEND\nDEFINE POINT Q1 < P1 MOVE-BY-TRANSFORMATION T1 >\nQ2 11 2 3\nEND\nEND\nEXIT\n'
has first "THIS POINT ALREADY DEFINED AS Q1"
grep -q "^DEFINE TRANSFORMATION T1 TRANSLATE DISPLACEMENTS 10\.* 0\.* 0\.* END" T1.JNL || fail "no journal line of DEFINE TRANSFORMATION T1"

run systems OLD 'DEFINE COORDINATE-SYSTEM C1 CYLINDRICAL 0 0 0 0 0 1 1 0 0\nEND\nDEFINE COORDINATE-SYSTEM C2 CYLINDRICAL 0 0 0 0 0 0\n0 0 1 1 0 0\nEND\nDEFINE POINT W1 < USE-LOCAL-COORDINATE-SYSTEM C1 R 5 PHI 90 Z 2 >\nW2 0 5 2\nEND\nEND\nEXIT\n'
has systems "Illegal Z-vector length"
has systems "COORDINATE SYSTEM PREVIOUSLY DEFINED AS C1"
has systems "DEFINITION IGNORED"
has systems "THIS POINT ALREADY DEFINED AS W1"

run reopened OLD 'DEFINE COORDINATE-SYSTEM C3 CYLINDRICAL 0 0 0 0 0 1 1 0 0\nEND\nDEFINE POINT Q3 < Q1 MOVE-BY-TRANSFORMATION T1 >\nQ4 21 2 3\nEND\nEND\nEXIT\n'
has reopened "COORDINATE SYSTEM PREVIOUSLY DEFINED AS C1"
has reopened "THIS POINT ALREADY DEFINED AS Q3"
hasnt reopened "IS NOT"
true

# SET sub-commands on geometry and mesh from line mode: a unit-vector
# tolerance of 0.5 is refused once and 0.4999 taken; a mesh-corner angle
# above 180 and mesh versions outside 1..2 are refused with their messages
# and asked again; a coordinate tolerance set in one run is the default in
# the next; SET OUTSIDE with an empty named set finds no surfaces.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
count() { [ "$(grep -cF -- "$2" "$SCRATCH/$1")" = "$3" ] || fail "$1: \"$2\" not $3 times"; }

run tolerance NEW 'SET TOLERANCE UNIT-VECTOR 0.5\n0.4999\nEND\nSET TOLERANCE UNIT-VECTOR\n\nEND\nEXIT\n'
count tolerance "ILLEGAL TOLERANCE" 1
has tolerance "Unit Vector Tolerance? /0.4999/"

run mesh OLD 'SET MESH-PARAMETERS MAX-MESH-CORNER-ANGLE 180.5\n180\nEND END\nSET MESH-PARAMETERS MAX-MESH-CORNER-ANGLE\n\nEND END\nSET MESH VERSION 3\n0\nLATEST\nEND END\nEXIT\n'
count mesh "ILLEGAL VALUE. MUST BE 0.0< .. <=180.0" 1
has mesh "Maximum Angle? /180./"
has mesh "latest available mesh version is 2"
has mesh "lowest version number with compatibility is 1"
grep -q "^SET MESH VERSION LATEST" T1.JNL || fail "journal line of SET MESH VERSION"

run coordinates OLD 'SET TOLERANCE COORDINATES 0.25 END\nEXIT\n'
run asked OLD 'SET TOLERANCE COORDINATES\n\nEND\nEXIT\n'
grep -qF "Coordinate Tolerance? /0.25/" VANTEL.MLG || fail "the second run does not offer 0.25"

run outside OLD 'DEFINE SET S1 END END END\nSET OUTSIDE S1 END\nEXIT\n'
has outside "No surfaces in selection"
true

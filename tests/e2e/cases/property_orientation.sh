# Orientation and attachment properties from line mode: a point mass given
# twice in one run and once more after the model is opened again is
# accumulated each time after the first; a null guiding direction of the
# beam axes and a guiding point parallel to the second point of a
# transformation are refused and asked again; a transformation a hinge
# or a support refers to cannot be changed.
run() {
    local out=$1 status_arg=$2 name=$3
    shift 3
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=$name >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
count() { grep -cF -- "$2" "$SCRATCH/$1"; }

run mass NEW T1 'DEFINE POINT P1 0 0 0 P2 10 0 0 END END\nPROPERTY POINT-MASS P1 1 0 0 0 0 0\nP1 1 0 0 0 0 0\nEND\nEND\nEXIT\n'
[ "$(count mass "MASS ACCUMULATED ON POINT P1")" = 1 ] || fail "the second mass on P1 is not reported once"
run again OLD T1 'PROPERTY POINT-MASS P1 1 0 0 0 0 0\nEND\nEND\nEXIT\n'
[ "$(count again "MASS ACCUMULATED ON POINT P1")" = 1 ] || fail "the mass kept in the model file is not accumulated"

run orient NEW T2 'DEFINE POINT P1 0 0 0 P2 10 0 0 END END\nDEFINE LINE L1 P1 P2 4\nEND\nEND\nPROPERTY LOCAL-COORDINATE-BEAM YX-PLANE GUIDING-POINT-DIRECTION 0 0 0\n0 1 0 L1\nEND\nTRANSFORMATION T1 GUIDING-POINT 1 0 0 2 0 0\n0 1 0 1 1 0\nEND\nEND\nEXIT\n'
[ "$(count orient "INCORRECT GUIDING POINT DIRECTION")" = 1 ] || fail "the null guiding direction is not refused once"
[ "$(count orient " SECOND POINT OR GUIDING POINT MAKES")" = 1 ] || fail "the parallel guiding point is not refused"
[ "$(count orient " TOO SMALL VECTOR(S)")" = 1 ] || fail "the second line of the refusal is missing"
grep -q "^PROPERTY LOCAL-COORDINATE-BEAM YX-PLANE GUIDING-POINT-DIRECTION 0 1 0 L1" T2.JNL || fail "journal line of the beam axes"

run used NEW T4 'DEFINE POINT P1 0 0 0 P2 10 0 0 END END\nDEFINE LINE L1 P1 P2 4\nEND\nEND\nPROPERTY TRANSFORMATION T1 END\nHINGE L1 P2 TRANSFORMED T1 FIXATION 1 1 1 1 1 0\nEND\nCHANGE TRANSFORMATION T1\nEND\nEND\nEND\nEXIT\n'
[ "$(count used "ILLEGAL TO CHANGE THIS TRANSFORMATION")" = 1 ] || fail "a transformation in use is changed"
run support NEW T5 'DEFINE POINT P1 0 0 0 END END\nPROPERTY TRANSFORMATION T1 ROTATION GLOBAL Z 90 END\nBOUNDARY-CONDITION P1\nFIX,,,,,\nTRANSFORMED T1\nEND\nEND\nPROPERTY CHANGE TRANSFORMATION T1\nEND\nEND\nEND\nEXIT\n'
[ "$(count support "ILLEGAL TO CHANGE THIS TRANSFORMATION")" = 1 ] || fail "a transformation a support uses is changed"
true

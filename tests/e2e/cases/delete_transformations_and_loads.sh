# DELETE TRANSFORMATION and DELETE PROPERTY from line mode: a transformation
# a load uses is refused, an unused one is deleted without a message (a later
# change no longer finds it), and a deleted line load is no longer found by
# CHANGE PROPERTY LOAD.
run() {
    local out=$1 name=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=$name >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
count() { grep -cF -- "$2" "$SCRATCH/$1"; }

run used T1 'DEFINE POINT P1 0 0 0 END END\nPROPERTY TRANSFORMATION T1 END\nEND\nPROPERTY LOAD 1 CONCENTRATED P1 TRANSFORMED T1 1 0 0 0 0 0 END\nEND\nEND\nDELETE TRANSFORMATION T1\nEND\nEND\nEXIT\n'
[ "$(count used "ILLEGAL TO DELETE THIS TRANSFORMATION")" = 1 ] || fail "a transformation a load uses is not refused once"

run unused T2 'PROPERTY TRANSFORMATION T2 END\nEND\nDELETE TRANSFORMATION T2\nEND\nEND\nPROPERTY CHANGE TRANSFORMATION T2\nEND\nEND\nEND\nEXIT\n'
[ "$(count unused "ILLEGAL")" = 0 ] || fail "an unused transformation is refused"
[ "$(count unused "THE NAME T2")" = 1 ] || fail "the deleted transformation is still found"
grep -q "^DELETE TRANSFORMATION T2" T2.JNL || fail "journal line of the deletion"

run load T3 'DEFINE POINT P1 0 0 0 P2 10 0 0 END END\nDEFINE LINE L1 P1 P2 4\nEND\nEND\nPROPERTY LOAD 1 LINE-LOAD L1 GLOBAL 1 0 0 END\nBEAM-ELEMENTS END\nEND\nDELETE PROPERTY LOAD 1 LINE-LOAD L1\nEND\nEND\nEND\nPROPERTY CHANGE LOAD 1 LINE-LOAD L1\nEND\nEND\nEND\nEXIT\n'
[ "$(count load "NO LOAD APPLIED TO L1")" = 1 ] || fail "the deleted line load is still found"
grep -q "^DELETE PROPERTY LOAD 1 LINE-LOAD L1" T3.JNL || fail "journal line of DELETE PROPERTY LOAD"
true

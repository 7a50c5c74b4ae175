# PROPERTY LOAD and RE-COMPUTE from line mode: a second gravity in a load case
# is refused, also after the model was reopened (the load case and its
# gravity are kept in the model file); RE-COMPUTE answers a model without load
# cases, asks again for an undefined load case and re-computes a defined one;
# CHANGE of a concentrated load on a point without one says so.
run() {
    local out=$1 status_arg=$2 name=${MODEL:-T1}
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=$name >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
count() { grep -cF -- "$2" "$SCRATCH/$1"; }

MODEL=T2 run empty NEW 'RE-COMPUTE LOADS\nEXIT\n'
has empty "NO LOAD CASES DEFINED"

run gravity NEW 'PROPERTY LOAD 1 GRAVITY GLOBAL FLEXIBLE-PART-CONTRIBUTION 0 0 -9.81\nGRAVITY\nEND\nEND\nEXIT\n'
has gravity "GRAVITY ALREADY EXIST"
grep -q "^PROPERTY LOAD 1 GRAVITY GLOBAL FLEXIBLE-PART-CONTRIBUTION 0 0 -9.81$" T1.JNL || fail "journal line of the gravity"

run again OLD 'PROPERTY LOAD 1 GRAVITY\nEND\nEND\nEXIT\n'
has again "GRAVITY ALREADY EXIST"

run recompute OLD 'RE-COMPUTE LOADS 7\n1\nEND\nEXIT\n'
has recompute "LOAD CASE NOT DEFINED"
has recompute "PLEASE TRY AGAIN"
has recompute "RE-COMPUTING LOADCASE    1"

run change OLD 'DEFINE POINT P1 0 0 0\nEND\nEND\nPROPERTY CHANGE LOAD 2 CONCENTRATED P1\nEND\nEND\nEND\nEXIT\n'
has change "NO LOAD APPLIED TO P1"

# A concentrated load on the point is kept and found again by CHANGE, which
# offers its stored force as the default.
run point OLD 'PROPERTY LOAD 2 CONCENTRATED P1 GLOBAL 1 2 3 0 0 0 END\nEND\nEND\nEXIT\n'
run found OLD 'PROPERTY CHANGE LOAD 2 CONCENTRATED P1 GLOBAL\n\n\n\n\n\n\nEND\nEND\nEND\nEND\nEXIT\n'
has found "/3./"
[ "$(count change 'NO LOAD APPLIED')" -eq 1 ] || fail "change: the message once"
true

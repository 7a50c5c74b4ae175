# PRINT LOAD on geometry to the print file: the gravity of load case 1 with
# its stiff-end contribution and GZ, then the concentrated load on P1 with its
# six components (the ENDs of the load-type, load-case and PRINT questions on
# lines of their own).
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$1" || fail "$1: no \"$2\""; }
lis="$RUN_DIR/T1.LIS"

MODEL='DEFINE POINT P1 0 0 0 P2 10 0 0 END END\nDEFINE LINE L1 P1 P2 4 END END\nPROPERTY LOAD 1 GRAVITY GLOBAL STIFF-END-CONTRIBUTION 0 0 -9.81\nEND\nEND\nPROPERTY LOAD 1 CONCENTRATED P1 GLOBAL 1 2 3 4 5 6 END\nEND\nEND\n'
PRINTS='SET PRINT DESTINATION FILE END END\nPRINT LOAD 1 GRAVITY L1\nEND\nEND\nEND\nPRINT LOAD 1 CONCENTRATED P1\nEND\nEND\nEND\n'
run loads NEW "$MODEL$PRINTS"'EXIT\n'

has "$lis" "GRAVITY LOADS"
grep -qE "^ LOAD CASE NUMBER  : +1 *$" "$lis" || fail "no load case line with 1"
grep -qE "^ +STIFF\.END\.CO +0\.00000E\+00 +0\.00000E\+00 +-9\.81000E\+00 *$" "$lis" || fail "no gravity row with GZ -9.81000E+00"
has "$lis" "CONCENTRATED LOADS"
grep -qE "^ P1 *$" "$lis" || fail "no row group of P1"
grep -qE "^ +1\.00000E\+00 2\.00000E\+00 3\.00000E\+00 4\.00000E\+00 5\.00000E\+00 6\.00000E\+00 *$" "$lis" || fail "no components 1 to 6 of P1"
grep -q "NOT YET IMPLEMENTED" "$SCRATCH/loads" && fail "a load listing is still refused"
true

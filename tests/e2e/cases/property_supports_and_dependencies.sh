# PROPERTY BOUNDARY-CONDITION and LINEAR-DEPENDENCY from line mode: with P3
# two-point dependent on P1 and P2, P3 cannot be named as an independent
# point of P4, nor be fixed, also after the model was reopened; a general
# node dependency without a mesh finds no node; a support on a line is
# journalled so that the journal replays.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T8 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
lacks() { ! grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: \"$2\" unexpected"; }

run define NEW 'DEFINE POINT P1 0 0 0\nP2 10 0 0\nP3 5 0 0\nP4 5 5 0\nP5 0 5 0\nP6 0 9 0\nEND\nEND\nDEFINE LINE L1 P5 P6 4\nEND\nEND\nPROPERTY LINEAR-DEPENDENCY TWO-POINT-DEPENDENT P3 P1 P2 BY-RELATIVE-DISTANCE\nP4 P3\nP1 P2 0.25\nEND\nEND\nEND\nPROPERTY BOUNDARY-CONDITION P3\nFIX,,,,,\nGLOBAL\nEND\nEND\nPROPERTY BOUNDARY-CONDITION L1\nFIX,,,FREE,,\nGLOBAL\nEND\nEND\nPROPERTY LINEAR-DEPENDENCY GENERAL-NODE-DEPENDENCY 5\nEND\nEND\nEND\nEXIT\n'
has define "P3       HAVE DEPENDENCY. CAN NOT BE USED."
has define "ILLEGAL BOUNDARY CONDITION FOR P3"
has define "DUE TO LINEAR DEPENDENCY"
has define "NO SUCH NODE EXIST."
lacks define "ILLEGAL BOUNDARY CONDITION FOR P5"
grep -q "^FIX FIX FIX FREE FREE FREE$" T8.JNL || fail "journal line of the conditions"

run reopened OLD 'PROPERTY BOUNDARY-CONDITION P3\nSUPERNODE,,,,,\nGLOBAL\nEND\nEND\nPROPERTY LINEAR-DEPENDENCY TWO-POINT-DEPENDENT P1 END\nEND\nEND\nEXIT\n'
has reopened "ILLEGAL BOUNDARY CONDITION FOR P3"
has reopened "P1       CAN NOT BE GIVEN LINEAR DEPENDENCY"

# The first run's journal replays on a new model.
cp T8.JNL replay.jnl
"$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T9 /COMMAND-FILE=replay.jnl /FORCED-EXIT >"$SCRATCH/replay" 2>>"$SCRATCH/stderr" </dev/null
status=$?
expect_status 0
has replay "ILLEGAL BOUNDARY CONDITION FOR P3"
true

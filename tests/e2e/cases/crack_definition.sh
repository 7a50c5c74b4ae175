# A surface crack on a plate from line mode: the refusals of CREATE CRACK are
# asked again, END stores the crack with its front line CFRO1 (listed by
# PRINT ALL), a second CREATE CRACK finds it defined, DELETE CRACK removes it
# and CHANGE and DELETE CRACK then find no crack; the journal of the run
# rebuilds the crack.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

PLATE='DEFINE POINT A1 -5 0 0\nA2 5 0 0\nA3 5 60 0\nB1 -5 0 10\nB2 5 0 10\nB3 5 60 10\nQ1 0 10 10\nQ2 0 50 10\nEND\nEND\n'\
'DEFINE SHAPE PLANE TOP B1 B2 B3\nBOT A1 A2 A3\nEND\nEND\nEND\nDEFINE LINE OPEN Q1 Q2 4\nEND\nEND\n'
CRACK='CREATE CRACK\n1\nSURFACE-CRACK\nEND\nNUMBER-OF-CRACKTIPELEMENTS\n5\n6\nEXTRA-LAYERS-OVER\n-1\n2\n'\
'EXTRA-LAYERS-UNDER\n2\n1\nSURFACE\nTOP\nTOP\nBOT\nCRACK-OPENING\nOPEN\nCRACK-FRONT\nHALF-ELLIPTICAL\n0\n4\n'\
'SIZE-OF-CRACKTIPELEMENTS\n4.5\n0.3\nEND\nEND\n'

run define NEW "$PLATE$CRACK"'PRINT ALL\nEND\nCREATE CRACK\n1\nEND\nEXIT\n'
has define "CRACK DATA NOT COMPLETE."
has define "ILLEGAL NUMBER OF CRACKTIP ELEMENTS."
has define "THE NUMBER OF ELEMENTS MUST BE GREATER OR EQUAL TO 0"
has define "EXTRA LAYERS MUST BE LESS THAN OR EQUAL TO 3"
has define "THE DEPTH MUST BE GREATER THAN 0 AND"
has define "THE ELEMENT SIZE MUST NOT EXCEED THE CRACK DEPTH"
has define "THE CRACK IS ALREADY DEFINED."
grep -q "^ CFRO1 " T1.LIS || fail "T1.LIS: no line CFRO1"
grep -q "^CREATE CRACK 1 SURFACE-CRACK .* HALF-ELLIPTICAL 4 SIZE-OF-CRACKTIPELEMENTS 0.3 END" T1.JNL ||
    fail "no journal line of CREATE CRACK"

# The journal of the run makes the crack again on a new model.
awk '/^CREATE CRACK/ { print; getline; print; exit } { print }' T1.JNL >rebuild.jnl
printf 'PRINT ALL\nEND\nEXIT\n' >>rebuild.jnl
printf '' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=R /COMMAND-FILE=rebuild.jnl /FORCED-EXIT >"$SCRATCH/rebuild" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q "^ CFRO1 " R.LIS || fail "R.LIS: no line CFRO1 after the journal ran"

run remove OLD 'DELETE CRACK\n1\n3D-MODEL\nEND\nCHANGE CRACK\n1\nEND\nDELETE CRACK\n1\n3D-MODEL\nEND\nPRINT ALL\nEND\nEXIT\n'
[ "$(grep -c "A CRACK IS NOT DEFINED FOR THIS SUPER ELEMENT." "$SCRATCH/remove")" -eq 2 ] ||
    fail "remove: CHANGE and DELETE CRACK did not both find no crack"
grep -q "^ CFRO1 " T1.LIS && fail "T1.LIS: CFRO1 still listed after DELETE CRACK"
true

# DEFINE and DELETE DAMPER from line mode: deleting a damper to ground under
# the AXIAL connection is refused with a message naming the kind, the damper
# and the connection; the damper stays in the model file, and DELETE DAMPER
# TO-GROUND in a later run deletes it without a message.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { ! grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: unexpected \"$2\""; }

run define NEW 'DEFINE POINT P1 0 0 0 END END\nPROPERTY MATERIAL M1 ELASTIC 2.1E11 0.3 7850 0 1.2E-5 END\nEND\nDEFINE DAMPER TO-GROUND D1 P1 M1 GLOBAL END END\nEND\nDELETE DAMPER AXIAL D1\nEND\nEND\nEND\nEXIT\n'
has define " ILLEGAL TYPE OF SPRING/DAMPER"
has define "DAMPER     D1       IS AXIAL"
grep -q "^DEFINE DAMPER TO-GROUND D1 P1 M1 GLOBAL$" T1.JNL || fail "journal line of the damper"

run delete OLD 'DELETE DAMPER TO-GROUND D1\nEND\nEND\nEND\nDEFINE DAMPER TO-GROUND D1 P1 M1 GLOBAL END END\nEND\nEXIT\n'
hasnt delete "ILLEGAL TYPE OF SPRING/DAMPER"
hasnt delete "ALREADY"
true

# MESH ALL on surfaces whose boundary a mapped grid cannot take as it
# stands: a 10 by 10 square with 4 elements on one side and 3 on the others
# has an odd element count, so one triangle is cut off at a mesh corner and
# the rest is a 3 by 3 grid (nine quadrilaterals and one triangle on 17
# nodes).
run() {
    local out=$1 name=$2 status_arg=$3
    shift 3
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=$name >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
count() { grep -cF -- "$2" "$SCRATCH/$1"; }
row() { grep -qE -- "^$2 *$3\$" "$SCRATCH/$1" || fail "$1: no row \"$2 ... $3\""; }

STATUS='PRINT STATUS\nEND\n'

run odd T1 NEW 'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\nDEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END\nDEFINE LINE LA P1 P2 4 LB P2 P3 3 LC P3 P4 3 LD P4 P1 3 END END\nDEFINE SURFACE SQ LA LB LC LD\nEND\nEND\nMESH ALL\n'"$STATUS"'EXIT\n'
grep -qE -- "^         1 triangular elements inserted at corners\$" "$SCRATCH/odd" || fail "odd: no triangle count"
[ "$(count odd "Mesh on SQ created")" -eq 1 ] || fail "odd: SQ not created"
row odd "NODES      TOTAL" 17
row odd "ELEMENTS   TOTAL" 10
row odd "           SHELL" 10
true

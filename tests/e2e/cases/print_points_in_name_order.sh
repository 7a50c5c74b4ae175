# PRINT POINT lists the points in name order after SET PRINT ALPHABETIC ON
# (A1, P1, P10, P9: a digit sorts before a letter, a shorter name before a
# longer one that starts with it), and in the order they were made without it.
run() {
    local out=$1
    shift
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$STATUS_ARG /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
# The point names of the listing, in the order listed.
listed() { grep -E '^(A1|P1|P10|P9) ' "$SCRATCH/$1" | cut -d' ' -f1 | tr '\n' ' '; }

STATUS_ARG=NEW run made 'DEFINE POINT P10 1 0 0\nP9 2 0 0\nP1 3 0 0\nA1 4 0 0\nEND\nEND\nPRINT POINT *\nGEOMETRY END\nEND\nEND\nEXIT\n'
[ "$(listed made)" = "P10 P9 P1 A1 " ] || fail "without the name order: $(listed made)"

STATUS_ARG=OLD run sorted 'SET PRINT ALPHABETIC ON END END\nPRINT POINT *\nGEOMETRY END\nEND\nEND\nEXIT\n'
[ "$(listed sorted)" = "A1 P1 P10 P9 " ] || fail "in name order: $(listed sorted)"
true

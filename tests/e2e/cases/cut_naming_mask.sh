# CUT with SET NAMING CUT MASK &&IIJJKK: a line between grid points is cut
# into pieces named from the grid indices of its end points, with a new
# point at the middle index; between neighbouring indices there is no
# middle and the names are automatic; with DEFAULT naming again the second
# piece gets an automatic name.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qE -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

GRID='SET NAMING CUT MASK &&IIJJKK END\nDEFINE POINT LP020000 0 0 0 LP040000 10 0 0 END END\nDEFINE LINE LI020000 LP020000 LP040000 4 END END\n'
run mask NEW "$GRID"'CUT LI020000 PREDEFINED-PLANE YZ-PLANE 5\nCUT LI030000 PREDEFINED-PLANE YZ-PLANE 7.5\nCUT LI030000 PREDEFINED-PLANE YZ-PLANE 6\nPRINT POINT * GEOMETRY END\nEND\nEND\nEXIT\n'
has mask "CUT line LI020000 into LI020000 and LI030000"
has mask "CUT line LI030000 into LI030000 and LI0D0000"
has mask "^LP030000 +5\.00000E\+00"
has mask "^LP0D0000 +7\.50000E\+00"
# Indices 6 and 7: the point is automatic, so the first piece keeps the name.
has mask "CUT line LI030000 into LI030000 and LI[0-9]"

run default OLD 'SET NAMING CUT DEFAULT END\nCUT LI0D0000 PREDEFINED-PLANE YZ-PLANE 8\nEXIT\n'
has default "CUT line LI0D0000 into LI0D0000 and LI[0-9]"

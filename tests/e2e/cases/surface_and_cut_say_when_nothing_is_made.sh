# A surface given fewer than three points is not made, and says so; a CUT
# whose plane misses the surface says that nothing was cut, as the same cut
# of a line does.
printf 'DEFINE POINT P1 0 0 0 P2 1 0 0 P3 1 1 0 P4 0 1 0 END END\nDEFINE SURFACE S2 P1 P2 END\nSQ P1 P2 P3 P4 END\nEND\nEND\nCUT SQ PREDEFINED-PLANE YZ-PLANE 5\nPRINT STATUS\nEND\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=S >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
grep -q "SURFACE NOT MADE: ITS BOUNDARY NEEDS AT LEAST THREE POINTS" "$SCRATCH/out" || fail "no message for S2"
grep -q "Not able to perform the cut with this tool." "$SCRATCH/out" || fail "no message for the missed cut"
printf 'PRINT SURFACE * GEOMETRY END\nEND\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /NAME=S >"$SCRATCH/surfaces" 2>>"$SCRATCH/stderr"
grep -q '^SQ ' "$SCRATCH/surfaces" || fail "SQ was not made, or the cut removed it"
grep -q '^S2 ' "$SCRATCH/surfaces" && fail "S2 was made"
true

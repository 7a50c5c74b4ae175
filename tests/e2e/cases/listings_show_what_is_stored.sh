# PRINT LINE * PROPERTY shows the eccentricity method that was stored, with
# its offsets: a local offset of (0, 2.5, 0) as LOCAL with a line Y= 2.500,
# a calculated one as CALC. A point mass of 1.2E8, too large for its
# fixed-point field, is shown with an exponent, never as asterisks.
printf "DEFINE POINT B 1 0 0 A 0 0 0 C 0 3 0 END END\nDEFINE LINE L1 B C 4 L2 C A 4 END END\nPROPERTY ECCENTRICITY-BEAM L1 LOCAL-COORDINATE-OFFSET 0 2.5 0\nL2 CALCULATED-NEGATIVE-Z-OFFSET\nEND\nPOINT-MASS B 1.2E8 1.2E8 1.2E8 1 2 3\nEND\nEND\nPRINT LINE * PROPERTY END\nEND\nEND\nPRINT POINT * PROPERTY END\nEND\nEND\nEXIT\n" |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=E >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
row() { grep -A1 "^$1   " "$SCRATCH/out" | tail -n +"$2" | head -1; }
[ "$(row L1 1 | cut -c63-70)" = "LOCAL:" ] || fail "L1: $(row L1 1)"
[ "$(row L1 2 | cut -c63-79)" = "Y=          2.500" ] || fail "L1 offset: $(row L1 2)"
[ "$(row L2 1 | cut -c63-66)" = "CALC" ] || fail "L2: $(row L2 1)"
[ "$(row B 1 | cut -c11-24)" = "  1.200000E+08" ] || fail "mass of B: $(row B 1)"
[ "$(row B 2 | cut -c11-24)" = "      1.000000" ] || fail "second mass line of B: $(row B 2)"
grep -q '\*\*\*\*' "$SCRATCH/out" && fail "a value is shown as asterisks"
true

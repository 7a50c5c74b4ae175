# Listings name each item's kind as the model holds it. PRINT TRANSFORMATION
# DECODED shows no coordinate system for a TRANSLATE or a SCALE
# transformation, and "cylindrical coordinate system." for a cylindrical
# system only. The empty tables of the three kinds of line load each
# name their own kind.
printf '%s\n' 'DEFINE TRANSFORMATION MOVE TRANSLATE DISPLACEMENTS 1 2 3 END END' \
    'DEFINE TRANSFORMATION GROW SCALE 2 2 2 END END' \
    'DEFINE COORDINATE-SYSTEM CYL CYLINDRICAL 0 0 0 0 0 1 1 0 0 END' \
    'DEFINE POINT P1 0 0 0 P2 2 0 0 END END' 'DEFINE LINE L1 P1 P2 2 END END' \
    'PROPERTY LOAD 1 CONCENTRATED P1 GLOBAL 0 0 -100 0 0 0 END' 'END' 'END' \
    'PRINT TRANSFORMATION MOVE DECODED' 'END' 'END' 'END' \
    'PRINT TRANSFORMATION GROW DECODED' 'END' 'END' 'END' \
    'PRINT TRANSFORMATION CYL DECODED' 'END' 'END' 'END' \
    'PRINT LOAD 1 LINE-LOAD ALL-LINES-INCLUDED' 'END' 'END' 'END' \
    'PRINT LOAD 1 PART-LINE-LOAD ALL-LINES-INCLUDED' 'END' 'END' 'END' \
    'PRINT LOAD 1 LINE-MOMENT ALL-LINES-INCLUDED' 'END' 'END' 'END' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=K >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
out=$SCRATCH/out
# The line after the "Transformation number:" line of transformation NAME.
kind_line() { grep -A2 "^ Transformation name: *$1 *\$" "$out" | tail -n 1; }
for name in MOVE GROW; do
    grep -q "^ Transformation name: *$name *\$" "$out" || { fail "$name is not listed"; continue; }
    kind_line "$name" | grep -q "coordinate system" && fail "$name is listed as a coordinate system"
done
[ "$(grep -c 'cylindrical coordinate system\.' "$out")" -eq 1 ] || fail "not one cylindrical coordinate system listed"
grep -A2 "^ Transformation name: *CYL *\$" "$out" | grep -q "cylindrical coordinate system\." ||
    fail "CYL is not listed as a cylindrical coordinate system"
for kind in "LINE LOAD" "PART-LINE LOAD" "LINE MOMENT"; do
    [ "$(grep -cE "^ +$kind +TABLE IS EMPTY" "$out")" -eq 1 ] || fail "not one empty table of $kind"
done
true

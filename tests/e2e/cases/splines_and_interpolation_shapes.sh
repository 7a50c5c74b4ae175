# Splines and interpolation shapes from line mode: a spline of two points is
# not defined, of three it is; an interpolation curve refuses a line that
# does not join its chain and offers only END once the chain is closed; a
# line that the shape uses keeps its end points under CHANGE LINE.
has() { grep -qF -- "$1" "$SCRATCH/out" || fail "no \"$1\""; }

printf 'DEFINE POINT A1 0 0 0\nA2 10 0 0\nB1 0 10 0\nB2 10 10 0\nC1 0 20 0\nEND\nEND\nDEFINE SPLINE SP1 A1 B1 END\nSP1 A1 B2 C1 END 4\nEND\nEND\nDEFINE LINE LA1 A1 A2 2\nLA2 A2 B2 2\nLA3 B2 A1 2\nLB1 B1 C1 2\nEND\nEND\nDEFINE SHAPE INTERPOLATION IP1 A1\nLB1\nLA1 LA2 LA3\nEND\nB1 LB1 END\nEND\nEND\nEND\nCHANGE LINE LB1 B1 A2 3\nC1 B1 3\nEND\nEND\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
has "LINE NOT DEFINED"
has "Line LB1 is not attached to previous point"
has "Line is closed. Enter END"
has " ENDPOINT CANNOT BE CHANGED WHEN"
grep -q "^SP1 A1 B2 C1 END 4" T.JNL || fail "no journal line of the spline SP1"
grep -q "^DEFINE SHAPE INTERPOLATION IP1 A1 LA1 LA2 LA3 END B1 LB1 END" T.JNL || fail "no journal line of IP1"
grep -q "^CHANGE LINE LB1 C1 B1 3" T.JNL || fail "no journal line of the change of LB1"

# A name in quotes is a name wherever a name is asked, never a keyword: a
# point named A is moved by CHANGE POINT 'A' (unquoted, A selects
# ALL-POINTS-INCLUDED), and the journal keeps the quotes, so that replaying it
# makes the same model.
printf "DEFINE POINT B 1 0 0 A 0 0 0 END END\nCHANGE POINT 'A' 5 5 5\nEND\nEND\nPROPERTY POINT-MASS 'A' 7 0 0 0 0 0\nEND\nEND\nEXIT\n" |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=Q >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
grep -q "^CHANGE POINT 'A' 5" Q.JNL || fail "the journal lost the quotes of 'A'"

# The geometry and point-mass listings of a model: the points' rows.
listing() {
    printf 'PRINT POINT * GEOMETRY END\nEND\nEND\nPRINT POINT * PROPERTY END\nEND\nEND\nEXIT\n' |
        "$VANTEL_PROGRAM" -L /NAME="$1" 2>>"$SCRATCH/stderr" | grep -E '^(A|B) |^  +[0-9]' >"$SCRATCH/$1.rows"
}
listing Q
grep -q '^A  *5\.00000E+00  *5\.00000E+00  *5\.00000E+00' "$SCRATCH/Q.rows" || fail "A is not at (5, 5, 5)"
grep -q '^B  *1\.00000E+00  *0\.00000E+00  *0\.00000E+00' "$SCRATCH/Q.rows" || fail "B moved"
grep -q '^A  *7\.000' "$SCRATCH/Q.rows" || fail "the mass is not on A"
[ "$(grep -c '^B ' "$SCRATCH/Q.rows")" = 1 ] || fail "B got a mass"

cp Q.JNL replay.JNL
vantel -L /STATUS=NEW /NAME=R /COMMAND-FILE=replay /FORCED-EXIT
expect_status 0
listing R
expect_same "$SCRATCH/R.rows" "$SCRATCH/Q.rows"

# Commas separate fields as blanks do, also between numbers: 7,8,9 and
# 7 8,9 and 7 ,8 ,9 and 7, 8, 9 all give (7, 8, 9); two commas in a row give
# an empty field, its default. P4,,, takes the three defaults (the last
# position entered) instead of asking for Z again. Each point goes into a
# model of its own, as two points cannot share a place.
number=0
for answer in '7,8,9' '7 8,9' '7 ,8 ,9' '7, 8, 9' '7,,9' '7 8,9,'; do
    number=$((number + 1))
    printf 'DEFINE POINT PA %s END END\n' "$answer" >"c$number.JNL"
    vantel -L /STATUS=NEW /NAME="M$number" /COMMAND-FILE="c$number" /FORCED-EXIT
    expect_status 0
    printf 'PRINT POINT * GEOMETRY END\nEND\nEND\nEXIT\n' |
        "$VANTEL_PROGRAM" -L /NAME="M$number" 2>>"$SCRATCH/stderr" | grep '^PA ' >"$SCRATCH/M$number.row"
    expected='7.00000E+00  8.00000E+00  9.00000E+00'
    [ "$answer" = '7,,9' ] && expected='7.00000E+00  0.00000E+00  9.00000E+00'
    grep -q "$expected" "$SCRATCH/M$number.row" || fail "PA $answer: $(cat "$SCRATCH/M$number.row")"
done

# P4,,, takes the last position entered: it is P1's, so P4 is refused as
# a second point there; the file goes on with P5, which is made.
printf 'DEFINE POINT P1 1 2 3 P4,,,\nP5 4 5 6 END END\n' >defaults.JNL
vantel -L /STATUS=NEW /NAME=D /COMMAND-FILE=defaults /FORCED-EXIT
expect_status 0
grep -q "THIS POINT ALREADY DEFINED AS P1" VANTEL.MLG || fail "P4,,, did not take the position of P1"
grep -q "^P5 4" D.JNL || fail "P5 after P4,,, was not read"

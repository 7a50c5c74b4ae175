# A line longer than the input line (512 characters) is refused whole with
# a message naming the limit, never cut: 345678 starting in column 510
# would otherwise give Z = 345. In a command file the file is left as for
# any refused answer (status 1 with /FORCED-EXIT); typed, the line is asked
# again. Nothing of the line reaches the journal.
long=$(printf 'DEFINE POINT ZZ 1 2%*s345678%*s7' 490 '' 85 '')
[ "${#long}" -gt 512 ] || fail "the test line is not long enough"
printf 'DEFINE POINT P1 0 0 0 END END\n%s\nEND\nEND\n' "$long" >long.JNL
vantel -L /STATUS=NEW /NAME=L /COMMAND-FILE=long /FORCED-EXIT
expect_status 1
grep -q "LINE LONGER THAN 512 CHARACTERS REFUSED" VANTEL.MLG || fail "no message naming the limit"
grep -q "ZZ" L.JNL && fail "the refused line reached the journal"

printf '%s\nDEFINE POINT OK 1 1 1 END END\nPRINT POINT * GEOMETRY END\nEND\nEND\nEXIT\n' "$long" |
    "$VANTEL_PROGRAM" -L /NAME=L >"$SCRATCH/typed" 2>>"$SCRATCH/stderr"
grep -q "LINE LONGER THAN 512 CHARACTERS REFUSED" "$SCRATCH/typed" || fail "no message for the typed line"
grep -q '^OK  ' "$SCRATCH/typed" || fail "the line after the refused one was not read"
grep -q '^ZZ ' "$SCRATCH/typed" && fail "a point was made of the refused line"
true

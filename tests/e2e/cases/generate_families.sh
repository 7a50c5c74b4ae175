# GENERATE from line mode: twelve points AB01 .. AB12 along one range, a
# pattern with X first refused and asked again, a name pattern too long for
# its numbers refused before anything is made, a block of 3 x 2 x 2 positions
# giving 12 points, 20 lines, 11 surfaces and 2 bodies, a ring of lines in a
# cylindrical system; the journal replays into a model with the same counts.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
# The count of the last report line holding TEXT.
count_of() { grep -F -- "$2" "$SCRATCH/$1" | tail -1 | grep -oE '[0-9]+' | head -1; }
expect_count() {
    [ "$(count_of "$1" "$2")" = "$3" ] || fail "$1: \"$2\" is $(count_of "$1" "$2"), not $3"
}

COMMANDS='GENERATE POINT AB 1 12 1 1 END CARTESIAN 0 0 0 1 0 0 END\n'
COMMANDS=$COMMANDS'GENERATE POINT X1&I\nQ&I 1 3 1 1 END CARTESIAN 0 0 100 1 0 0 END\n'
COMMANDS=$COMMANDS'GENERATE POINT ABCDEF&I 1 12 1 1 END\n'
COMMANDS=$COMMANDS'GENERATE BODY BX&IJK 1 3 1 1 1 2 1 1 1 2 1 1 CARTESIAN 0 0 50 10 0 0 END 0 10 0 END 0 0 10 END\n'
COMMANDS=$COMMANDS'GENERATE LINE C&I 1 5 1 2 END CYLINDRICAL 0 0 0 0 0 1 1 0 0\n10 0 -20 0 90 0 END\n'
run first NEW "${COMMANDS}EXIT\n"

grep -qE "GENERATED +12 NEW POINTS" "$SCRATCH/first" || fail "first: not 12 new points"
grep -qF "ILLEGAL CHARACTER X USED" "$SCRATCH/first" || fail "first: X first not refused"
grep -qE "GIVEN COMBINATION TOO LARGE. DEMANDS" "$SCRATCH/first" || fail "first: long pattern not refused"
grep -qE "^ +9 CHARACTERS\." "$SCRATCH/first" || fail "first: the demand is not 9 characters"
expect_count first "NEW LINES" 4
expect_count first "EXISTING POINTS USED" 1
grep -E "GENERATED +(12 NEW POINTS|20 NEW LINES|11 NEW SURFACES|2 NEW BODIES)" "$SCRATCH/first" >"$SCRATCH/block"
[ "$(wc -l <"$SCRATCH/block")" -ge 4 ] || fail "first: the block does not report 12, 20, 11 and 2 items"
grep -q "^GENERATE BODY BX&IJK 1 3 1 1 1 2 1 1 1 2 1 1" T1.JNL || fail "no journal line of GENERATE BODY"

# The journal made again into a new model reports the same counts.
grep -v '^%%' T1.JNL >"$SCRATCH/commands"
cp T1.JNL replay.jnl
rm T1.MOD
vantel -L /STATUS=NEW /NAME=T1 /COMMAND-FILE=replay.jnl /FORCED-EXIT
expect_status 0
grep -E "GENERATED|EXISTING" "$SCRATCH/first" >"$SCRATCH/counts.first"
grep -E "GENERATED|EXISTING" "$SCRATCH/stdout" >"$SCRATCH/counts.replay"
expect_same "$SCRATCH/counts.replay" "$SCRATCH/counts.first"

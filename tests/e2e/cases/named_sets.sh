# Named sets from line mode: DELETE SET refuses names that are not sets,
# illegal characters (caret under the first) and names over 8 characters;
# a set defined in one run is deleted in a second and gone in a third; a
# name in use is refused by DEFINE SET; a mask that matches no point is
# refused and asked again, while a mask of sets matches the named sets.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { grep -qF -- "$2" "$SCRATCH/$1" && fail "$1: unexpected \"$2\""; true; }

run refused NEW 'DELETE SET NOSUCH\nEND END\nDELETE SET 1S\nEND END\nDELETE SET ABCDEFGHI\nEND END\nEXIT\n'
has refused "THE NAME NOSUCH    IS NOT"
has refused "DEFINED"
has refused "ILLEGAL CHARACTER USED IN 1S"
# The run log shows the caret under the 1 on the line after.
grep -A1 "ILLEGAL CHARACTER USED IN 1S" VANTEL.MLG | tail -1 | grep -q '^ *\^$' || fail "no caret line"
[ "$(grep -A1 'ILLEGAL CHARACTER USED IN 1S' VANTEL.MLG | tail -1 | awk '{print index($0, "^")}')" = \
  "$(grep 'ILLEGAL CHARACTER USED IN 1S' VANTEL.MLG | awk '{print index($0, "1S")}')" ] ||
    fail "caret not under the 1"
has refused " TEXT VARIABLE TO LONG,"
has refused "ONLY  8 CHARACTER ALLOWED."

run define OLD 'DEFINE SET S1 END END END\nEXIT\n'
hasnt define "**"
run delete OLD 'DELETE SET S1 END END\nEXIT\n'
hasnt delete "**"
run gone OLD 'DELETE SET S1\nEND END\nDEFINE SET S2 END END END\nDEFINE SET S2\nEND END\nEXIT\n'
has gone "THE NAME S1        IS NOT"
has gone "THE NAME S2        IS ALREADY"

run masks OLD 'DEFINE SET S3 UNION-WITH POINTS P*\nS*\nEND END END END\nEXIT\n'
has masks "MASKED NAME GIVEN DID NOT MATCH ANY NAMES."
[ "$(grep -c 'MASKED NAME' "$SCRATCH/masks")" = 1 ] || fail "the mask of sets was refused"
grep -q "^DEFINE SET S3 UNION-WITH POINTS S\* END" T1.JNL || fail "journal line of DEFINE SET S3"
true

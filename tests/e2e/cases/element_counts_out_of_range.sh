# SET DEFAULT NUMBEROF-ELEMENTS takes a count of 1 to 10000 as DEFINE LINE
# takes 1 and more: 0, -1, 100000 and 10001 are each refused and asked again,
# and the 2 given then meshes a triangle. A surface whose boundary has more
# elements than the mesher numbers (three lines of 30000) is refused with
# "TOO MANY ELEMENTS ON ONE SIDE."; no run ends in a system error.
SURFACE=('SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 END END')
printf '%s\n' 'SET DEFAULT NUMBEROF-ELEMENTS 0' -1 100000 10001 '2 END END' "${SURFACE[@]}" \
    'DEFINE SURFACE S1 P1 P2 P3 END' 'END' 'END' 'MESH ALL' 'PRINT STATUS' 'END' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/counts" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q "SYSTEM ERROR" "$SCRATCH/counts" && fail "a system error: $(grep -A2 'SYSTEM ERROR' "$SCRATCH/counts")"
[ "$(grep -c 'Number of elements must be greater than 0\.' "$SCRATCH/counts")" = 2 ] || fail "0 and -1 not refused"
[ "$(grep -c 'Number of elements must not be greater than 10000\.' "$SCRATCH/counts")" = 2 ] ||
    fail "100000 and 10001 not refused"
grep -q '^SET DEFAULT NUMBEROF-ELEMENTS 2 END$' T1.JNL || fail "the count 2 is not journalled"
grep -qE '^ELEMENTS   TOTAL  *3$' "$SCRATCH/counts" || fail "the triangle was not meshed in three elements"

printf '%s\n' "${SURFACE[@]}" 'DEFINE LINE L1 P1 P2 30000 L2 P2 P3 30000 L3 P3 P1 30000 END END' \
    'DEFINE SURFACE S1 L1 L2 L3 END' 'END' 'MESH ALL' 'PRINT STATUS' 'END' >big.JNL
vantel -L /STATUS=NEW /NAME=T2 /COMMAND-FILE=big /FORCED-EXIT
expect_status 0
grep -q "SYSTEM ERROR\|runtime error" "$SCRATCH/stdout" "$SCRATCH/stderr" && fail "a system error"
grep -q "TOO MANY ELEMENTS ON ONE SIDE\." "$SCRATCH/stdout" || fail "the surface of 90000 boundary elements was not refused"
grep -q "Mesh on S1 failed" "$SCRATCH/stdout" || fail "no failed mesh of S1"
true

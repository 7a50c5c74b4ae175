# READ DXF with journalling on writes the names of the points it reuses as
# DEFINE would read them back: a point named E (END at a name question) or N
# (NOT-MESH-CORNERS in the boundary of DEFINE SURFACE) stands in quotes, so
# that the journal replays with status 0 to the same model.
mkdir DRAW
printf '  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n0\n 20\n0\n 30\n0\n 11\n5\n 21\n0\n 31\n0\n  0\n3DFACE\n 10\n0\n 20\n0\n 30\n0\n 11\n5\n 21\n0\n 31\n0\n 12\n5\n 22\n5\n 32\n0\n 13\n0\n 23\n5\n 33\n0\n  0\nENDSEC\n  0\nEOF\n' >DRAW/FACE.DXF
printf "DEFINE POINT 'E' 5 0 0 'N' 5 5 0 END END\nREAD JOURNALLING-MODE ON DXF DRAW/ FACE\nEXIT\n" |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=Q >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q "^ DEFINE LINE LI0 PO0 'E' " Q.JNL || fail "the line's end point E is not quoted: $(cat Q.JNL)"
grep -q "^ DEFINE SURFACE .* 'E' 'N' " Q.JNL || fail "the surface's points E and N are not quoted: $(cat Q.JNL)"

# The geometry listings of a model.
listing() {
    printf 'PRINT POINT * GEOMETRY END\nEND\nEND\nPRINT LINE * GEOMETRY END\nEND\nEND\nPRINT SURFACE * GEOMETRY END\nEND\nEND\nEXIT\n' |
        "$VANTEL_PROGRAM" -L /NAME="$1" 2>>"$SCRATCH/stderr" | grep -E '^(PO|LI|SU|E |N )' >"$SCRATCH/$1.rows"
}
listing Q
[ "$(grep -c '^SU' "$SCRATCH/Q.rows")" -ge 1 ] || fail "no surface listed: $(cat "$SCRATCH/Q.rows")"

cp Q.JNL replay.JNL
vantel -L /STATUS=NEW /NAME=R /COMMAND-FILE=replay /FORCED-EXIT
expect_status 0
listing R
expect_same "$SCRATCH/R.rows" "$SCRATCH/Q.rows"

# READ DXF from line mode: the import is bracketed by its two messages and
# writes its log beside the drawing (a name given with ".dxf" gets no second
# extension); with journalling off the journal holds the READ command with
# its choices, the prefix and the name; a missing drawing is reported after
# the closing message; READ END reads nothing. With journalling on the
# journal holds a DEFINE line per new point and line and no READ line; a
# POINT on an existing point and a LINE drawn twice count as warnings.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

mkdir DRAW
printf '  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n  8\n0\n 10\n1\n 20\n2\n 40\n3\n  0\nENDSEC\n  0\nEOF\n' >DRAW/PLATE.DXF

run first NEW 'READ DXF-SETTINGS POLYLINE-MODE TO-SPLINE END DXF DRAW/ plate.dxf\nREAD DXF DRAW/ MISSING\nREAD END\nEXIT\n'
has first "DXF READ STARTED ............."
has first "............. DXF READ ENDED"
has first "Warning when building the geometry model"
has first "Error when opening DXF file or file not found"
[ -f DRAW/PLATE.LOG ] || fail "no log DRAW/PLATE.LOG"
grep -q "^Total number of CIRCLEs read:           1$" DRAW/PLATE.LOG || fail "log without the CIRCLE count"
grep -q "^Number of CIRCLEs skipped/not supported:   1$" DRAW/PLATE.LOG || fail "log without the skipped CIRCLE"
grep -q "^ READ DXF-SETTINGS POLYLINE-MODE TO-SPLINE END DXF DRAW/ PLATE.DXF$" T1.JNL ||
    fail "no journal line of the READ command"
grep -q "READ END" T1.JNL && fail "READ END journalled"
# The missing drawing: the error comes after the closing message.
awk '/Error when opening DXF file/ { if (!ended) bad = 1 } /DXF READ ENDED/ { ended++ } END { exit bad }' \
    "$SCRATCH/first" || fail "error reported before the closing message"

printf '  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n 10\n1\n 20\n2\n 30\n3\n  0\nPOINT\n 10\n1\n 20\n2\n 30\n3\n  0\nLINE\n 10\n0\n 20\n0\n 30\n0\n 11\n5\n 21\n0\n 31\n0\n  0\nLINE\n 10\n5\n 20\n0\n 30\n0\n 11\n0\n 21\n0\n 31\n0\n  0\nLINE\n 10\n7\n 20\n7\n 30\n0\n 11\n7\n 21\n7\n 31\n0\n  0\nENDSEC\n  0\nEOF\n' >DRAW/LINES.DXF
printf 'READ JOURNALLING-MODE ON DXF DRAW/ LINES\nDEFINE POINT Q1 5 0 0\nEND\nEND\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T2 >"$SCRATCH/second" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
has second "THIS POINT ALREADY DEFINED AS PO2"
grep -v '^%%' T2.JNL | grep -v '^DEFINE POINT Q1\|^END' >"$SCRATCH/journal"
printf ' DEFINE POINT PO0 1. 2. 3. END END\n DEFINE POINT PO1 0. 0. 0. END END\n DEFINE POINT PO2 5. 0. 0. END END\n DEFINE LINE LI0 PO1 PO2 4 END END\n DEFINE POINT PO3 7. 7. 0. END END\n' |
    cmp -s - "$SCRATCH/journal" || fail "journal of the import: $(cat "$SCRATCH/journal")"
grep -q "^Number of POINTs with warning:    1$" DRAW/LINES.LOG || fail "no POINT warning in the log"
grep -q "^Number of LINEs with warning:     1$" DRAW/LINES.LOG || fail "no LINE warning in the log"

# An ARC: centre, start and end point, then the arc from start to end about the centre.
printf '  0\nSECTION\n  2\nENTITIES\n  0\nARC\n 10\n20\n 20\n0\n 30\n0\n 40\n5\n 50\n0\n 51\n90\n  0\nENDSEC\n  0\nEOF\n' >DRAW/ARC.DXF
printf 'READ JOURNALLING-MODE ON DXF DRAW/ ARC\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T3 >"$SCRATCH/third" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -v '^%%' T3.JNL >"$SCRATCH/journal"
printf ' DEFINE POINT PO0 20. 0. 0. END END\n DEFINE POINT PO1 25. 0. 0. END END\n DEFINE POINT PO2 20. 5. 0. END END\n DEFINE ARC LI0 PO1 PO2 PO0 4 END END\n' |
    cmp -s - "$SCRATCH/journal" || fail "journal of the arc: $(cat "$SCRATCH/journal")"
true

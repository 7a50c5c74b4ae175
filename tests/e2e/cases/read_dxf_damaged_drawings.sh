# READ DXF of drawings that do not arrive whole. An ARC of 270 degrees and a
# semicircle come in as two arcs each, split on the drawn side. A drawing cut
# in its ENTITIES section is reported with the line where it ends, makes
# nothing, and a command-file run told to exit ends with status 1; so does
# every other damaged drawing, while the whole drawing ends with 0. A
# POLYLINE with a bulge, an INSERT of 100000 columns and a POINT at 1e39 each
# get their message, and the journal of their import replays to the same model.
mkdir DRAW
section() { printf '  0\nSECTION\n  2\nENTITIES\n%s  0\nENDSEC\n  0\nEOF\n' "$1"; }
section '  0\nARC\n 10\n0\n 20\n0\n 30\n0\n 40\n10\n 50\n0\n 51\n270\n  0\nARC\n 10\n100\n 20\n0\n 30\n0\n 40\n10\n 50\n0\n 51\n180\n' |
    sed 's/\\n/\n/g' >DRAW/ARCS.DXF

# Imports with journalling on and lists the model: import RUN DRAWING...
import() {
    local run=$1
    shift
    for drawing in "$@"; do printf 'READ JOURNALLING-MODE ON DXF DRAW/ %s\n' "$drawing"; done >"$SCRATCH/commands"
    printf 'PRINT ALL END\nEXIT\n' >>"$SCRATCH/commands"
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME="$run" <"$SCRATCH/commands" >"$SCRATCH/$run.out" 2>>"$SCRATCH/stderr"
    status=$?
}
# Replays the journal of RUN into the run REPLAY (told to exit): the same
# commands journalled and the same listing.
replay() {
    local run=$1 again=$2
    grep -v '^%%' "$run.JNL" | grep -v '^ *PRINT\|^ *EXIT' >"$again.JNL.IN"
    printf 'PRINT ALL END\nEND\nEXIT\n' >>"$again.JNL.IN"
    mv "$again.JNL.IN" "REPLAY$again.JNL"
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME="$again" /COMMAND-FILE="REPLAY$again" /FORCED-EXIT \
        >"$SCRATCH/$again.out" 2>>"$SCRATCH/stderr" </dev/null
    status=$?
    expect_status 0
    grep -q "ILLEGAL\|NOT DEFINED\|ALREADY DEFINED\|TOO CLOSE" "$SCRATCH/$again.out" &&
        fail "replay of $run refused: $(grep "ILLEGAL\|NOT DEFINED\|ALREADY DEFINED\|TOO CLOSE" "$SCRATCH/$again.out")"
    words() { grep -v '^%%' "$1" | grep -v '^ *PRINT\|^ *EXIT' | tr -s ' ' '\n' | grep -v '^$'; }
    words "$run.JNL" >"$SCRATCH/$run.words"
    words "$again.JNL" >"$SCRATCH/$again.words"
    expect_same "$SCRATCH/$again.words" "$SCRATCH/$run.words"
    sed "s/$run\./R./g" "$run.LIS" >"$SCRATCH/$run.lis"
    sed "s/$again\./R./g" "$again.LIS" >"$SCRATCH/$again.lis"
    expect_same "$SCRATCH/$again.lis" "$SCRATCH/$run.lis"
}

import A ARCS
expect_status 0
grep -v '^%%' A.JNL | grep '^ DEFINE' >"$SCRATCH/arcs"
# 0 to 270 about (0, 0): split at 135 degrees; the semicircle about (100, 0) at 90.
printf '%s\n' ' DEFINE POINT PO0 0. 0. 0. END END' ' DEFINE POINT PO1 10. 0. 0. END END' \
    ' DEFINE POINT PO2 -7.071068 7.071068 0. END END' ' DEFINE POINT PO3 0. -10. 0. END END' \
    ' DEFINE ARC LI0 PO1 PO2 PO0 4 END END' ' DEFINE ARC LI1 PO2 PO3 PO0 4 END END' \
    ' DEFINE POINT PO4 100. 0. 0. END END' ' DEFINE POINT PO5 110. 0. 0. END END' \
    ' DEFINE POINT PO6 100. 10. 0. END END' ' DEFINE POINT PO7 90. 0. 0. END END' \
    ' DEFINE ARC LI2 PO5 PO6 PO4 4 END END' ' DEFINE ARC LI3 PO6 PO7 PO4 4 END END' >"$SCRATCH/expected"
expect_same "$SCRATCH/arcs" "$SCRATCH/expected"
grep -q "^Number of ARCs made as two or three arcs:           2$" DRAW/ARCS.LOG || fail "split arcs not counted"
replay A B

# A drawing cut in the middle of its ENTITIES section (a POINT, a LINE, then
# the next LINE cut after its start point): nothing is made, the line of the
# end is named, and the run told to exit after its command file fails.
section '  0\nPOINT\n 10\n1\n 20\n2\n 30\n3\n  0\nLINE\n 10\n0\n 20\n0\n 11\n5\n 21\n0\n  0\nLINE\n 10\n5\n 20\n5\n 30\n0\n 11\n9\n' |
    sed 's/\\n/\n/g' >"$SCRATCH/whole"
head -n 28 "$SCRATCH/whole" >DRAW/CUT.DXF
printf 'READ JOURNALLING-MODE ON DXF DRAW/ CUT\nDEFINE POINT AFTER 9 9 9 END END\n' >cut.JNL
vantel -L /STATUS=NEW /NAME=C /COMMAND-FILE=cut /FORCED-EXIT
expect_status 1
grep -q "DXF FILE LINE 28: FILE ENDS, ENDSEC EXPECTED" "$SCRATCH/stdout" || fail "no line of the cut"
grep -q "DXF FILE INCOMPLETE OR DAMAGED" "$SCRATCH/stdout" || fail "no damaged-file message"
grep -q "^DXF FILE LINE 28: FILE ENDS, ENDSEC EXPECTED$" DRAW/CUT.LOG || fail "the cut is not in the log"
grep -q '^ DEFINE' C.JNL && fail "the damaged drawing made: $(grep '^ DEFINE' C.JNL)"
grep -q 'DEFINE POINT AFTER' C.JNL && fail "the command file went on after the damaged drawing"

# Damaged drawings, each made from the whole one: none ends with status 0.
whole=$(cat "$SCRATCH/whole")
damaged() {
    printf '%s\n' "$2" >"DRAW/$1.DXF"
    printf 'READ DXF DRAW/ %s\n' "$1" >"$1.JNL"
    vantel -L /STATUS=NEW /NAME="RUN$1" /COMMAND-FILE="$1" /FORCED-EXIT
    expect_status 1
}
for n in 1 2 5 9 12 13 20 27 32 33 34 35; do damaged "CUT$n" "$(head -n "$n" "$SCRATCH/whole")"; done
damaged CODE "${whole/ 20
2/2O
2}"
damaged NAN "${whole/ 10
1/ 10
nan}"
damaged HUGE "${whole/ 10
1/ 10
1e400}"
damaged REAL70 "${whole/  0
POINT/  0
POLYLINE
 70
1.5
  0
POINT}"
damaged NOSEQEND "${whole/  0
POINT/  0
POLYLINE
 66
1
  0
VERTEX
 10
1
  0
POINT}"
damaged NOENDBLK "$(printf '  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n  0\nPOINT\n  0\nENDSEC')
$whole"
damaged NOENDSEC "${whole/  0
ENDSEC
/}"
damaged LONG "${whole/ 20
2/ 20
2$(printf '%0300d' 0)}"
damaged CRONLY "$(printf '%s' "$whole" | tr '\n' '\r')"
damaged BYTES "$(awk 'BEGIN { srand(7); for (i = 0; i < 600; i++) printf "%c", 1 + int(rand() * 126) }')"
printf '%s\n' "$whole" >DRAW/WHOLE.DXF
printf 'READ DXF DRAW/ WHOLE\n' >WHOLE.JNL
vantel -L /STATUS=NEW /NAME=RUNWHOLE /COMMAND-FILE=WHOLE /FORCED-EXIT
expect_status 0

# A POLYLINE with a bulge (made straight), an INSERT of 100000 columns (a
# fault of its line: the POINT before it is not made either) and a POINT at
# 1e39 (refused).
section '  0\nPOLYLINE\n 66\n1\n 70\n0\n  0\nVERTEX\n 10\n0\n 20\n0\n 42\n1\n  0\nVERTEX\n 10\n10\n 20\n0\n  0\nVERTEX\n 10\n10\n 20\n5\n  0\nSEQEND\n' |
    sed 's/\\n/\n/g' >DRAW/BULGE.DXF
printf '  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n 10\n0\n 20\n0\n 30\n0\n  0\nPOINT\n 10\n0\n 20\n0\n 30\n0\n  0\nENDBLK\n  0\nENDSEC\n' >DRAW/COLUMNS.DXF
section '  0\nPOINT\n 10\n1\n 20\n1\n 30\n0\n  0\nINSERT\n  2\nB\n 10\n0\n 20\n0\n 30\n0\n 70\n100000\n' |
    sed 's/\\n/\n/g' >>DRAW/COLUMNS.DXF
section '  0\nPOINT\n 10\n1e39\n 20\n0\n 30\n0\n  0\nPOINT\n 10\n3\n 20\n3\n 30\n3\n' | sed 's/\\n/\n/g' >DRAW/FAR.DXF
import M BULGE COLUMNS FAR
expect_status 0
for said in "DXF POLYLINES WITH BULGES, MADE STRAIGHT: 1" \
    "DXF FILE LINE 50: GROUP 70 OUT OF RANGE -32768 TO 32767" "DXF FILE INCOMPLETE OR DAMAGED" \
    "POINT AT LINE 6 NOT MADE: A VALUE BEYOND THE RANGE OF THE MODEL" "Error when building the geometry model"; do
    grep -qF "$said" "$SCRATCH/M.out" || fail "no \"$said\""
done
grep -q "^Number of POLYLINEs with bulges, made straight:     1$" DRAW/BULGE.LOG || fail "the bulge is not counted"
grep -q '^ DEFINE POINT PO[0-9]* 1. 1. 0. END END$' M.JNL && fail "the POINT before the INSERT was made"
grep -q '^ DEFINE POINT PO[0-9]* 3. 3. 3. END END$' M.JNL || fail "the POINT after the far one is lost"
grep -qi 'inf\|nan' M.JNL && fail "a number that is none in the journal: $(grep -i 'inf\|nan' M.JNL)"
replay M N
true

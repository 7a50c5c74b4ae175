# A hidden-line drawing whose store overflows is drawn again quadrant by
# quadrant, down to a deepest level; a piece that still overflows there is
# left out of the picture, and the drawing says so. The fixture: 26000 beam
# elements along one line seen end on (eye along z), so that every one of
# them lies on the same spot of the screen in every quadrant. Each hidden-line
# DISPLAY MESH tells once that the picture may be incomplete (graphics
# warning 96: the line store is full), with the library's report in the run
# log; the run goes on to its end. The wire drawing keeps no store and
# tells nothing.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
printf '%s\n' 'SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END' 'DEFINE POINT P1 0 0 0 P2 0 0 10 P3 1 1 0 END END' \
    'DEFINE LINE L1 P1 P2 26000 END END' 'MESH ALL' \
    'SET GRAPHICS HIDDEN ON END END' 'DISPLAY MESH' 'DISPLAY MESH' \
    'SET GRAPHICS HIDDEN OFF END END' 'DISPLAY MESH' 'DEFINE POINT P4 2 2 0 END END' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file window-01.png

told=$(grep -cE 'Graphics library warning +96 in routine' "$SCRATCH/out")
[ "$told" = 2 ] || fail "the two hidden-line drawings told $told times of the overflow, not once each: $(grep -A1 'Graphics library' "$SCRATCH/out")"
[ "$(grep -c 'The picture may be incomplete' "$SCRATCH/out")" = 2 ] ||
    fail "no word that the picture may be incomplete: $(grep -A1 'Graphics library' "$SCRATCH/out")"
# Told after the first hidden-line DISPLAY MESH, before the second.
awk '/#DISPLAY MESH/ { n++ } /Graphics library warning/ && n == 1 { ok = 1 } END { exit !ok }' "$SCRATCH/out" ||
    fail "the first hidden-line drawing did not tell of the overflow"
# The wire drawing after SET GRAPHICS HIDDEN OFF tells nothing.
awk '/#SET GRAPHICS HIDDEN OFF/ { off = 1 } off && /Graphics library warning/ { bad = 1 } END { exit bad }' "$SCRATCH/out" ||
    fail "the wire drawing told of an overflow"
grep -q '^ \*\*TAVO ERROR *96$' VANTEL.MLG || fail "no report of error 96 in the run log"
grep -q '^DEFINE POINT P4' T1.JNL || fail "the command after the drawings was not run"

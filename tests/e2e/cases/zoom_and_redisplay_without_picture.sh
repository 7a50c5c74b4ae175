# ZOOM OFF and ZOOM REDISPLAYED-OFF on a model of one point fit the views to
# the size the automatic fit gives it (the point has no extent) and end
# without a system error; RE-DISPLAY before any picture only changes the
# display mode and opens no window.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
printf '%s\n' 'RE-DISPLAY MESH' 'ZOOM OFF' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=NONE >"$SCRATCH/none" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_no_file window-01.png

printf '%s\n' 'DEFINE POINT P1 5 5 5 END END' 'DISPLAY GEOMETRY' 'ZOOM OFF' 'ZOOM REDISPLAYED-OFF' \
    'ZOOM OFF' 'RE-DISPLAY ALL' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=ONE >"$SCRATCH/one" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q 'SYSTEM ERROR' "$SCRATCH/one" VANTEL.MLG && fail "a system error: $(grep -h 'SYSTEM ERROR' "$SCRATCH/one" VANTEL.MLG | head -1)"
expect_file window-01.png

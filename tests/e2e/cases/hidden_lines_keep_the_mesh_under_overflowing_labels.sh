# A hidden-line drawing whose elements fit the store but whose node numbers,
# drawn after them, overflow it is drawn again quadrant by quadrant, and each
# quadrant must draw its elements again: DISPLAY MESH with hidden lines of a
# plate of 30 x 30 four-node shells, once without labels and once with LABEL
# NODE-NUMBER ON. Both pictures are cut into 4 x 4 tiles; every tile where
# the drawing without labels has more than 50 mesh (red) pixels must keep at
# least half of them under the numbers.
. "$E2E_HELPERS/picture_tiles.bash"
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
printf '%s\n' 'SET DEFAULT NUMBEROF-ELEMENTS 30 END END' 'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
    'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' 'DEFINE SURFACE S1 P1 P2 P3 P4 END' 'END' 'END' \
    'MESH ALL' 'SET GRAPHICS HIDDEN ON END END' 'DISPLAY MESH' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/plain" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file window-01.png
mv window-01.png "$SCRATCH/plain.png"
printf '%s\n' 'SET GRAPHICS HIDDEN ON END END' 'LABEL NODE-NUMBER ON END END' 'DISPLAY MESH' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/labelled" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file window-01.png

expect_red_kept "$SCRATCH/plain.png" window-01.png 50

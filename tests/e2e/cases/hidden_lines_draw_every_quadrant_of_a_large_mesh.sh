# A mesh too large for the hidden-line store in one pass is drawn quadrant by
# quadrant, and quadrants still too large are split again: DISPLAY MESH with
# hidden lines of a flat plate of 330 x 330 four-node shells facing the eye
# (the default view) must show every part of the plate that the wire drawing
# shows. Both pictures are cut into 4 x 4 tiles (a lost eighth of the
# window's width would take a quarter of a tile); every tile where the wire
# drawing has more than 50 mesh (red) pixels must have at least 80 % of them
# in the hidden-line picture (all edges of the plate are visible; the two
# drawings differ by a few pixels along each line only).
. "$E2E_HELPERS/picture_tiles.bash"
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
printf '%s\n' 'SET DEFAULT NUMBEROF-ELEMENTS 330 END END' 'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
    'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' 'DEFINE SURFACE S1 P1 P2 P3 P4 END' 'END' 'END' \
    'MESH ALL' 'DISPLAY MESH' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/wire" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file window-01.png
mv window-01.png "$SCRATCH/wire.png"
printf '%s\n' 'SET GRAPHICS HIDDEN ON END END' 'DISPLAY MESH' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/hidden" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file window-01.png

expect_red_kept "$SCRATCH/wire.png" window-01.png 80

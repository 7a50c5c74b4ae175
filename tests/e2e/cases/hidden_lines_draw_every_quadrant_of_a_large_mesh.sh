# A mesh too large for the hidden-line store in one pass is drawn quadrant by
# quadrant, and quadrants still too large are split again: DISPLAY MESH with
# hidden lines of a flat plate of 330 x 330 four-node shells facing the eye
# (the default view) must show every part of the plate that the wire drawing
# shows. Both pictures are cut into 4 x 4 tiles (a lost eighth of the
# window's width would take a quarter of a tile); every tile where the wire
# drawing has more than 50 mesh (red) pixels must have at least 80 % of them
# in the hidden-line picture (all edges of the plate are visible; the two
# drawings differ by a few pixels along each line only).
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

red() { "$VANTEL_PNG_COLOURS" "$@" | awk '$1 == 255 && $2 == 0 && $3 == 0 { n = $4 } END { print n + 0 }'; }
read -r _ _ _ _ _ width _ height <<<"$("$VANTEL_PNG_COLOURS" window-01.png | head -n 1)"
tiles=0
for ty in 0 1 2 3; do
    for tx in 0 1 2 3; do
        x0=$((tx * (width + 1) / 4)) x1=$(((tx + 1) * (width + 1) / 4 - 1))
        y0=$((ty * (height + 1) / 4)) y1=$(((ty + 1) * (height + 1) / 4 - 1))
        wire=$(red "$SCRATCH/wire.png" $x0 $x1 $y0 $y1)
        [ "$wire" -gt 50 ] || continue
        tiles=$((tiles + 1))
        hidden=$(red window-01.png $x0 $x1 $y0 $y1)
        [ $((hidden * 10)) -ge $((wire * 8)) ] ||
            fail "tile x $x0-$x1, y $y0-$y1: $hidden mesh pixels with hidden lines, $wire in the wire drawing"
    done
done
[ "$tiles" -ge 8 ] || fail "the wire drawing covers only $tiles tiles"

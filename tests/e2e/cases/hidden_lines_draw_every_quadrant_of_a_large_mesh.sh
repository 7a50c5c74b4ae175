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

read -r _ _ _ _ _ width _ height <<<"$("$VANTEL_PNG_COLOURS" window-01.png | head -n 1)"
# The tiles, X0 X1 Y0 Y1 one a line, and the red pixels of each tile of PNG, one a line.
tiles() {
    for ty in 0 1 2 3; do
        for tx in 0 1 2 3; do
            echo $((tx * (width + 1) / 4)) $(((tx + 1) * (width + 1) / 4 - 1)) \
                $((ty * (height + 1) / 4)) $(((ty + 1) * (height + 1) / 4 - 1))
        done
    done
}
red() {
    tiles | "$VANTEL_PNG_COLOURS" "$1" - |
        awk '$1 == "." { print n + 0; n = 0; next } $1 == 255 && $2 == 0 && $3 == 0 { n = $4 }'
}
tiles >"$SCRATCH/tiles"
red "$SCRATCH/wire.png" >"$SCRATCH/wire_red"
red window-01.png >"$SCRATCH/hidden_red"
[ "$(wc -l <"$SCRATCH/hidden_red")" = 16 ] || fail "window-01.png: no count for every tile"
paste -d ' ' "$SCRATCH/tiles" "$SCRATCH/wire_red" "$SCRATCH/hidden_red" >"$SCRATCH/counts"
covered=0
while read -r x0 x1 y0 y1 wire hidden; do
    [ "$wire" -gt 50 ] || continue
    covered=$((covered + 1))
    [ $((hidden * 10)) -ge $((wire * 8)) ] ||
        fail "tile x $x0-$x1, y $y0-$y1: $hidden mesh pixels with hidden lines, $wire in the wire drawing"
done <"$SCRATCH/counts"
[ "$covered" -ge 8 ] || fail "the wire drawing covers only $covered tiles"

# Helpers for case scripts that compare the mesh (red) pixels of two pictures
# tile by tile (sourced by the case: . "$E2E_HELPERS/picture_tiles.bash").
#
#   expect_red_kept FIRST SECOND PERCENT
#       cuts both pictures into 4 x 4 tiles (their size taken from SECOND);
#       every tile where FIRST has more than 50 red pixels must have at
#       least PERCENT % of that many in SECOND, and FIRST must have more
#       than 50 red pixels in at least 8 tiles.

expect_red_kept() {
    local width height tx ty png
    read -r _ _ _ _ _ width _ height <<<"$("$VANTEL_PNG_COLOURS" "$2" | head -n 1)"
    for ty in 0 1 2 3; do
        for tx in 0 1 2 3; do
            echo $((tx * (width + 1) / 4)) $(((tx + 1) * (width + 1) / 4 - 1)) \
                $((ty * (height + 1) / 4)) $(((ty + 1) * (height + 1) / 4 - 1))
        done
    done >"$SCRATCH/tiles"
    cp "$SCRATCH/tiles" "$SCRATCH/counts"
    for png in "$1" "$2"; do
        "$VANTEL_PNG_COLOURS" "$png" - <"$SCRATCH/tiles" |
            awk '$1 == "." { print n + 0; n = 0; next } $1 == 255 && $2 == 0 && $3 == 0 { n = $4 }' >"$SCRATCH/red"
        if [ "$(wc -l <"$SCRATCH/red")" != 16 ]; then
            fail "$png: no count for every tile"
            return
        fi
        paste -d ' ' "$SCRATCH/counts" "$SCRATCH/red" >"$SCRATCH/counts.new"
        mv "$SCRATCH/counts.new" "$SCRATCH/counts"
    done
    local covered=0 x0 x1 y0 y1 first second
    while read -r x0 x1 y0 y1 first second; do
        [ "$first" -gt 50 ] || continue
        covered=$((covered + 1))
        [ $((second * 100)) -ge $((first * $3)) ] ||
            fail "tile x $x0-$x1, y $y0-$y1: $second mesh pixels in $(basename "$2"), $first in $(basename "$1")"
    done <"$SCRATCH/counts"
    [ "$covered" -ge 8 ] || fail "$(basename "$1") has mesh pixels in only $covered tiles"
}

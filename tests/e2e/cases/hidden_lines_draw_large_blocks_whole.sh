# SET GRAPHICS HIDDEN ON and DISPLAY MESH of solid blocks too large for the
# hidden-line store in one pass, seen in the default view (eye along
# (1, 1, 1), z up): a 30 x 30 x 30 block of 30^3 twenty-node bricks and a
# 40 x 40 x 40 block of 40^3 eight-node bricks. Every element edge of the
# three faces the eye sees is drawn (checked at a third along it, against a
# ray-cast of the view: no region of the picture is left undrawn), no red
# pixel lies away from the seen edges (no piece of a hidden edge shows, at
# the seams of the quadrants either), and the block's back vertical edge,
# hidden behind the top face, is not drawn there: the picture's middle
# column, from the top corner down to the middle, is red only where the
# top face's edges cross it.
. "$E2E_HELPERS/ray_cast.bash"
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY

for block in "30 20" "40 8"; do
    read -r side kind <<<"$block"
    name=B$kind
    { box_body BK 0 "$side" 0 "$side" 0 "$side" "$side" "$side" "$side" "SOLID-${kind}NODES"
        printf '%s\n' 'MESH ALL' 'SET GRAPHICS HIDDEN ON END END' 'DISPLAY MESH' 'EXIT'; } |
        "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME="$name" >"$SCRATCH/$name" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    [ -f window-01.png ] || { fail "$name: no picture"; continue; }
    mv window-01.png "$name.png"
    echo "0 $side 0 $side 0 $side" >"$SCRATCH/block"
    box_edges 0 "$side" 0 "$side" 0 "$side" "$side" "$side" "$side" >"$SCRATCH/edges"
    check_ray_cast "$name.png" "$SCRATCH/block" "$SCRATCH/edges" "$DEFAULT_VIEW" >"$SCRATCH/counts"
    check_no_stray_pixels "$name.png" "$SCRATCH/block" "$SCRATCH/edges" "$DEFAULT_VIEW"
    read -r _ seen _ <"$SCRATCH/counts"
    [ "${seen:-0}" -eq $((3 * side * (side + 1) * 2 - 3 * side)) ] || fail "$name: ${seen:-0} seen edges looked at"
    "$VANTEL_PNG_COLOURS" "$name.png" >"$SCRATCH/colours"
    read -r _ x0 x1 y0 y1 <<<"$(awk '$1 " " $2 " " $3 == "255 0 0" {print $4, $5, $6, $7, $8}' "$SCRATCH/colours")"
    x=$(((x0 + x1) / 2))
    for ((y = y0 + 5; y <= (y0 + y1) / 2 - 5; y++)); do echo "$x $x $y $y"; done |
        "$VANTEL_PNG_COLOURS" "$name.png" - |
        awk '$0 == "." {rows++; red += r; r = 0; next} $1 == 255 && $2 == 0 && $3 == 0 {r = 1}
            END {print rows + 0, red + 0}' >"$SCRATCH/column"
    read -r rows red <"$SCRATCH/column"
    [ "$rows" -gt 100 ] && [ $((red * 4)) -lt "$rows" ] ||
        fail "$name: $red of the $rows pixels of the middle column above the middle are red (the back edge drawn)"
done

# A line's first label stands beside its curve, never over it: in the
# default view a square of lines A1 to A4 is a rhombus whose four sides fall
# or rise to the right, one side in each quarter of the picture. With
# LINE-NAME, with LINE-DIVISIONS alone and with both, the box of each
# quarter's label pixels (red) holds no pixel of the lines (green).
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
# The box of COLOUR inside the rectangle X0 X1 Y0 Y1 of window-01.png: x0 x1 y0 y1.
box() {
    "$VANTEL_PNG_COLOURS" window-01.png "$2" "$3" "$4" "$5" | awk -v c="$1" '$1 " " $2 " " $3 == c {print $5, $6, $7, $8}'
}
for labels in 'LINE-NAME ON' 'LINE-DIVISIONS ON' 'LINE-NAME ON LINE-DIVISIONS ON'; do
    rm -f T1.* VANTEL.* window-01.png
    printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' \
        'DEFINE LINE A1 P1 P2 2' 'A2 P2 P3 2' 'A3 P3 P4 2' 'A4 P4 P1 2' 'END' 'END' "LABEL $labels" 'END' \
        'DISPLAY GEOMETRY' 'EXIT' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    read -r _ _ _ _ _ w _ h <<<"$("$VANTEL_PNG_COLOURS" window-01.png | head -n 1)"
    [ -n "$h" ] || { fail "$labels: no picture"; continue; }
    cx=$((w / 2)) cy=$((h / 2))
    quarters=0
    for quarter in "0 $cx 0 $cy" "$cx $w 0 $cy" "0 $cx $cy $h" "$cx $w $cy $h"; do
        read -r x0 x1 y0 y1 <<<"$(box '255 0 0' $quarter)"
        [ -n "$x0" ] || continue
        quarters=$((quarters + 1))
        [ -z "$(box '0 255 0' "$x0" "$x1" "$y0" "$y1")" ] || fail "$labels: a label at $x0-$x1, $y0-$y1 is drawn over its line"
    done
    [ "$quarters" = 4 ] || fail "$labels: labels in $quarters quarters of the picture, not 4"
done

# SET GRAPHICS VIEWPORTS 4, then DISPLAY GEOMETRY on the virtual display:
# window-01.png shows the white frames of four viewports in a square, and the
# point crosses (yellow) of the 10 x 10 square of lines in each of them.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' \
    'DEFINE LINE L1 P1 P2 2' 'L2 P2 P3 2' 'L3 P3 P4 2' 'L4 P4 P1 2' 'END' 'END' \
    'SET GRAPHICS VIEWPORTS 4' 'END END' 'DISPLAY GEOMETRY' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file window-01.png
"$VANTEL_PNG_COLOURS" window-01.png >"$SCRATCH/colours" || { fail "window-01.png cannot be read"; return; }

# The box of the white frames, split at its middle into the four viewports.
read -r fx0 fx1 fy0 fy1 <<<"$(awk '$1 " " $2 " " $3 == "255 255 255" {print $5, $6, $7, $8}' "$SCRATCH/colours")"
[ -n "$fx0" ] || { fail "no frame drawn"; return; }
mx=$(((fx0 + fx1) / 2))
my=$(((fy0 + fy1) / 2))
for quarter in "$fx0 $((mx - 2)) $fy0 $((my - 2))" "$((mx + 2)) $fx1 $fy0 $((my - 2))" \
    "$fx0 $((mx - 2)) $((my + 2)) $fy1" "$((mx + 2)) $fx1 $((my + 2)) $fy1"; do
    # shellcheck disable=SC2086
    "$VANTEL_PNG_COLOURS" window-01.png $quarter >"$SCRATCH/quarter"
    # Two columns of crosses at least: the square seen from any side.
    read -r yx0 yx1 <<<"$(awk '$1 " " $2 " " $3 == "255 255 0" {print $5, $6}' "$SCRATCH/quarter")"
    [ -n "$yx0" ] && [ $((yx1 - yx0)) -gt 50 ] || fail "no point crosses across the viewport $quarter"
done
# The frame of each viewport: a white line through the middle both ways.
"$VANTEL_PNG_COLOURS" window-01.png $((mx - 1)) $((mx + 1)) "$fy0" "$fy1" | grep -q '^255 255 255' || fail "no frame between the left and right viewports"
"$VANTEL_PNG_COLOURS" window-01.png "$fx0" "$fx1" $((my - 1)) $((my + 1)) | grep -q '^255 255 255' || fail "no frame between the upper and lower viewports"
true

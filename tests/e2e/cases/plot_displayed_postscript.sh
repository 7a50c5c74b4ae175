# PLOT DISPLAYED of the 10 x 10 square into a PostScript plot file: the file
# is finished when the run ends (its last page and trailer written by the
# model close), ghostscript renders it, and its marks are the page frame of
# the plot, 1.4 times as high as wide and 0.92 x 210 mm = 547.6 points wide
# on A4. LABEL reaches the journal only while graphics journalling is on.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
command -v gs >/dev/null || { fail "ghostscript (gs) is not installed"; return; }
printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' \
    'DEFINE LINE L1 P1 P2 2' 'L2 P2 P3 2' 'L3 P3 P4 2' 'L4 P4 P1 2' 'END' 'END' \
    'SET PLOT FORMAT POSTSCRIPT END END' 'DISPLAY GEOMETRY' \
    'LABEL POINT-NAME ON' \
    'PLOT DISPLAYED' "'FIRST LINE OF THE PLOT'" '' "'A THIRD LINE OF 30 CHARACTERS'" 'FOURTH' 'A4' \
    'SET JOURNALLING GRAPHICS ON END END' 'LABEL LINE-NAME ON' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file T1.PS
# One PLOT is one page: the page PLOT ends is the file's last.
[ "$(tail -n 1 T1.PS)" = "%%Pages: 1" ] || fail "T1.PS does not end with its trailer of one page: $(tail -n 3 T1.PS)"
grep -q '^%%Trailer' T1.PS || fail "T1.PS has no trailer"

# The journal: the LABEL given before SET JOURNALLING GRAPHICS ON is not in it, the one after is.
grep -q '^LABEL POINT-NAME' T1.JNL && fail "LABEL journalled while graphics journalling was off"
grep -q '^LABEL LINE-NAME ON' T1.JNL || fail "LABEL not journalled with graphics journalling on"

gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox T1.PS >"$SCRATCH/bbox" 2>&1 || fail "ghostscript cannot render T1.PS: $(cat "$SCRATCH/bbox")"
pages=$(grep -c '^%%HiResBoundingBox' "$SCRATCH/bbox")
[ "$pages" = 1 ] || fail "ghostscript shows $pages pages in T1.PS, not the one plotted"
read -r x0 y0 x1 y1 <<<"$(awk '/^%%HiResBoundingBox/ {print $2, $3, $4, $5; exit}' "$SCRATCH/bbox")"
[ -n "$y1" ] || { fail "no bounding box from ghostscript: $(cat "$SCRATCH/bbox")"; return; }
awk -v x0="$x0" -v y0="$y0" -v x1="$x1" -v y1="$y1" 'BEGIN {
    w = x1 - x0; h = y1 - y0; want = 0.92 * 210 / 25.4 * 72
    bad = 0
    if (w < want * 0.97 || w > want * 1.03) { print "the page frame is " w " points wide, not " want; bad = 1 }
    if (h / w < 1.4 * 0.99 || h / w > 1.4 * 1.01) { print "the page frame is " h / w " times as high as wide, not 1.4"; bad = 1 }
    exit bad }' >"$SCRATCH/frame" || fail "$(cat "$SCRATCH/frame")"

# PLOT draws the loads the screen shows and leaves the screen as it was. On
# a beam line L1 from P1 (0, 0, 0) to P2 (10, 0, 0) with a force (0, 10, 0)
# on P1, seen along z: PLOT DISPLAYED after DISPLAY MESH and ADD-DISPLAY
# LOAD 1 ALL-LOAD-TYPES, and PLOT LOAD 1 ALL-LOAD-TYPES after DISPLAY MESH,
# write the mesh and the force's arrow (PostScript rendered by ghostscript,
# HP-GL by hp2xx): the marks the plot has beyond the plot of the mesh alone
# are a vertical arrow 15 mm long (0.078 of the 0.92 x 210 mm frame) at the
# beam's left end (0.045 of the frame in, and level with the middle of the
# drawing square), running down from the beam as on the screen. The screen
# picture after the PLOT, and after RE-DISPLAY ALL, is the one before it.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
command -v gs >/dev/null || { fail "ghostscript (gs) is not installed"; return; }
command -v hp2xx >/dev/null || { fail "hp2xx is not installed"; return; }

model() {
    printf '%s\n' 'SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END' 'DEFINE POINT P1 0 0 0 P2 10 0 0 END END' \
        'DEFINE LINE L1 P1 P2 4' 'END' 'END' 'MESH ALL' 'PROPERTY LOAD 1 CONCENTRATED P1 GLOBAL 0 10 0 0 0 0 END' 'END' \
        'END' 'RE-COMPUTE LOADS 1' 'END'
}
# plot NAME FORMAT COMMANDS...: a run on the new model NAME with the plot
# format FORMAT, the model drawn by DISPLAY MESH and then COMMANDS; a PLOT
# among them takes four empty identification lines and A4.
plot() {
    local name=$1 format=$2
    shift 2
    rm -f window-01.png
    { model; printf '%s\n' "SET PLOT FORMAT $format END END" 'DISPLAY MESH' "$@" 'EXIT'; } |
        sed 's/^\(PLOT .*\)$/\1\n\n\n\n\nA4/' |
        "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME="$name" /EYEDIR-Z=1 >"$SCRATCH/$name.out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    grep -q 'SYSTEM ERROR' "$SCRATCH/$name.out" && fail "$name: a system error"
    [ -f window-01.png ] && mv window-01.png "$SCRATCH/$name.png"
}

# The page of a plot file as a PPM picture of 40 dots an inch.
to_ppm() {
    case "$1" in
        *.PS) gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=ppmraw -r40 -sOutputFile="$2" "$1" ;;
        *) hp2xx -q -m eps -f "$SCRATCH/page.eps" "$1" &&
            gs -q -dNOPAUSE -dBATCH -dSAFER -dEPSCrop -sDEVICE=ppmraw -r40 -sOutputFile="$2" "$SCRATCH/page.eps" ;;
    esac >"$SCRATCH/render" 2>&1 || fail "$1 cannot be rendered: $(cat "$SCRATCH/render")"
}

# The marks of plot file WITH that plot file WITHOUT lacks, within the
# drawing square of the page frame: checked against the arrow's place.
check_arrow() {
    local with=$1 without=$2
    to_ppm "$without" "$SCRATCH/without.ppm"
    to_ppm "$with" "$SCRATCH/with.ppm"
    # The header: magic, a comment line (ghostscript writes one), size, depth.
    local lines=3 size header
    sed -n 2p "$SCRATCH/without.ppm" | grep -q '^#' && lines=4
    size=$(head -n "$lines" "$SCRATCH/without.ppm" | tail -n 2 | head -n 1)
    header=$(head -n "$lines" "$SCRATCH/without.ppm" | wc -c)
    # The frame: the box of the marks of the plot without loads, against a white page.
    local bytes
    bytes=$(($(wc -c <"$SCRATCH/without.ppm") - header))
    { head -c "$header" "$SCRATCH/without.ppm"; head -c "$bytes" /dev/zero | tr '\0' '\377'; } >"$SCRATCH/white.ppm"
    cmp -l "$SCRATCH/white.ppm" "$SCRATCH/without.ppm" | awk -v size="$size" -v h="$header" -f <(marks_box) >"$SCRATCH/frame"
    read -r fn fx0 fx1 fy0 fy1 <"$SCRATCH/frame"
    [ "${fn:-0}" -gt 0 ] || { fail "$without: no page frame"; return; }
    # Only the marks inside the drawing square (the frame's upper part).
    cmp -l "$SCRATCH/without.ppm" "$SCRATCH/with.ppm" |
        awk -v size="$size" -v h="$header" -v top="$fy0" -v bottom="$((fy0 + fx1 - fx0))" -f <(marks_box) >"$SCRATCH/extra"
    read -r an ax0 ax1 ay0 ay1 <"$SCRATCH/extra"
    [ "${an:-0}" -gt 0 ] || { fail "$with: no marks beyond the mesh's (no load arrow)"; return; }
    awk -v fx0="$fx0" -v fx1="$fx1" -v fy0="$fy0" -v ax0="$ax0" -v ax1="$ax1" -v ay0="$ay0" -v ay1="$ay1" -v f="$with" 'BEGIN {
        w = fx1 - fx0; bad = 0
        x = ((ax0 + ax1) / 2 - fx0) / w; y0 = (ay0 - fy0) / w; len = (ay1 - ay0) / w
        if (x < 0.025 || x > 0.065) { print f ": the arrow stands " x " of the frame in, not 0.045"; bad = 1 }
        if (y0 < 0.48 || y0 > 0.52) { print f ": the arrow begins " y0 " of the frame down, not 0.5"; bad = 1 }
        if (len < 0.06 || len > 0.09) { print f ": the arrow is " len " of the frame long, not 0.078"; bad = 1 }
        if ((ax1 - ax0) / w > 0.03) { print f ": the marks are " (ax1 - ax0) / w " of the frame wide: not one arrow"; bad = 1 }
        exit bad }' >"$SCRATCH/arrow" || fail "$(cat "$SCRATCH/arrow")"
}

# An awk program over `cmp -l` of two PPM pictures: the count and the box
# (x0 x1 y0 y1) of the pixels that differ, those between rows top and bottom
# when they are given.
marks_box() {
    cat <<'AWK'
BEGIN { split(size, s, " "); w = s[1] }
{
    p = int(($1 - 1 - h) / 3); x = p % w; y = int(p / w)
    if (top != "" && (y < top || y > bottom)) next
    if (seen[p]++) next
    if (n == 0 || x < x0) x0 = x; if (n == 0 || x > x1) x1 = x
    if (n == 0 || y < y0) y0 = y; if (n == 0 || y > y1) y1 = y
    n++
}
END { print n + 0, x0, x1, y0, y1 }
AWK
}

plot MESH POSTSCRIPT 'PLOT DISPLAYED'
plot SHOWN POSTSCRIPT 'ADD-DISPLAY LOAD 1 ALL-LOAD-TYPES' 'PLOT DISPLAYED'
plot LOADS POSTSCRIPT 'PLOT LOAD 1 ALL-LOAD-TYPES'
for f in MESH.PS SHOWN.PS LOADS.PS; do expect_file "$f"; done
check_arrow SHOWN.PS MESH.PS
check_arrow LOADS.PS MESH.PS

plot HMESH HPGL-7550 'PLOT DISPLAYED'
plot HSHOWN HPGL-7550 'ADD-DISPLAY LOAD 1 ALL-LOAD-TYPES' 'PLOT DISPLAYED'
check_arrow HSHOWN.HP70 HMESH.HP70

# The screen: as before the PLOT, after it and after RE-DISPLAY ALL.
plot BEFORE POSTSCRIPT 'ADD-DISPLAY LOAD 1 ALL-LOAD-TYPES'
plot REDISPLAYED POSTSCRIPT 'ADD-DISPLAY LOAD 1 ALL-LOAD-TYPES' 'PLOT DISPLAYED' 'RE-DISPLAY ALL'
"$VANTEL_PNG_COLOURS" "$SCRATCH/BEFORE.png" >"$SCRATCH/colours" || fail "the screen picture cannot be read"
grep -q '^255 255 101 ' "$SCRATCH/colours" || fail "no force arrow (light yellow) on the screen before the PLOT"
cmp -s "$SCRATCH/BEFORE.png" "$SCRATCH/SHOWN.png" || fail "the screen picture after the PLOT is not the one before it"
cmp -s "$SCRATCH/BEFORE.png" "$SCRATCH/REDISPLAYED.png" || fail "RE-DISPLAY ALL after the PLOT does not draw the picture before it"

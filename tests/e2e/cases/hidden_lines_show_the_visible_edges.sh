# SET GRAPHICS HIDDEN ON, then DISPLAY MESH of a 15 x 10 x 10 box body of
# 3 x 2 x 2 eight-node bricks in the default view (eye direction 1, 1, 1,
# z up): the picture (window-01.png) shows the 39 element edges on the three
# faces the eye sees (x = 15, y = 10, z = 10) and none of the edges behind
# them. Each edge is looked for at its middle, projected as the view does
# (screen right (-1, 1, 0) / sqrt 2, up (-1, -1, 2) / sqrt 6, scaled and
# placed by the box's outline in the picture); a hidden edge whose middle
# falls on a visible edge's line in the picture is not counted. The same in
# the graphics interface, where the window is redrawn (RE-DISPLAY, as the
# Refresh button does) and keeps the drawing after hidden lines go off.
# DISPLAY GEOMETRY with hidden lines shows the box's 9 lines on those faces
# (green) and not the 3 that meet at the hidden corner P1.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
box() {
    printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 15 0 0 P3 15 10 0 P4 0 10 0 P5 0 0 10 P6 15 0 10 P7 15 10 10 P8 0 10 10 END END' \
        'DEFINE LINE L1 P1 P2 3 L2 P4 P3 3 L3 P5 P6 3 L4 P8 P7 3 L5 P1 P4 2 L6 P2 P3 2 L7 P5 P8 2 L8 P6 P7 2 END END' \
        'DEFINE LINE L9 P1 P5 2 L10 P2 P6 2 L11 P3 P7 2 L12 P4 P8 2 END END' \
        'DEFINE SURFACE BOT P1 P2 P3 P4 END' 'END' 'END' 'DEFINE SURFACE TOP P5 P6 P7 P8 END' 'END' 'END' \
        'DEFINE SURFACE S3 P1 P2 P6 P5 END' 'END' 'END' 'DEFINE SURFACE S4 P2 P3 P7 P6 END' 'END' 'END' \
        'DEFINE SURFACE S5 P3 P4 P8 P7 END' 'END' 'END' 'DEFINE SURFACE S6 P4 P1 P5 P8 END' 'END' 'END' \
        'SET DEFAULT ELEMENT-TYPE BODY SOLID-8NODES END END' 'DEFINE BODY BX TOP BOT S3 S4 S5 S6' 'END' 'END' 'MESH ALL'
}

# The element edges of the box as "x0 y0 z0 x1 y1 z1 visible".
edges() {
    awk 'BEGIN {
        for (j = 0; j <= 2; j++) for (k = 0; k <= 2; k++) for (i = 0; i < 3; i++) e(5*i, 5*j, 5*k, 5*i+5, 5*j, 5*k)
        for (i = 0; i <= 3; i++) for (k = 0; k <= 2; k++) for (j = 0; j < 2; j++) e(5*i, 5*j, 5*k, 5*i, 5*j+5, 5*k)
        for (i = 0; i <= 3; i++) for (j = 0; j <= 2; j++) for (k = 0; k < 2; k++) e(5*i, 5*j, 5*k, 5*i, 5*j, 5*k+5) }
    function e(a, b, c, d, f, g) {
        v = (a == 15 && d == 15) || (b == 10 && f == 10) || (c == 10 && g == 10)
        print a, b, c, d, f, g, v }'
}

# The box's twelve lines the same way.
lines() {
    awk 'BEGIN {
        for (j = 0; j <= 10; j += 10) for (k = 0; k <= 10; k += 10) e(0, j, k, 15, j, k)
        for (i = 0; i <= 15; i += 15) for (k = 0; k <= 10; k += 10) e(i, 0, k, i, 10, k)
        for (i = 0; i <= 15; i += 15) for (j = 0; j <= 10; j += 10) e(i, j, 0, i, j, 10) }
    function e(a, b, c, d, f, g) {
        v = (a == 15 && d == 15) || (b == 10 && f == 10) || (c == 10 && g == 10)
        print a, b, c, d, f, g, v }'
}

# check_picture PNG [COLOUR EDGES VISIBLE]: every visible edge (listed by
# EDGES, default edges) in COLOUR (default red) at its middle, no hidden edge
# clear of them, and VISIBLE (default 39) edges looked for as visible.
check_picture() {
    local png=$1 colour=${2:-255 0 0} list=${3:-edges} want=${4:-39}
    "$VANTEL_PNG_COLOURS" "$png" >"$SCRATCH/colours" || { fail "$png cannot be read"; return; }
    local rn rx0 rx1 ry0 ry1
    read -r rn rx0 rx1 ry0 ry1 <<<"$(awk -v c="$colour" '$1 " " $2 " " $3 == c {print $4, $5, $6, $7, $8}' "$SCRATCH/colours")"
    [ -n "$rx0" ] || { fail "$png: no mesh drawn"; return; }
    # The middles in pixels, and whether a hidden middle lies on a visible edge's line.
    "$list" | awk -v x0="$rx0" -v x1="$rx1" -v y0="$ry0" -v y1="$ry1" '
        function su(x, y, z) { return (y - x) / sqrt(2) }
        function sv(x, y, z) { return (2 * z - x - y) / sqrt(6) }
        { n++; for (c = 1; c <= 7; c++) E[n, c] = $c }
        END {
            umin = 1e9; umax = -1e9; vmin = 1e9; vmax = -1e9
            for (x = 0; x <= 15; x += 15) for (y = 0; y <= 10; y += 10) for (z = 0; z <= 10; z += 10) {
                u = su(x, y, z); v = sv(x, y, z)
                if (u < umin) umin = u; if (u > umax) umax = u; if (v < vmin) vmin = v; if (v > vmax) vmax = v }
            s = (x1 - x0) / (umax - umin)
            for (i = 1; i <= n; i++) {
                PU[i, 0] = x0 + (su(E[i,1], E[i,2], E[i,3]) - umin) * s; PV[i, 0] = y0 + (vmax - sv(E[i,1], E[i,2], E[i,3])) * s
                PU[i, 1] = x0 + (su(E[i,4], E[i,5], E[i,6]) - umin) * s; PV[i, 1] = y0 + (vmax - sv(E[i,4], E[i,5], E[i,6])) * s }
            for (i = 1; i <= n; i++) {
                mu = (PU[i, 0] + PU[i, 1]) / 2; mv = (PV[i, 0] + PV[i, 1]) / 2; near = 0
                if (!E[i, 7]) for (j = 1; j <= n; j++) if (E[j, 7]) {
                    ax = PU[j, 1] - PU[j, 0]; ay = PV[j, 1] - PV[j, 0]; l2 = ax * ax + ay * ay
                    t = ((mu - PU[j, 0]) * ax + (mv - PV[j, 0]) * ay) / l2; if (t < 0) t = 0; if (t > 1) t = 1
                    dx = PU[j, 0] + t * ax - mu; dy = PV[j, 0] + t * ay - mv
                    if (dx * dx + dy * dy < 16) near = 1 }
                if (E[i, 7] || !near) printf "%d %d %d %s\n", mu + 0.5, mv + 0.5, E[i, 7], E[i,1] "," E[i,2] "," E[i,3] "-" E[i,4] "," E[i,5] "," E[i,6] } }' \
        >"$SCRATCH/middles"
    # Whether the colour is found near each middle, in the order of the
    # middles: the picture read once for all of them.
    awk '{print $1 - 2, $1 + 2, $2 - 2, $2 + 2}' "$SCRATCH/middles" | "$VANTEL_PNG_COLOURS" "$png" - |
        awk -v c="$colour" '$0 == "." {print found + 0; found = 0; next} $1 " " $2 " " $3 == c {found = 1}' \
        >"$SCRATCH/found"
    local visible=0 hidden=0 u v seen name found
    while read -r u v seen name && read -r found <&5; do
        if [ "$found" = 1 ]; then
            [ "$seen" = 1 ] || fail "$png: the hidden edge $name is drawn"
        else
            [ "$seen" = 0 ] || fail "$png: the visible edge $name is not drawn"
        fi
        if [ "$seen" = 1 ]; then visible=$((visible + 1)); else hidden=$((hidden + 1)); fi
    done <"$SCRATCH/middles" 5<"$SCRATCH/found"
    [ "$visible" = "$want" ] || fail "$png: $visible edges looked for as visible, not $want"
    [ "$hidden" -ge 3 ] || fail "$png: only $hidden hidden edges lie clear of the visible ones"
}

{ box; printf '%s\n' 'SET GRAPHICS HIDDEN ON END END' 'DISPLAY MESH' 'EXIT'; } |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/line" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file window-01.png
check_picture window-01.png
rm -f T1.* window-01.png
{ box; printf '%s\n' 'SET GRAPHICS HIDDEN ON END END' 'DISPLAY GEOMETRY' 'EXIT'; } |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/geometry" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
check_picture window-01.png "0 255 0" lines 9
grep -q 'TAVO ERROR *1[03]' VANTEL.MLG && fail "graphics errors in the log: $(grep -A 3 'TAVO ERROR' VANTEL.MLG)"

# The graphics interface: redrawn with hidden lines, and without them.
rm -f T1.* window-*.png
: >"$SCRATCH/events"
{ box; printf '%s\n' 'DISPLAY MESH' 'SET GRAPHICS HIDDEN ON END END' 'RE-DISPLAY ALL' 'EXIT'; } |
    VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 >"$SCRATCH/window" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file window-03.png
check_picture window-03.png
rm -f T1.* window-*.png
{ box; printf '%s\n' 'DISPLAY MESH' 'SET GRAPHICS HIDDEN ON END END' 'RE-DISPLAY ALL' 'SET GRAPHICS HIDDEN OFF END END' \
    'RE-DISPLAY ALL' 'EXIT'; } |
    VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 >"$SCRATCH/window" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
"$VANTEL_PNG_COLOURS" window-03.png | grep -q '^255 0 0 ' || fail "the window is blank after hidden lines go off"

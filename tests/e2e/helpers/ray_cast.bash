# Hidden-line pictures against a ray-cast of the same view. A solid is a set
# of axis-parallel boxes (a line "x0 x1 y0 y1 z0 z1" each, in a file); its
# edges ("x0 y0 z0 x1 y1 z1" each) are looked for in a picture: an edge is
# seen where the ray from a point a third along it towards the eye passes
# through no box's inside. The view is given by the screen's right, up and
# towards-the-eye directions in model coordinates (9 numbers); the picture's
# scale and place come from the box of the drawing in the colour looked for,
# which is the outline of the solid as seen.

# box_body NAME X0 X1 Y0 Y1 Z0 Z1 NX NY NZ [KIND]: the commands that make a
# body NAME of the box meshed NX x NY x NZ with bricks of KIND (default
# SOLID-8NODES); its points, lines and surfaces are named after NAME.
box_body() {
    local n=$1 x0=$2 x1=$3 y0=$4 y1=$5 z0=$6 z1=$7 nx=$8 ny=$9 nz=${10} kind=${11:-SOLID-8NODES}
    printf '%s\n' "DEFINE POINT ${n}1 $x0 $y0 $z0 ${n}2 $x1 $y0 $z0 ${n}3 $x1 $y1 $z0 ${n}4 $x0 $y1 $z0 END END" \
        "DEFINE POINT ${n}5 $x0 $y0 $z1 ${n}6 $x1 $y0 $z1 ${n}7 $x1 $y1 $z1 ${n}8 $x0 $y1 $z1 END END" \
        "DEFINE LINE ${n}A ${n}1 ${n}2 $nx ${n}B ${n}4 ${n}3 $nx ${n}C ${n}5 ${n}6 $nx ${n}D ${n}8 ${n}7 $nx END END" \
        "DEFINE LINE ${n}E ${n}1 ${n}4 $ny ${n}F ${n}2 ${n}3 $ny ${n}G ${n}5 ${n}8 $ny ${n}H ${n}6 ${n}7 $ny END END" \
        "DEFINE LINE ${n}I ${n}1 ${n}5 $nz ${n}J ${n}2 ${n}6 $nz ${n}K ${n}3 ${n}7 $nz ${n}L ${n}4 ${n}8 $nz END END" \
        "DEFINE SURFACE ${n}S1 ${n}1 ${n}2 ${n}3 ${n}4 END" 'END' 'END' \
        "DEFINE SURFACE ${n}S2 ${n}5 ${n}6 ${n}7 ${n}8 END" 'END' 'END' \
        "DEFINE SURFACE ${n}S3 ${n}1 ${n}2 ${n}6 ${n}5 END" 'END' 'END' \
        "DEFINE SURFACE ${n}S4 ${n}2 ${n}3 ${n}7 ${n}6 END" 'END' 'END' \
        "DEFINE SURFACE ${n}S5 ${n}3 ${n}4 ${n}8 ${n}7 END" 'END' 'END' \
        "DEFINE SURFACE ${n}S6 ${n}4 ${n}1 ${n}5 ${n}8 END" 'END' 'END' \
        "SET DEFAULT ELEMENT-TYPE BODY $kind END END" \
        "DEFINE BODY ${n} ${n}S1 ${n}S2 ${n}S3 ${n}S4 ${n}S5 ${n}S6" 'END' 'END'
}

# box_edges X0 X1 Y0 Y1 Z0 Z1 NX NY NZ: the element edges on the surface of
# the box meshed NX x NY x NZ (NX = NY = NZ = 1: the box's own twelve edges).
box_edges() {
    awk -v x0="$1" -v x1="$2" -v y0="$3" -v y1="$4" -v z0="$5" -v z1="$6" -v nx="$7" -v ny="$8" -v nz="$9" 'BEGIN {
        for (i = 0; i <= nx; i++) X[i] = x0 + (x1 - x0) * i / nx
        for (j = 0; j <= ny; j++) Y[j] = y0 + (y1 - y0) * j / ny
        for (k = 0; k <= nz; k++) Z[k] = z0 + (z1 - z0) * k / nz
        # Along x: on a face where j or k is at its end.
        for (j = 0; j <= ny; j++) for (k = 0; k <= nz; k++) if (j == 0 || j == ny || k == 0 || k == nz)
            for (i = 0; i < nx; i++) print X[i], Y[j], Z[k], X[i + 1], Y[j], Z[k]
        for (i = 0; i <= nx; i++) for (k = 0; k <= nz; k++) if (i == 0 || i == nx || k == 0 || k == nz)
            for (j = 0; j < ny; j++) print X[i], Y[j], Z[k], X[i], Y[j + 1], Z[k]
        for (i = 0; i <= nx; i++) for (j = 0; j <= ny; j++) if (i == 0 || i == nx || j == 0 || j == ny)
            for (k = 0; k < nz; k++) print X[i], Y[j], Z[k], X[i], Y[j], Z[k + 1] }'
}

# The awk functions of a view, for programs run with the variables x0, x1,
# y0 (the box of the drawing in pixels), view and boxes as check_ray_cast
# gives them: place_view() reads the boxes and places the view in the
# picture, hidden(x, y, z) says whether the ray from a point towards the eye
# enters a box, px_u and px_v give a point's place in the picture.
RAY_CAST_VIEW='
    function place_view(    line, w, c, i, a, b, u, v) {
        split(view, V, " ")
        while ((getline line < boxes) > 0) { nb++; split(line, w, " "); for (c = 1; c <= 6; c++) B[nb, c] = w[c] }
        umin = 1e9; umax = -1e9; vmax = -1e9
        for (i = 1; i <= nb; i++) for (a = 0; a < 2; a++) for (b = 0; b < 2; b++) for (c = 0; c < 2; c++) {
            u = V[1] * B[i, 1 + a] + V[2] * B[i, 3 + b] + V[3] * B[i, 5 + c]
            v = V[4] * B[i, 1 + a] + V[5] * B[i, 3 + b] + V[6] * B[i, 5 + c]
            if (u < umin) umin = u; if (u > umax) umax = u; if (v > vmax) vmax = v }
        s = (x1 - x0) / (umax - umin)
    }
    function hidden(px, py, pz,    i, c, lo, hi, t0, t1, p, d, e, ta, tb, tmp) {
        for (i = 1; i <= nb; i++) {
            t0 = 1e-6; t1 = 1e30
            for (c = 0; c < 3; c++) {
                p = c == 0 ? px : c == 1 ? py : pz; d = V[7 + c]
                lo = B[i, 1 + 2 * c]; hi = B[i, 2 + 2 * c]; e = 1e-4 * (hi - lo)
                lo += e; hi -= e
                if (d * d < 1e-12) { if (p <= lo || p >= hi) { t0 = 1; t1 = 0 }; continue }
                ta = (lo - p) / d; tb = (hi - p) / d
                if (ta > tb) { tmp = ta; ta = tb; tb = tmp }
                if (ta > t0) t0 = ta; if (tb < t1) t1 = tb
            }
            if (t0 < t1) return 1
        }
        return 0
    }
    function px_u(x, y, z) { return x0 + (V[1] * x + V[2] * y + V[3] * z - umin) * s }
    function px_v(x, y, z) { return y0 + (vmax - (V[4] * x + V[5] * y + V[6] * z)) * s }
'

# check_ray_cast PNG BOXES EDGES VIEW [COLOUR]: every edge of the file EDGES
# the ray-cast sees is drawn in COLOUR (default red) in PNG, and none that
# it does not see, where its point lies clear of every seen edge's line in
# the picture; VIEW is "rx ry rz ux uy uz ex ey ez". Prints the counts of
# seen and hidden edges checked. An edge is looked for in the 5 x 5 pixels
# around its point; a hidden edge is checked only where no seen edge's line
# passes within 5 pixels of its point, so that no seen line, drawn up to a
# pixel off its exact place, reaches the pixels looked at.
check_ray_cast() {
    local png=$1 boxes=$2 edges=$3 view=$4 colour=${5:-255 0 0}
    "$VANTEL_PNG_COLOURS" "$png" >"$SCRATCH/colours" || { fail "$png cannot be read"; return; }
    local rn rx0 rx1 ry0 ry1
    read -r rn rx0 rx1 ry0 ry1 <<<"$(awk -v c="$colour" '$1 " " $2 " " $3 == c {print $4, $5, $6, $7, $8}' "$SCRATCH/colours")"
    [ -n "$rx0" ] || { fail "$png: nothing drawn in $colour"; return; }
    awk -v x0="$rx0" -v x1="$rx1" -v y0="$ry0" -v view="$view" -v boxes="$boxes" "$RAY_CAST_VIEW"'
        BEGIN { place_view() }
        {
            n++
            mx = $1 + ($4 - $1) / 3; my = $2 + ($5 - $2) / 3; mz = $3 + ($6 - $3) / 3
            SEEN[n] = !hidden(mx, my, mz)
            MU[n] = px_u(mx, my, mz); MV[n] = px_v(mx, my, mz)
            AU[n] = px_u($1, $2, $3); AV[n] = px_v($1, $2, $3); BU[n] = px_u($4, $5, $6); BV[n] = px_v($4, $5, $6)
            NAME[n] = $1 "," $2 "," $3 "-" $4 "," $5 "," $6
            # The seen edges by the 8-pixel cells their line passes.
            if (SEEN[n]) {
                steps = int((sqrt((BU[n] - AU[n]) ^ 2 + (BV[n] - AV[n]) ^ 2)) / 4) + 1
                for (k = 0; k <= steps; k++) {
                    cu = int((AU[n] + (BU[n] - AU[n]) * k / steps) / 8); cv = int((AV[n] + (BV[n] - AV[n]) * k / steps) / 8)
                    key = cu SUBSEP cv
                    if (!((key, n) in INCELL)) { INCELL[key, n] = 1; CELL[key] = CELL[key] " " n }
                }
            }
        }
        END {
            for (i = 1; i <= n; i++) {
                near = 0
                if (!SEEN[i]) {
                    cu = int(MU[i] / 8); cv = int(MV[i] / 8)
                    for (du = -1; du <= 1 && !near; du++) for (dv = -1; dv <= 1 && !near; dv++) {
                        m = split(CELL[cu + du, cv + dv], L, " ")
                        for (q = 1; q <= m && !near; q++) {
                            j = L[q]; ax = BU[j] - AU[j]; ay = BV[j] - AV[j]; l2 = ax * ax + ay * ay
                            t = l2 > 0 ? ((MU[i] - AU[j]) * ax + (MV[i] - AV[j]) * ay) / l2 : 0; if (t < 0) t = 0; if (t > 1) t = 1
                            dx = AU[j] + t * ax - MU[i]; dy = AV[j] + t * ay - MV[i]
                            if (dx * dx + dy * dy < 25) near = 1
                        }
                    }
                }
                if (SEEN[i] || !near) printf "%d %d %d %s\n", MU[i] + 0.5, MV[i] + 0.5, SEEN[i], NAME[i]
            }
        }' "$edges" >"$SCRATCH/middles"
    awk '{print $1 - 2, $1 + 2, $2 - 2, $2 + 2}' "$SCRATCH/middles" | "$VANTEL_PNG_COLOURS" "$png" - |
        awk -v c="$colour" '$0 == "." {print found + 0; found = 0; next} $1 " " $2 " " $3 == c {found = 1}' \
        >"$SCRATCH/found"
    awk -v png="$png" 'NR == FNR {F[FNR] = $1; next}
        { if ($3 == 1) seen++; else hidden++
          if (F[FNR] == 1 && $3 == 0) { bad++; if (bad <= 5) print png ": the hidden edge " $4 " is drawn" }
          if (F[FNR] != 1 && $3 == 1) { bad++; if (bad <= 5) print png ": the seen edge " $4 " is not drawn" } }
        END { if (bad > 5) print png ": " bad " edges wrong in all"; print "checked", seen + 0, hidden + 0 }' \
        "$SCRATCH/found" "$SCRATCH/middles" >"$SCRATCH/ray_cast"
    # Read in this shell, not in a pipeline's, so that the failures count.
    while read -r line; do fail "$line"; done < <(grep -v '^checked' "$SCRATCH/ray_cast")
    grep '^checked' "$SCRATCH/ray_cast"
}

# check_no_stray_pixels PNG BOXES EDGES VIEW [COLOUR]: every pixel in COLOUR
# (default red) of PNG lies within 3 pixels of the seen part of an edge of
# EDGES (each edge taken in pieces of about 6 pixels, a piece seen where its
# middle or an end is), so that no piece of a hidden edge shows anywhere
# along it, however short. For pictures that draw nothing else in COLOUR.
check_no_stray_pixels() {
    local png=$1 boxes=$2 edges=$3 view=$4 colour=${5:-255 0 0}
    local rn rx0 rx1 ry0 ry1
    read -r rn rx0 rx1 ry0 ry1 <<<"$("$VANTEL_PNG_COLOURS" "$png" |
        awk -v c="$colour" '$1 " " $2 " " $3 == c {print $4, $5, $6, $7, $8}')"
    [ -n "$rx0" ] || { fail "$png: nothing drawn in $colour"; return; }
    # shellcheck disable=SC2086
    "$VANTEL_PNG_COLOURS" "$png" pixels $colour |
        awk -v x0="$rx0" -v x1="$rx1" -v y0="$ry0" -v view="$view" -v boxes="$boxes" -v edges="$edges" -v png="$png" \
            "$RAY_CAST_VIEW"'
        function seen(x, y, z) { return !hidden(x, y, z) }
        BEGIN {
            place_view()
            while ((getline line < edges) > 0) {
                split(line, e, " ")
                # Pieces of about 6 pixels, each seen where its middle or an end is.
                du = px_u(e[1], e[2], e[3]) - px_u(e[4], e[5], e[6]); dv = px_v(e[1], e[2], e[3]) - px_v(e[4], e[5], e[6])
                pieces = int(sqrt(du * du + dv * dv) / 6) + 1
                for (k = 0; k <= 2 * pieces; k++) {
                    f = k / (2 * pieces); X[k] = e[1] + (e[4] - e[1]) * f; Y[k] = e[2] + (e[5] - e[2]) * f; Z[k] = e[3] + (e[6] - e[3]) * f
                    S[k] = !hidden(X[k], Y[k], Z[k])
                }
                for (k = 0; k < 2 * pieces; k += 2) {
                    if (!S[k] && !S[k + 1] && !S[k + 2]) continue
                    n++; AU[n] = px_u(X[k], Y[k], Z[k]); AV[n] = px_v(X[k], Y[k], Z[k])
                    BU[n] = px_u(X[k + 2], Y[k + 2], Z[k + 2]); BV[n] = px_v(X[k + 2], Y[k + 2], Z[k + 2])
                    for (m = 0; m <= 2; m++) {
                        key = int((AU[n] + (BU[n] - AU[n]) * m / 2) / 8) SUBSEP int((AV[n] + (BV[n] - AV[n]) * m / 2) / 8)
                        if (!((key, n) in INCELL)) { INCELL[key, n] = 1; IN[key, ++COUNT[key]] = n }
                    }
                }
            }
        }
        # Whether a seen piece listed in the cell KEY passes within 3 pixels of (u, v).
        function near_in(key, u, v,    c, q, j, ax, ay, l2, t, dx, dy) {
            c = COUNT[key] + 0
            for (q = 1; q <= c; q++) {
                j = IN[key, q]; ax = BU[j] - AU[j]; ay = BV[j] - AV[j]; l2 = ax * ax + ay * ay
                t = l2 > 0 ? ((u - AU[j]) * ax + (v - AV[j]) * ay) / l2 : 0; if (t < 0) t = 0; if (t > 1) t = 1
                dx = AU[j] + t * ax - u; dy = AV[j] + t * ay - v
                if (dx * dx + dy * dy < 9) return 1
            }
            return 0
        }
        {
            u = $1 + 0.5; v = $2 + 0.5; cu = int(u / 8); cv = int(v / 8)
            near = near_in(cu SUBSEP cv, u, v)
            for (du = -1; du <= 1 && !near; du++) for (dv = -1; dv <= 1 && !near; dv++)
                if (du != 0 || dv != 0) near = near_in((cu + du) SUBSEP (cv + dv), u, v)
            if (!near && ++stray <= 5) print png ": a pixel at " $1 ", " $2 " lies away from every seen edge"
        }
        END { if (stray > 5) print png ": " stray " such pixels in all" }' >"$SCRATCH/stray"
    while read -r line; do fail "$line"; done <"$SCRATCH/stray"
}

# The view after ROTATE about the model's AXIS (X or Y) by DEGREES (the
# rotation mode of a new model) of the view VIEW ("rx ry rz ux uy uz ex ey
# ez"): the rows of VIEW x R.
turned_view() {
    awk -v axis="$1" -v deg="$2" -v view="$3" 'BEGIN {
        split(view, V, " "); a = deg * 3.14159265358979 / 180; c = cos(a); s = sin(a)
        for (r = 0; r < 3; r++) {
            x = V[3 * r + 1]; y = V[3 * r + 2]; z = V[3 * r + 3]
            if (axis == "Y") { W[3 * r + 1] = c * x - s * z; W[3 * r + 2] = y; W[3 * r + 3] = s * x + c * z }
            else { W[3 * r + 1] = x; W[3 * r + 2] = c * y + s * z; W[3 * r + 3] = -s * y + c * z }
        }
        for (k = 1; k <= 9; k++) printf "%.9f%s", W[k], k < 9 ? " " : "\n" }'
}

# The default view: the eye along (1, 1, 1), z up.
DEFAULT_VIEW="-0.707106781 0.707106781 0 -0.408248290 -0.408248290 0.816496581 0.577350269 0.577350269 0.577350269"

# ell_bodies N [KIND]: the commands that make an L of three 10 x 10 x 10
# cubes, each meshed N x N x N with bricks of KIND (default SOLID-8NODES): a
# cube A at the origin with a cube B beside it along x and a cube C beside
# it along y, each body sharing a surface with A (whose corners therefore
# run one way round for one body and the other way for the next). Its
# boxes are "0 20 0 10 0 10" and "0 10 10 20 0 10".
ell_bodies() {
    local n=$1 kind=${2:-SOLID-8NODES}
    printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 0 0 10 P6 10 0 10 P7 10 10 10 P8 0 10 10 END END' \
        'DEFINE POINT Q2 20 0 0 Q3 20 10 0 Q6 20 0 10 Q7 20 10 10 R3 10 20 0 R4 0 20 0 R7 10 20 10 R8 0 20 10 END END'
    local pair
    for pair in P1:P2 P4:P3 P5:P6 P8:P7 P1:P4 P2:P3 P5:P8 P6:P7 P1:P5 P2:P6 P3:P7 P4:P8 P2:Q2 P3:Q3 P6:Q6 P7:Q7 Q2:Q3 \
        Q6:Q7 Q2:Q6 Q3:Q7 P4:R4 P3:R3 P8:R8 P7:R7 R4:R3 R8:R7 R4:R8 R3:R7; do
        echo "DEFINE LINE L${pair/:/} ${pair/:/ } $n END END"
    done
    local s
    for s in 'A1 P1 P2 P3 P4' 'A2 P5 P6 P7 P8' 'A3 P1 P2 P6 P5' 'A4 P2 P3 P7 P6' 'A5 P3 P4 P8 P7' 'A6 P4 P1 P5 P8' \
        'B1 P2 Q2 Q3 P3' 'B2 P6 Q6 Q7 P7' 'B3 P2 Q2 Q6 P6' 'B5 P3 Q3 Q7 P7' 'B6 Q2 Q3 Q7 Q6' \
        'C1 P4 P3 R3 R4' 'C2 P8 P7 R7 R8' 'C3 P4 R4 R8 P8' 'C4 P3 R3 R7 P7' 'C6 R4 R3 R7 R8'; do
        printf '%s\n' "DEFINE SURFACE $s END" 'END' 'END'
    done
    printf '%s\n' "SET DEFAULT ELEMENT-TYPE BODY $kind END END" 'DEFINE BODY BA A1 A2 A3 A4 A5 A6' 'END' 'END' \
        'DEFINE BODY BB B1 B2 B3 A4 B5 B6' 'END' 'END' 'DEFINE BODY BC C1 C2 C3 A5 C4 C6' 'END' 'END'
}

# new_model NAME COMMANDS...: a new model NAME made by the commands (their
# output), in line mode; the status is checked.
new_model() {
    local name=$1
    shift
    "$@" | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME="$name" >"$SCRATCH/$name.new" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}

# check_views NAME BOXES EDGES [COLOUR COMMAND]: the model NAME drawn with
# hidden lines by COMMAND (default DISPLAY MESH) in the default view, after
# ROTATE Y-AXIS 200 and after ROTATE X-AXIS 40 as well, each picture
# (window-01.png, kept as NAME-1.png to NAME-3.png) checked against a
# ray-cast of the view (check_ray_cast, and check_no_stray_pixels for a mesh).
check_views() {
    local name=$1 boxes=$2 edges=$3 colour=${4:-255 0 0} command=${5:-DISPLAY MESH}
    local v1=$DEFAULT_VIEW v2 v3
    v2=$(turned_view Y 200 "$v1")
    v3=$(turned_view X 40 "$v2")
    local n rotations
    for n in 1 2 3; do
        case $n in
            1) rotations=() ;;
            2) rotations=('ROTATE Y-AXIS 200') ;;
            3) rotations=('ROTATE Y-AXIS 200' 'ROTATE X-AXIS 40') ;;
        esac
        rm -f window-01.png
        printf '%s\n' 'SET GRAPHICS HIDDEN ON END END' "${rotations[@]}" "$command" 'EXIT' |
            "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME="$name" >"$SCRATCH/$name.$n" 2>>"$SCRATCH/stderr"
        status=$?
        expect_status 0
        [ -f window-01.png ] || { fail "$name: no picture in view $n"; continue; }
        mv window-01.png "$name-$n.png"
        local v
        eval "v=\$v$n"
        check_ray_cast "$name-$n.png" "$boxes" "$edges" "$v" "$colour" >"$SCRATCH/counts"
        # A mesh picture draws nothing but the edges (a geometry one marks its points too).
        if [ "$command" = "DISPLAY MESH" ]; then
            check_no_stray_pixels "$name-$n.png" "$boxes" "$edges" "$v" "$colour"
        fi
        # Enough of each kind looked at for the check to mean something.
        read -r _ seen hidden <"$SCRATCH/counts"
        [ "${seen:-0}" -ge 9 ] && [ "${hidden:-0}" -ge 2 ] ||
            fail "$name, view $n: only ${seen:-0} seen and ${hidden:-0} hidden edges looked at"
    done
}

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

# check_ray_cast PNG BOXES EDGES VIEW [COLOUR]: every edge of the file EDGES
# the ray-cast sees is drawn in COLOUR (default red) in PNG, and none that
# it does not see, where its point lies clear of every seen edge's line in
# the picture; VIEW is "rx ry rz ux uy uz ex ey ez". Prints the counts of
# seen and hidden edges checked.
check_ray_cast() {
    local png=$1 boxes=$2 edges=$3 view=$4 colour=${5:-255 0 0}
    "$VANTEL_PNG_COLOURS" "$png" >"$SCRATCH/colours" || { fail "$png cannot be read"; return; }
    local rn rx0 rx1 ry0 ry1
    read -r rn rx0 rx1 ry0 ry1 <<<"$(awk -v c="$colour" '$1 " " $2 " " $3 == c {print $4, $5, $6, $7, $8}' "$SCRATCH/colours")"
    [ -n "$rx0" ] || { fail "$png: nothing drawn in $colour"; return; }
    awk -v x0="$rx0" -v x1="$rx1" -v y0="$ry0" -v view="$view" -v boxes="$boxes" '
        BEGIN {
            split(view, V, " ")
            while ((getline line < boxes) > 0) { nb++; split(line, w, " "); for (c = 1; c <= 6; c++) B[nb, c] = w[c] }
            umin = 1e9; umax = -1e9; vmax = -1e9
            for (i = 1; i <= nb; i++) for (a = 0; a < 2; a++) for (b = 0; b < 2; b++) for (c = 0; c < 2; c++) {
                u = V[1] * B[i, 1 + a] + V[2] * B[i, 3 + b] + V[3] * B[i, 5 + c]
                v = V[4] * B[i, 1 + a] + V[5] * B[i, 3 + b] + V[6] * B[i, 5 + c]
                if (u < umin) umin = u; if (u > umax) umax = u; if (v > vmax) vmax = v }
            s = (x1 - x0) / (umax - umin)
        }
        # Whether the ray from (px, py, pz) towards the eye enters a box.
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
                            if (dx * dx + dy * dy < 16) near = 1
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
    grep -v '^checked' "$SCRATCH/ray_cast" | while read -r line; do fail "$line"; done
    grep '^checked' "$SCRATCH/ray_cast"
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

# READ DXF of POLYLINEs, polygon meshes and 3DFACEs from line mode, on the
# drawings of tests/dxf/fixtures/polyline. A mesh whose vertices do not fill
# its grid is an error of its own: the LINE after it is still made, the
# import ends with "Error when building the geometry model" and the log
# counts the mesh with error. With journalling on, the journal of imports of
# lines, loop surfaces with mixed mesh corners, thicknesses, mesh boundaries
# of splines (and of straight lines along edges of two vertices), a node-line
# and splines rebuilds the same model when it is replayed into a new one.
DRAWINGS=$CASE_DIR/../../dxf/fixtures/polyline
mkdir DRAW
for name in mesh_short thick_square corner_marks mesh_3x4 mesh_thick face_quad triangle three_d reversed_extrusion; do
    cp "$DRAWINGS/$name.dxf" "DRAW/$(echo "$name" | tr a-z A-Z).DXF" || fail "no drawing $name"
done

printf 'READ JOURNALLING-MODE ON DXF DRAW/ MESH_SHORT\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/mesh" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -qF "Error when building the geometry model" "$SCRATCH/mesh" || fail "no error for the mesh"
grep -q "^POLYLINE AT LINE 1012 NOT MADE: A MESH OF 3 X 4 VERTICES (GROUPS 73 AND 74) HOLDS 5$" DRAW/MESH_SHORT.LOG ||
    fail "mesh not logged"
grep -q "^Number of POLYLINEs with error:   1$" DRAW/MESH_SHORT.LOG || fail "mesh error not counted"
grep -q "^     3D-POLYGON-MESHs:            1$" DRAW/MESH_SHORT.LOG || fail "mesh error not counted by flags"
grep -v '^%%' T1.JNL >"$SCRATCH/journal"
printf ' DEFINE POINT PO0 0. 100. 0. END END\n DEFINE POINT PO1 10. 100. 0. END END\n DEFINE LINE LI0 PO0 PO1 4 END END\n' |
    cmp -s - "$SCRATCH/journal" || fail "journal of the LINE after the mesh: $(cat "$SCRATCH/journal")"

printf '%s\n' \
    'READ JOURNALLING-MODE ON DXF-SETTINGS INCLUDE-THICKNESS YES POLYLINE-MODE TO-LINES CLOSED-TO-SURFACE YES END DXF DRAW/ THICK_SQUARE' \
    'READ JOURNALLING-MODE ON DXF-SETTINGS POLYLINE-MODE CLOSED-TO-SURFACE YES END DXF DRAW/ CORNER_MARKS' \
    'READ JOURNALLING-MODE ON DXF-SETTINGS INCLUDE-THICKNESS YES END DXF DRAW/ FACE_QUAD' \
    'READ JOURNALLING-MODE ON DXF DRAW/ MESH_3X4' \
    'READ JOURNALLING-MODE ON DXF DRAW/ TRIANGLE' \
    'READ JOURNALLING-MODE ON DXF-SETTINGS POLYLINE-MODE TO-SPLINE END DXF DRAW/ THREE_D' \
    'READ JOURNALLING-MODE ON DXF-SETTINGS INCLUDE-THICKNESS YES END DXF DRAW/ MESH_THICK' \
    'READ JOURNALLING-MODE ON DXF-SETTINGS POLYLINE-MODE TO-SPLINE END DXF DRAW/ REVERSED_EXTRUSION' \
    'PRINT ALL END' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T2 >"$SCRATCH/import" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q "DXF READ ENDED" "$SCRATCH/import" || fail "no import ran"
grep -qF "Error when" "$SCRATCH/import" && fail "an import failed: $(grep -F "Error when" "$SCRATCH/import")"
grep -v '^%%' T2.JNL | grep -v '^ *PRINT\|^ *EXIT' >"$SCRATCH/imported"
# Loop surfaces with mesh-corner switches, thicknesses, the mesh's surface
# of four splines, a node-line and a spline.
for pattern in '^ DEFINE SURFACE SU[0-9]* PO[0-9]* NOT-MESH-CORNERS PO[0-9]* MESH-CORNERS ' \
    '^ PROPERTY THICKNESS SU[0-9]* 2.5 END END$' '^ PROPERTY THICKNESS SU[0-9]* 1.5 END END$' \
    '^ DEFINE SURFACE SU[0-9]* LI[0-9]* LI[0-9]* LI[0-9]* LI[0-9]* END END$'; do
    grep -q -- "$pattern" "$SCRATCH/imported" || fail "no journal line like \"$pattern\""
done
grep -q '^ DEFINE NODE-LINE ' "$SCRATCH/imported" || fail "no node-line journalled"
grep -q '^ DEFINE SPLINE .* END 4 END END$' "$SCRATCH/imported" || fail "no spline journalled"

# The journal replayed into a new model journals the same commands (each
# END on a line of its own, as typed commands are journalled) and makes the
# same points, lines, splines and surfaces with the same thicknesses.
cp "$SCRATCH/imported" REPLAY.JNL
printf 'PRINT ALL END\nEND\nEXIT\n' >>REPLAY.JNL
"$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T3 /COMMAND-FILE=REPLAY /FORCED-EXIT >"$SCRATCH/replay" 2>>"$SCRATCH/stderr" </dev/null
status=$?
expect_status 0
grep -q "NOT DEFINED\|ILLEGAL\|ALREADY DEFINED" "$SCRATCH/replay" && fail "replay refused: $(grep "NOT DEFINED\|ILLEGAL\|ALREADY DEFINED" "$SCRATCH/replay")"
words() { grep -v '^%%' "$1" | grep -v '^ *PRINT\|^ *EXIT' | tr -s ' ' '\n' | grep -v '^$'; }
words T2.JNL >"$SCRATCH/imported.words"
words T3.JNL >"$SCRATCH/replayed.words"
expect_same "$SCRATCH/replayed.words" "$SCRATCH/imported.words"
[ "$(grep -c '^DEFINE$' "$SCRATCH/imported.words")" -gt 50 ] || fail "too few commands journalled"
sed 's/T[23]\./T./g' T2.LIS >"$SCRATCH/imported.lis"
sed 's/T[23]\./T./g' T3.LIS >"$SCRATCH/replayed.lis"
grep -q "GEOMETRY ON SURFACES" "$SCRATCH/imported.lis" || fail "no surface listing"
expect_same "$SCRATCH/replayed.lis" "$SCRATCH/imported.lis"
true

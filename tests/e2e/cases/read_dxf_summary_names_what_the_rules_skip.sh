# READ DXF of entities that the conversion's rules leave unmade: the summary
# at the end of the import names each rule with the number of entities it
# left out, where before only the log counted them. Five closed squares:
# one closing on its first vertex (made), two flagged closed (1), one closed
# 3D polyline (9) and one with the linetype-pattern flag too (129). Two
# CIRCLEs (not supported), an ARC of radius 0, a polygon mesh of smooth
# surface type 0, an INSERT of a block that is not there, and an INSERT of a
# block holding an INSERT, a LINE and an ARC, its y scale half its x scale.
. "$E2E_HELPERS/dxf_summary.bash"
mkdir DRAW
vertices() { for v in "0 0" "10 0" "10 10" "0 10"; do printf '  0\\nVERTEX\\n 10\\n%s\\n 20\\n%s\\n' $v; done; }
square() { printf '  0\\nPOLYLINE\\n 66\\n1\\n 70\\n%s\\n%s%s  0\\nSEQEND\\n' "$1" "$(vertices)" "$2"; }
{
    printf '  0\\nSECTION\\n  2\\nBLOCKS\\n  0\\nBLOCK\\n  2\\nB\\n 10\\n0\\n 20\\n0\\n 30\\n0\\n'
    printf '  0\\nINSERT\\n  2\\nC\\n  0\\nLINE\\n 11\\n1\\n  0\\nARC\\n 40\\n1\\n 51\\n90\\n  0\\nENDBLK\\n'
    printf '  0\\nBLOCK\\n  2\\nC\\n  0\\nPOINT\\n  0\\nENDBLK\\n  0\\nENDSEC\\n'
    printf '  0\\nSECTION\\n  2\\nENTITIES\\n'
    square 0 '  0\nVERTEX\n 10\n0\n 20\n0\n'
    square 1 '' && square 1 '' && square 9 '' && square 129 ''
    printf '  0\\nCIRCLE\\n 40\\n1\\n  0\\nCIRCLE\\n 40\\n2\\n  0\\nARC\\n 40\\n0\\n 51\\n90\\n'
    printf '  0\\nPOLYLINE\\n 66\\n1\\n 70\\n16\\n 71\\n2\\n 72\\n2\\n 75\\n0\\n%s  0\\nSEQEND\\n' "$(vertices)"
    printf '  0\\nINSERT\\n  2\\nNOTHERE\\n 10\\n0\\n  0\\nINSERT\\n  2\\nB\\n 10\\n100\\n 41\\n2\\n'
    printf '  0\\nENDSEC\\n  0\\nEOF\\n'
} | sed 's/\\n/\n/g' >DRAW/RULES.DXF
printf 'READ JOURNALLING-MODE ON DXF DRAW/ RULES\n' >RULES.JNL
vantel -L /STATUS=NEW /NAME=R /COMMAND-FILE=RULES /FORCED-EXIT
expect_status 0
dxf_summary "$SCRATCH/stdout" >"$SCRATCH/summary"
printf '%s\n' '     1 POLYLINE MADE' '     1 LINE MADE' '     1 INSERT MADE' \
    '     2 POLYLINE SKIPPED, NOTHING MADE: FLAGS 1 (CLOSED) NOT SUPPORTED' \
    '     1 POLYLINE SKIPPED, NOTHING MADE: FLAGS 9 (CLOSED, 3D) NOT SUPPORTED' \
    '     1 POLYLINE SKIPPED, NOTHING MADE: FLAGS 129 (CLOSED, LINETYPE PATTERN) NOT SUPPORTED' \
    '     1 ARC SKIPPED, NOTHING MADE: RADIUS 0 OR LESS' \
    '     1 POLYLINE SKIPPED, NOTHING MADE: A MESH OF SMOOTH SURFACE TYPE 0, ONLY TYPE 6 IS CONVERTED' \
    '     1 INSERT SKIPPED, NOTHING MADE: NO BLOCK OF ITS NAME IN THE DRAWING' \
    '     1 INSERT SKIPPED, NOTHING MADE: AN INSERT INSIDE A BLOCK IS NOT SUPPORTED' \
    "     1 ARC SKIPPED, NOTHING MADE: THE INSERT'S UNEQUAL SCALES MAKE THE ARC NO CIRCLE" \
    '     2 CIRCLE NOT SUPPORTED, NOTHING MADE' >"$SCRATCH/expected"
expect_same "$SCRATCH/summary" "$SCRATCH/expected"
# One square is made: 4 points and one node-line closing on its start.
[ "$(grep -c '^ DEFINE NODE-LINE' R.JNL)" = 1 ] || fail "not one square made: $(grep '^ DEFINE' R.JNL)"
true

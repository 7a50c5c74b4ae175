# READ DXF of entities the model cannot take: each is refused with its kind,
# its line in the drawing and the rule it broke, in words, before anything
# of it is made (a closed loop too long for a surface keeps the points and
# lines made before its surface was tried, and says so); the summary counts
# it as refused, and the command file stops with status 1. An arc of radius
# 0.12 over 90 degrees, whose points the coordinate tolerance 0.1 merges, is
# refused as too small for the tolerance, never as "too close to 180
# degrees"; an arc of radius 3e-9 about (2e-8, 0, 0) under the tolerance
# 1e-12, which the rule that sets coordinates within 1e-7 of zero to zero
# turns into a point, is refused naming that rule.
. "$E2E_HELPERS/dxf_summary.bash"
mkdir DRAW
section() { printf '  0\nSECTION\n  2\nENTITIES\n%s  0\nENDSEC\n  0\nEOF\n' "$1" | sed 's/\\n/\n/g'; }
blocks() { printf '  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n  0\nPOINT\n  0\nENDBLK\n  0\nENDSEC\n'; }
# Every entity's name is line 6 of its drawing, or line 20 after the BLOCKS section.
section '  0\nARC\n 10\n0\n 20\n0\n 30\n0\n 40\n0.12\n 50\n0\n 51\n90\n' >DRAW/SMALL.DXF
section '  0\nARC\n 10\n2e-8\n 20\n0\n 30\n0\n 40\n3e-9\n 50\n0\n 51\n90\n' >DRAW/SNAPPED.DXF
section '  0\nINSERT\n  2\nB\n 70\n101\n 71\n100\n' | { blocks; cat; } >DRAW/COPIES.DXF
section '  0\nINSERT\n 10\n1\n' | { blocks; cat; } >DRAW/NONAME.DXF
section "  0\nPOLYLINE\n 66\n1\n 70\n16\n 73\n3\n 74\n4\n 75\n6\n$(for i in 1 2 3 4 5; do printf '  0\\nVERTEX\\n 10\\n%s\\n' "$i"; done)  0\nSEQEND\n" \
    >DRAW/MESH.DXF
loop() { awk -v n="$1" 'BEGIN { printf "  0\\nPOLYLINE\\n 66\\n1\\n 70\\n0\\n";
    for (i = 0; i <= n; i++) { a = 6.283185307179586 * (i % n) / n; printf "  0\\nVERTEX\\n 10\\n%.6f\\n 20\\n%.6f\\n", 1000 * cos(a), 1000 * sin(a) }
    printf "  0\\nSEQEND\\n" }'; }
section "$(loop 501)" >DRAW/LOOP.DXF
section "$(awk 'BEGIN { printf "  0\\nPOLYLINE\\n 66\\n1\\n 70\\n8\\n";
    for (i = 0; i < 100000; i++) printf "  0\\nVERTEX\\n 10\\n%d\\n 20\\n%d\\n", i, i % 2; printf "  0\\nSEQEND\\n" }')" >DRAW/LONG.DXF

# Reads DRAWING with the READ settings SETTINGS after the commands BEFORE,
# told to exit; the run's screen output in $SCRATCH/<drawing>.out.
refused() {
    local drawing=$1 settings=$2 before=$3 said=$4
    printf '%bREAD JOURNALLING-MODE ON %s DXF DRAW/ %s\nDEFINE POINT AFTER 9 9 9 END END\n' "$before" "$settings" \
        "$drawing" >"$drawing.JNL"
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME="R$drawing" /COMMAND-FILE="$drawing" /FORCED-EXIT \
        >"$SCRATCH/$drawing.out" 2>>"$SCRATCH/stderr" </dev/null
    status=$?
    expect_status 1
    screen_lines "$SCRATCH/$drawing.out" | grep -qxF "   ** $said" ||
        fail "$drawing: no \"$said\": $(screen_lines "$SCRATCH/$drawing.out" | grep 'NOT MADE')"
    grep -q "TOO CLOSE TO 180\|SYSTEM ERROR\|DATA-TYPE" "$SCRATCH/$drawing.out" &&
        fail "$drawing: $(grep "TOO CLOSE TO 180\|SYSTEM ERROR\|DATA-TYPE" "$SCRATCH/$drawing.out")"
    grep -q " REFUSED, SEE ITS LINE ABOVE" "$SCRATCH/$drawing.out" || fail "$drawing: the summary has no refusal"
    grep -q 'DEFINE POINT AFTER' "R$drawing.JNL" && fail "$drawing: the command file went on"
}
refused SMALL '' '' 'ARC AT LINE 6 NOT MADE: AN ARC OF RADIUS 0.12 IS TOO SMALL FOR THE COORDINATE TOLERANCE 0.1: ITS POINTS MERGE'
refused SNAPPED '' 'SET TOLERANCE COORDINATES 1e-12 END\n' \
    'ARC AT LINE 6 NOT MADE: SETTING ITS COORDINATES WITHIN 1E-7 OF ZERO TO ZERO MERGES ITS POINTS'
refused COPIES '' '' 'INSERT AT LINE 20 NOT MADE: TOO MANY COPIES OF BLOCK B, 10100 ASKED, AT MOST 10000'
refused NONAME '' '' 'INSERT AT LINE 20 NOT MADE: IT NAMES NO BLOCK (GROUP 2)'
refused MESH '' '' 'POLYLINE AT LINE 6 NOT MADE: A MESH OF 3 X 4 VERTICES (GROUPS 73 AND 74) HOLDS 5'
refused LOOP 'DXF-SETTINGS POLYLINE-MODE TO-LINES CLOSED-TO-SURFACE YES END' '' \
    'POLYLINE AT LINE 6 NOT MADE: A CLOSED LOOP OF 501 EDGES, A SURFACE TAKES AT MOST 500; ITS POINTS AND LINES MADE STAY'
refused LONG '' '' 'POLYLINE AT LINE 6 NOT MADE: TOO MANY VERTICES FOR ONE NODE-LINE, 100000, AT MOST 4089'
for drawing in SMALL SNAPPED COPIES NONAME MESH LONG; do
    grep -q '^ DEFINE' "R$drawing.JNL" && fail "$drawing: made before its refusal: $(grep -m 3 '^ DEFINE' "R$drawing.JNL")"
done
[ "$(grep -c '^ DEFINE LINE' RLOOP.JNL)" = 501 ] || fail "the loop's 501 lines are not there, as its refusal says"
true

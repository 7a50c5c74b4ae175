# LABEL SPRING-NAMES ON and DAMPER-NAMES ON, then DISPLAY MESH of a beam
# line with a spring to ground S3 at its right end and a damper to ground D4
# at its left end: the names are written (light blue) beside the symbols
# (green) and no graphics warning is reported (before, each name began a
# picture inside the element's own picture).
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY

printf '%s\n' 'PROPERTY MATERIAL M1 ELASTIC 2.1E11 0.3 7850 0 1.2E-5 END' 'END' \
    'SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END' 'DEFINE POINT P1 0 0 0 P2 10 0 0 END END' \
    'DEFINE LINE L1 P1 P2 4 END END' 'DEFINE SPRING TO-GROUND S3 P2 M1 GLOBAL END END' 'END' \
    'DEFINE DAMPER TO-GROUND D4 P1 M1 GLOBAL END END' 'END' 'MESH ALL' \
    'LABEL SPRING-NAMES ON END END' 'LABEL DAMPER-NAMES ON END END' 'DISPLAY MESH' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q 'Graphics library warning' "$SCRATCH/out" && fail "graphics warnings: $(grep 'Graphics library warning' "$SCRATCH/out")"
expect_file window-01.png
"$VANTEL_PNG_COLOURS" window-01.png >"$SCRATCH/colours"
read -r mn mx0 mx1 my0 my1 <<<"$(awk '$1 " " $2 " " $3 == "255 0 0" {print $4, $5, $6, $7, $8}' "$SCRATCH/colours")"
[ -n "$mx0" ] || { fail "no mesh drawn"; return; }
# A name beside each end of the beam.
for end in "$mx0" "$mx1"; do
    "$VANTEL_PNG_COLOURS" window-01.png $((end - 40)) $((end + 40)) $((my0 - 60)) $((my1 + 60)) |
        grep -q '^0 170 255 ' || fail "no name written near the beam's end at column $end"
done

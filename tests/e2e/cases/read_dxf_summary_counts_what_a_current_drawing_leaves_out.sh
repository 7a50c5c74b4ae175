# READ DXF of a drawing saved in a current format, where 2D polylines are
# LWPOLYLINEs and curves SPLINEs and ELLIPSEs: the kinds the import does not
# read make nothing, and the summary at the end of the import counts each of
# them by the name the drawing gives it, beside what was made and what is
# not supported. The drawing holds 3 LINEs, 2 ARCs, 2 LWPOLYLINEs, 1 SPLINE,
# 1 ELLIPSE, 1 MTEXT, 1 CIRCLE and the INSERT of a block of 1 LINE and 1
# LWPOLYLINE. The log counts the same entities under UNKNOWNs, by name.
ROOT=$(cd "$CASE_DIR/../../.." && pwd)
. "$E2E_HELPERS/dxf_summary.bash"
mkdir DRAW
cp "$ROOT/tests/dxf/fixtures/current_format.dxf" DRAW/CURRENT.DXF
printf 'READ DXF DRAW/ CURRENT\n' >CURRENT.JNL
vantel -L /STATUS=NEW /NAME=C /COMMAND-FILE=CURRENT /FORCED-EXIT
expect_status 0
# The summary: from its heading up to the bracket that ends the import.
dxf_summary "$SCRATCH/stdout" >"$SCRATCH/summary"
printf '%s\n' '     4 LINE MADE' '     2 ARC MADE' '     1 INSERT MADE' \
    '     1 CIRCLE NOT SUPPORTED, NOTHING MADE' '     3 LWPOLYLINE NOT KNOWN, NOTHING MADE' \
    '     1 SPLINE NOT KNOWN, NOTHING MADE' '     1 ELLIPSE NOT KNOWN, NOTHING MADE' \
    '     1 MTEXT NOT KNOWN, NOTHING MADE' >"$SCRATCH/expected"
expect_same "$SCRATCH/summary" "$SCRATCH/expected"
for line in "Total number of UNKNOWNs read:          6" "      LWPOLYLINE:                       3" \
    "      SPLINE:                           1" "      ELLIPSE:                          1" \
    "      MTEXT:                            1" "     3 LWPOLYLINE NOT KNOWN, NOTHING MADE"; do
    grep -qxF -- "$line" DRAW/CURRENT.LOG || fail "the log has no \"$line\""
done
true

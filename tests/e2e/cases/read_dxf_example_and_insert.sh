# READ DXF of the shipped example drawing and of an INSERT. The example
# xplate.dxf, read as prefix X and name PLATE with journalling on, is read
# between the two bracketing messages, writes XPLATE.LOG with its three
# headings and count lines, and leaves DEFINE lines and no READ line in the
# journal; that journal, replayed into a new model, makes the same items.
# The INSERT at (100, 0, 0), scale 2, rotation 90, of a block with base point
# (1, 0, 0) holding a LINE from (0, 0, 0) to (5, 0, 0) makes the points
# (100, -2, 0) and (100, 8, 0), where a later DEFINE POINT finds one.
ROOT=$(cd "$CASE_DIR/../../.." && pwd)
cp "$ROOT/examples/xplate.dxf" "$ROOT/tests/dxf/fixtures/insert_placed.dxf" .

printf 'READ JOURNALLING-MODE ON DXF X PLATE\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=XP >"$SCRATCH/plate" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
awk '/DXF READ STARTED/ { s = NR } /DXF READ ENDED/ { e = NR } END { exit !(s && e > s) }' "$SCRATCH/plate" ||
    fail "no DXF READ STARTED ... DXF READ ENDED bracket"
grep -q "Error\|Warning" "$SCRATCH/plate" && fail "the example drawing gave: $(grep "Error\|Warning" "$SCRATCH/plate")"
[ -f XPLATE.LOG ] || fail "no log XPLATE.LOG"
for heading in Parsing Processing Counting; do
    grep -q "^-------------------$heading Messages--------------------$" XPLATE.LOG || fail "no $heading heading"
done
# 4 LINEs, 4 ARCs of the plate and 16 of the holes (4 copies of 4), 1 POINT, 1 INSERT.
for count in "LINEs 4" "ARCs 20" "POINTs 1" "INSERTs 1"; do
    line=$(printf '%-40s%s' "Total number of ${count% *} read:" "${count#* }")
    grep -qx -- "$line" XPLATE.LOG || fail "no count line \"$line\""
done
grep -q "READ" XP.JNL && fail "READ journalled with journalling on"
# Points: 8 of the outline, 4 corner centres, 4 holes of a centre and 4 points
# each, the plate's centre.
[ "$(grep -c '^ DEFINE POINT ' XP.JNL)" -eq 33 ] || fail "$(grep -c '^ DEFINE POINT ' XP.JNL) DEFINE POINT lines"
[ "$(grep -c '^ DEFINE LINE ' XP.JNL)" -eq 4 ] || fail "$(grep -c '^ DEFINE LINE ' XP.JNL) DEFINE LINE lines"
[ "$(grep -c '^ DEFINE ARC ' XP.JNL)" -eq 20 ] || fail "$(grep -c '^ DEFINE ARC ' XP.JNL) DEFINE ARC lines"

# The journal rebuilds the plate: replayed into a new model, it makes the
# same points and lines under the same names.
cp XP.JNL replay.jnl
"$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=RE /COMMAND-FILE=replay.jnl /FORCED-EXIT >"$SCRATCH/replay" \
    2>>"$SCRATCH/stderr" </dev/null
status=$?
expect_status 0
grep -q "ALREADY DEFINED" "$SCRATCH/replay" && fail "the replay found items defined twice"
listing() {
    printf 'PRINT POINT * GEOMETRY\nCONTINUE\nCONTINUE\nEND\nEND\nEND\nPRINT LINE * GEOMETRY\nCONTINUE\nEND\nEND\nEND\nEXIT\n' |
        "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=$1 2>>"$SCRATCH/stderr" | grep '^PO[0-9]\|^LI[0-9]' >"$SCRATCH/$1.items"
}
listing XP
listing RE
[ "$(wc -l <"$SCRATCH/XP.items")" -eq 57 ] || fail "$(wc -l <"$SCRATCH/XP.items") points and lines listed"
cmp -s "$SCRATCH/XP.items" "$SCRATCH/RE.items" ||
    fail "replayed model differs: $(diff "$SCRATCH/XP.items" "$SCRATCH/RE.items" | head)"

printf 'READ JOURNALLING-MODE ON DXF ./ insert_placed\nDEFINE POINT Q1 100 8 0\nEND\nEND\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=IN >"$SCRATCH/insert" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q "THIS POINT ALREADY DEFINED AS PO1" "$SCRATCH/insert" || fail "DEFINE POINT at (100, 8, 0) not refused"
grep -v '^%%' IN.JNL | grep -v '^DEFINE POINT Q1\|^END' >"$SCRATCH/journal"
printf ' DEFINE POINT PO0 100. -2. 0. END END\n DEFINE POINT PO1 100. 8. 0. END END\n DEFINE LINE LI0 PO0 PO1 4 END END\n' |
    cmp -s - "$SCRATCH/journal" || fail "journal of the INSERT: $(cat "$SCRATCH/journal")"
true

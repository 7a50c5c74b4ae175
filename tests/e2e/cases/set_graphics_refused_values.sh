# SET GRAPHICS in line mode: a value out of its range is reported and asked
# again on a new line (the rest of the refused line is dropped), the journal
# keeps one sub-command a line, and a symbol size lasts into the next run of the
# model, where its question offers it as the default.
. "$E2E_HELPERS/line_mode_model.bash"

run refused T1 'SET GRAPHICS SHRINK-FACTOR 0.05 VIEWPORTS 2\n0.5\nVIEWPORTS 3\n2\nSIZE-SYMBOLS POINT-NAMES 200\n5\nEND\nEND END\nEXIT\n'
for text in "ILLEGAL SHRINK FACTOR. 0.1 <= FACT <= 1.0" "NUMBER OF VIEWPORTS MUST BE 1, 2 OR 4" \
    "ILLEGAL SIZE. 1.0 <= SIZE <= 100.0"; do
    [ "$(count refused "$text")" = 1 ] || fail "not reported once: $text"
done
# Only the values taken reach the journal, one sub-command a line.
sed -n '/^SET GRAPHICS/,/^%%/p' T1.JNL >"$SCRATCH/journal"
printf '%s\n' 'SET GRAPHICS SHRINK-FACTOR 0.5' 'VIEWPORTS 2' 'SIZE-SYMBOLS POINT-NAMES 5' 'END' 'END' 'END' '%%' |
    diff - "$SCRATCH/journal" >"$SCRATCH/diff" || fail "T1.JNL: $(cat "$SCRATCH/diff")"

printf 'SET GRAPHICS SIZE-SYMBOLS POINT-NAMES\n\nEND\nEND END\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/reopened" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -qF "Give Size of Symbol in MM. 1.0 to 100.0? /5./" VANTEL.MLG || fail "VANTEL.MLG: size 5 not offered after the reopen"
true

# Text typed after a finished command on its line is not run: ENDs there are
# dropped quietly, anything else is named in one message, and the model is
# as the commands before it made it. The README's first model runs the same
# typed one answer a line as on its lines, and a command file saved with a
# UTF-8 byte-order mark runs from its first line.
. "$E2E_HELPERS/journal_rebuild.bash"
plate='SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END
SET DEFAULT NUMBEROF-ELEMENTS 4 END END
SET TOLERANCE COORDINATES 0.001 END END
DEFINE POINT P1 0 0 0 P2 2 0 0 P3 2 1 0 P4 0 1 0 END END
DEFINE LINE EDGE P4 P1 4 END END
DEFINE SURFACE S1 P1 P2 P3 P4 END END END'
printf '%s\n' "$plate" \
    'PROPERTY MATERIAL STEEL ELASTIC 2.1E11 0.3 7850 0 1.2E-5 END END CONNECT MATERIAL STEEL S1 END' \
    'MESH ALL WRITE 1' \
    'DEFINE POINT A1 0 0 0 END END DEFINE POINT A2 1 0 0 END END' 'EXIT' >rest.jnl
printf '%s\n' "$plate" 'PROPERTY MATERIAL STEEL ELASTIC 2.1E11 0.3 7850 0 1.2E-5 END END' 'MESH ALL' \
    'DEFINE POINT A1 0 0 0 END END' 'EXIT' >cut.jnl
vantel -L /STATUS=NEW /NAME=R /COMMAND-FILE=rest.jnl /FORCED-EXIT
expect_status 0
for text in 'CONNECT MATERIAL STEEL S1 END' 'WRITE 1' 'DEFINE POINT A2 1 0 0 END END'; do
    [ "$(grep -c "NOT READ, AFTER THE END OF THE COMMAND: $text\$" "$SCRATCH/stdout")" = 1 ] ||
        fail "no message naming '$text'"
done
[ "$(grep -c "NOT READ" "$SCRATCH/stdout")" = 3 ] || fail "trailing ENDs were named too"
expect_no_file T1.FEM
vantel -L /STATUS=NEW /NAME=C /COMMAND-FILE=cut.jnl /FORCED-EXIT
expect_status 0
listing R "$SCRATCH/rest"
listing C "$SCRATCH/cut"
sed -i 's/R\.MOD/C.MOD/; s/R\.JNL/C.JNL/' "$SCRATCH/rest"
expect_same "$SCRATCH/rest" "$SCRATCH/cut"

# The README's first model, on its lines and one answer a line.
readme=$(dirname "$CASE_DIR")/../../README.md
sed -n '/^    SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END$/,/^    EXIT$/p' "$readme" | sed 's/^    //' >plate.jnl
[ "$(wc -l <plate.jnl)" -gt 10 ] || fail "the README's first model was not found"
tr ' ' '\n' <plate.jnl >split.jnl
: >"$SCRATCH/stdout"
vantel -L /STATUS=NEW /NAME=LINES /COMMAND-FILE=plate.jnl /FORCED-EXIT
expect_status 0
vantel -L /STATUS=NEW /NAME=WORDS /COMMAND-FILE=split.jnl /FORCED-EXIT
expect_status 0
grep -q "ILLEGAL\|NOT READ" "$SCRATCH/stdout" && fail "a line of the README's model was refused or not read"
listing LINES "$SCRATCH/lines"
listing WORDS "$SCRATCH/words"
sed -i 's/WORDS\.MOD/LINES.MOD/; s/WORDS\.JNL/LINES.JNL/' "$SCRATCH/words"
expect_same "$SCRATCH/words" "$SCRATCH/lines"
# The README's tolerance line, one answer a line.
printf 'SET\nTOLERANCE\nCOORDINATES\n0.001\nEND\nEXIT\n' >tolerance.jnl
vantel -L /STATUS=NEW /NAME=TOL /COMMAND-FILE=tolerance.jnl /FORCED-EXIT
expect_status 0

printf '\357\273\277DEFINE POINT B1 0 0 0 END END\nEXIT\n' >marked.jnl
vantel -L /STATUS=NEW /NAME=BOM /COMMAND-FILE=marked.jnl /FORCED-EXIT
expect_status 0
grep -q '^DEFINE POINT B1' BOM.JNL || fail "the first line after the byte-order mark did not run"
true

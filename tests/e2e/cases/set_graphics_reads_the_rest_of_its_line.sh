# SET GRAPHICS reads the rest of its line as every other command does: in a
# command file, "SET GRAPHICS HIDDEN ON END END" on one line ends both menus,
# the file goes on to the next line (a point is defined), the run ends with
# status 0. The journal keeps one sub-command a line.
printf '%s\n' 'SET GRAPHICS HIDDEN ON END END' 'SET GRAPHICS SHRINK-FACTOR 0.5 CURVE-DRAW FINE END END' \
    'DEFINE POINT P1 0 0 0 END END' >steps.jnl
vantel /INTERFACE=LINE /FORCED-EXIT /COMMAND-FILE=steps.jnl /STATUS=NEW /NAME=T1
expect_status 0
grep -q 'STOPPED READING' "$SCRATCH/stdout" && fail "the command file was left before its end"
grep -q '^DEFINE POINT P1' T1.JNL || fail "the point of the line after SET GRAPHICS is not in the journal"
sed -n '/^SET GRAPHICS HIDDEN/,/^DEFINE/p' T1.JNL >"$SCRATCH/journal"
printf '%s\n' 'SET GRAPHICS HIDDEN ON' 'END' 'END' 'SET GRAPHICS SHRINK-FACTOR 0.5' 'CURVE-DRAW FINE' 'END' 'END' \
    'DEFINE POINT P1 0. 0 0' | diff - "$SCRATCH/journal" >"$SCRATCH/diff" || fail "T1.JNL: $(cat "$SCRATCH/diff")"

# A mesh larger than one superelement's model file can hold: a 10 x 10
# square of SHELL-4NODES with 1300, 1386 and 2000 elements a side. MESH ALL
# stops at the first record that finds the file full (making the elements,
# or the boundary records after them), with one message that says so and
# what to do, and takes back what it made: the model is as before the
# command (the points and the surface, no node or element), no message
# repeats for each item, no system error, and the command file stops there
# with status 1 (the command after MESH is not run). The journal keeps the
# MESH as a comment (or aborted), and the next open finds the model closed
# regularly.
square() {
    cat >"$1.JNL" <<END_OF_SQUARE
SET DEFAULT NUMBEROF-ELEMENTS $2 END END
SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END
DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END
DEFINE SURFACE S1 P1 P2 P3 P4 END
END
END
MESH ALL
DEFINE POINT P5 5 5 0 END END
EXIT
END_OF_SQUARE
}

for side in 1300 1386 2000; do
    rm -f T$side.*
    square T$side $side
    out="$SCRATCH/mesh_$side"
    "$VANTEL_PROGRAM" /INTERFACE=LINE /STATUS=NEW /NAME=T$side /COMMAND-FILE=T$side.JNL /FORCED-EXIT \
        </dev/null >"$out" 2>&1
    status=$?
    expect_status 1
    [ "$(grep -c "THE MODEL FILE IS FULL" "$out")" = 1 ] || fail "$side: not one message of the full model file"
    grep -q "SPLIT THE MODEL INTO SUPERELEMENTS" "$out" || fail "$side: no word of what to do"
    grep -q "SYSTEM ERROR\|DIRECTORY OVERFLOW\|FAILURE TO CREATE\|runtime error\|Sanitizer" "$out" &&
        fail "$side: a system error, an overflow message or a crash"
    # (Where a message wrote the command's line already, an abort line follows it.)
    grep -q '^ % MESH ALL' T$side.JNL ||
        awk '/^MESH ALL$/ { m = 1; next } m && !/^%%/ { print; exit }' T$side.JNL | grep -qx '\.\.' ||
        fail "$side: the MESH taken back stands in the journal as done"
    [ "$(wc -l <"$out")" -lt 200 ] || fail "$side: $(wc -l <"$out") lines of output"
    [ "$(stat -c %s T$side.JNL)" -lt 20000 ] || fail "$side: a journal of $(stat -c %s T$side.JNL) bytes"

    printf 'PRINT STATUS\nEND\nEXIT\n' |
        "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T$side >"$out.reopen" 2>&1
    status=$?
    expect_status 0
    grep -q "CLOSED IRREGULARLY\|SYSTEM ERROR" "$out.reopen" && fail "$side: the reopen finds a damaged model"
    grep -Eq '^ *SURFACE +1$' "$out.reopen" || fail "$side: the surface is not there"
    grep -Eq '^ *POINT +4$' "$out.reopen" || fail "$side: not the four points (the command after MESH ran?)"
    grep -Eq '^(NODES|ELEMENTS) +TOTAL' "$out.reopen" && fail "$side: nodes or elements after the reopen"
done

true

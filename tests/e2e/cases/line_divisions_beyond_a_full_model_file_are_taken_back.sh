# SET NUMBEROF-ELEMENTS on the lines of a meshed 10 x 10 square deletes its
# mesh of 4 x 4 SHELL-4NODES and meshes again with 1386 elements a side, more
# than one superelement's model file holds. The whole command is taken back,
# the delete and the new divisions too: the model is as before it (the old
# mesh of 16 elements and 25 nodes, the lines divided in 4 again), one message
# says the file is full and what to do, the journal keeps the command as a
# comment, and the command file stops there with status 1.
cat >TD.JNL <<END_OF_SQUARE
SET DEFAULT NUMBEROF-ELEMENTS 4 END END
SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END
DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END
DEFINE SURFACE S1 P1 P2 P3 P4 END
END
END
MESH ALL
SET NUMBEROF-ELEMENTS ALL-LINES 1386 END END
DEFINE POINT P5 5 5 0 END END
EXIT
END_OF_SQUARE

out="$SCRATCH/divisions"
"$VANTEL_PROGRAM" /INTERFACE=LINE /STATUS=NEW /NAME=TD /COMMAND-FILE=TD.JNL /FORCED-EXIT </dev/null >"$out" 2>&1
status=$?
expect_status 1
[ "$(grep -c "THE MODEL FILE IS FULL" "$out")" = 1 ] || fail "not one message of the full model file"
grep -q "SPLIT THE MODEL INTO SUPERELEMENTS" "$out" || fail "no word of what to do"
grep -q "SYSTEM ERROR\|DIRECTORY OVERFLOW\|FAILURE TO CREATE\|runtime error\|Sanitizer" "$out" &&
    fail "a system error, an overflow message or a crash"
grep -q '^ % SET NUMBEROF-ELEMENTS' TD.JNL || fail "the command taken back stands in the journal as done"

# The old mesh, with the lines divided as before: meshed again it is the same.
printf 'PRINT STATUS\nEND\nDELETE MESH ALL END\nMESH ALL\nPRINT STATUS\nEND\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=TD >"$out.reopen" 2>&1
status=$?
expect_status 0
grep -q "CLOSED IRREGULARLY\|SYSTEM ERROR" "$out.reopen" && fail "the reopen finds a damaged model"
grep -Eq '^ *POINT +4$' "$out.reopen" || fail "not the four points (the command after SET ran?)"
[ "$(grep -Ec '^ELEMENTS +TOTAL +16$' "$out.reopen")" = 2 ] || fail "not the old mesh of 16 elements, before and after meshing again"
[ "$(grep -Ec '^NODES +TOTAL +25$' "$out.reopen")" = 2 ] || fail "not the old mesh of 25 nodes, before and after meshing again"

true

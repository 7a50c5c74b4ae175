# CHANGE ELEMENT-ATTRIBUTE from line mode on a surface without a mesh: the
# polygon of three corners finds no element, the command says so and the
# journal keeps the command with its polygon.
printf 'DEFINE POINT P1 0 0 0 P2 1 0 0 P3 1 1 0 P4 0 1 0 END END\nDEFINE SURFACE S1 P1 P2 P3 P4 END END END\nCHANGE ELEMENT-ATTRIBUTE S1 3 0 0 10 0 0 5 1 0 0 0 1 0\nEND\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -qF "No elements found" "$SCRATCH/out" || fail "no \"No elements found\""
grep -q "^CHANGE ELEMENT-ATTRIBUTE S1 3 0 0 10 0 0 5 1 0 0 0 1 0$" T1.JNL || fail "journal line of the command"
true

# ".." typed as the answer of a question asked inside a selection list (the
# element numbers of GEOMETRY-OF-ELEMENT, the filter of WITH) abandons the
# command like any other question: no system error, the command stands in
# the journal as a comment, and the next command runs.
printf 'DEFINE POINT P1 0 0 0 END END\nCOPY ( GEOMETRY-OF-ELEMENT ..\nCOPY ( WITH ..\nDEFINE POINT P2 1 0 0 END END\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q "SYSTEM ERROR" "$SCRATCH/out" VANTEL.MLG && fail "a system error"
[ "$(grep -c '^ % COPY (.* \.\.$' T1.JNL)" = 2 ] || fail "the journal does not hold both abandoned commands as comments"
grep -q '^DEFINE POINT P2' T1.JNL || fail "the command after them did not run"
true

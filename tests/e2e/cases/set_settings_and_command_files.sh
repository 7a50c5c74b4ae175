# SET on settings and command files from line mode: SET TASK hides the
# DEFINE entries of other tasks; SET DEFAULT and SET PREFIX-NAME last into
# the next run of the model, where their questions offer the kept values;
# SET PREFIX-NAME ON without a prefix is reported; a journal is replayed with
# SET COMMAND-INPUT-FILE and "#", which themselves never reach the journal;
# SET JOURNALLING PRINT decides whether PRINT is journalled; SET WRITE-MODE
# INCLUDE-SET marks an empty set.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { grep -qF -- "$2" "$SCRATCH/$1" && fail "$1: unexpected \"$2\""; true; }
journal_has() { grep -q -- "$1" T1.JNL || fail "T1.JNL: no line matching \"$1\""; }
journal_hasnt() { grep -q -- "$1" T1.JNL && fail "T1.JNL: unexpected line matching \"$1\""; true; }

run task NEW 'SET TASK MODELLING MESH ONLY END END\nDEFINE ?\nEND\nEXIT\n'
for entry in TRANSFORMATION SET COORDINATE-SYSTEM PARAMETER END; do has task "$entry"; done
hasnt task "POINT"

run kept OLD 'SET DEFAULT NUMBEROF-ELEMENTS 7 END END\nSET PREFIX-NAME ON AB END\nEXIT\n'
journal_has "^SET DEFAULT NUMBEROF-ELEMENTS 7"
run asked OLD 'SET DEFAULT NUMBEROF-ELEMENTS\n\nEND END\nSET PREFIX-NAME\n\nEND\nEXIT\n'
grep -qF "Set default number of elements? /7/" VANTEL.MLG || fail "VANTEL.MLG: no number of elements 7 offered"
grep -qF "Set Prefix-name On or Off? /OFF/" VANTEL.MLG || fail "VANTEL.MLG: prefix-name not offered OFF"

run noprefix OLD 'SET PREFIX-NAME ON ;\nEXIT\n'
has noprefix "No prefix given"

printf 'SET DEFAULT NUMBEROF-ELEMENTS 9 END END\n' >SUB.JNL
run replay OLD 'SET COMMAND-INPUT-FILE\n\nSUB\n# ALL\nEXIT\n'
has replay "END OF COMMAND INPUT FILE"
journal_has "^SET DEFAULT NUMBEROF-ELEMENTS 9"
journal_hasnt "COMMAND-INPUT-FILE"
journal_hasnt "^#"
run nofile OLD 'SET COMMAND-INPUT-FILE\n\nNOFILE\nEXIT\n'
has nofile "COULD NOT OPEN INPUT FILE"
has nofile "NAME:   NOFILE"
run hashfirst OLD '# ALL\nSET DEFAULT NUMBEROF-ELEMENTS 11 END END\nEXIT\n'
has hashfirst "NO COMMAND INPUT FILE IS OPEN"
journal_has "^SET DEFAULT NUMBEROF-ELEMENTS 11"

run noprint OLD 'PRINT END\nEXIT\n'
journal_hasnt "^PRINT"
run print OLD 'SET JOURNALLING PRINT ON END END\nPRINT END\nEXIT\n'
journal_has "^PRINT"

run writemode OLD 'DEFINE SET S1 END END END\nSET WRITE-MODE INCLUDE-SET S1 END\nEXIT\n'
has writemode "GIVEN SET DOES NOT CONTAIN GEOMETRY,NODES OR ELEMENTS"
has writemode "AND CAN NOT BE WRITTEN."
true

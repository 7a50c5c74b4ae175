# A WRITE whose interface file the system refuses only when it is closed (the
# disk fills as the last buffer goes out) fails as one refused at once: the
# run says the file could not be written and that the writing was aborted,
# EXIT with /WRITE-SUPERELEMENT ends with status 1, and the interface file of
# the write before stays T1.FEM, whole. The model and the journal lose
# nothing. Only the file being written (T1.FEM.new) is on the full disk
# (full_disk_files).
[ -f "${VANTEL_FULL_DISK_FILES:-}" ] || { fail "no full_disk_files library"; return; }
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
full() { full_disk .FEM.new "$@"; }

printf 'SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END\nDEFINE POINT P1 0 0 0 P2 1 0 0 END END\nDEFINE LINE L1 P1 P2 1 END END\nMESH ALL\nWRITE 1\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=M >"$SCRATCH/first" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file T1.FEM
cp T1.FEM "$SCRATCH/first.FEM"

# The command fails, naming the file; typed, the run goes on to a clean EXIT.
printf 'WRITE 1\nEXIT\n' | full "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M >"$SCRATCH/full" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
has full "FAILED TO EXPAND INTERFACE FILE T1.FEM"
has full "NO SPACE LEFT ON DEVICE"
has full "Writing of the interface file aborted"
cmp -s T1.FEM "$SCRATCH/first.FEM" || fail "T1.FEM is not the file of the first write"
expect_no_file T1.FEM.new

# From a command file the failed WRITE stops the file: status 1, the
# command after it not run.
printf 'WRITE 1\nDEFINE POINT P9 5 5 5 END END\nEXIT\n' >write.JNL
full "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M /COMMAND-FILE=write /FORCED-EXIT </dev/null >"$SCRATCH/file" 2>>"$SCRATCH/stderr"
status=$?
expect_status 1
has file "FAILED TO EXPAND INTERFACE FILE T1.FEM"
grep -q "P9" M.JNL && fail "the command after the failed WRITE was run"
cmp -s T1.FEM "$SCRATCH/first.FEM" || fail "T1.FEM is not the file of the first write after the command file"

# At EXIT the failed write is the run's failure.
printf 'EXIT\n' | full "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M /WRITE-SUPERELEMENT=1 >"$SCRATCH/exit" 2>>"$SCRATCH/stderr"
status=$?
expect_status 1
has exit "Writing of the interface file aborted"

# Nothing of the model or the journal was lost.
grep -q "^WRITE 1$" M.JNL || fail "the journal lost the WRITE 1"
printf 'PRINT STATUS\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M >"$SCRATCH/reopen" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -E '^ *POINT' "$SCRATCH/reopen" | grep -q ' 2$' || fail "the points are gone after the full disk"

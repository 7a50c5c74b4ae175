# A MESH that cannot finish leaves the model as its last save made it. The
# plate's geometry is saved; then MESH ALL runs under a file-size limit a
# little above the saved model (the run stops with a failing status and a
# message naming the model file, and saves nothing), and MESH ALL is killed
# with SIGKILL part-way, its pages in the model file. Each time the next
# open finds the surface and no nodes or elements, and leaves no rollback
# file. The pool is 50 pages (3.3 MB), far smaller than the mesh, so that
# MESH writes its pages out as it goes. The kill comes at a given write to
# the model file (the full_disk_files library sends it), not after a wait:
# a MESH of this size can end before a watcher on a busy machine sees it.
# The plate's side and the limit's margin can be set for a run at full size:
# VANTEL_E2E_PLATE_SIDE=980 VANTEL_E2E_LIMIT_MIB=64
# VANTEL_FULL_DISK_FILES=<build>/tests/e2e/libfull_disk_files.so
# tests/e2e/run_case.sh <release vantel> tests/e2e/cases/mesh_stopped_keeps_last_save.sh
[ -f "${VANTEL_FULL_DISK_FILES:-}" ] || { fail "no full_disk_files library"; return; }
side=${VANTEL_E2E_PLATE_SIDE:-200}
limit_mib=${VANTEL_E2E_LIMIT_MIB:-1}
mkdir etc
printf '[General]\nTERVALIS_HOME=%s\n' "$PWD" >tervalis.ini
printf '  MSIZE-VANTEL-BUFFER 3300000\n' >etc/k80cnfg
cat >plate.JNL <<END_OF_PLATE
SET DEFAULT NUMBEROF-ELEMENTS $side END END
SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END
DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END
DEFINE SURFACE PLATE P1 P2 P3 P4 END
END
END
END_OF_PLATE
vantel -L /STATUS=NEW /NAME=T1 /COMMAND-FILE=plate /FORCED-EXIT
expect_status 0
saved=$(stat -c %s T1.MOD)
printf 'MESH ALL\nEXIT\n' >mesh.JNL

# The model reopened after the stopped MESH ($1 names the stop).
expect_last_save() {
    printf 'PRINT STATUS\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/reopen_$1" 2>&1
    status=$?
    expect_status 0
    grep -q "SYSTEM ERROR" "$SCRATCH/reopen_$1" && fail "$1: a system error at the reopen"
    grep -q "MODEL FILE CLOSED IRREGULARLY" "$SCRATCH/reopen_$1" || fail "$1: no report of the irregular close"
    grep -Eq '^ *SURFACE +1$' "$SCRATCH/reopen_$1" || fail "$1: the surface is not there"
    grep -Eq '^(NODES|ELEMENTS) +TOTAL' "$SCRATCH/reopen_$1" && fail "$1: nodes or elements after the reopen"
    [ -e T1.MOD-rollback ] && fail "$1: the rollback file is left after the reopen"
}

(
    ulimit -f $((saved / 1024 + limit_mib * 1024))
    exec "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 /COMMAND-FILE=mesh /FORCED-EXIT </dev/null >"$SCRATCH/limited" 2>&1
)
status=$?
expect_status 1
grep -q "SYSTEM ERROR" "$SCRATCH/limited" && fail "the file-size limit stopped the run with a system error"
grep -q "NO SPACE LEFT ON DEVICE FOR T1.MOD" "$SCRATCH/limited" || fail "the file-size limit did not stop the run"
grep -q "MODEL FILE NOT SAVED; IT KEEPS ITS LAST SAVE" VANTEL.MLG || fail "no report that nothing was saved"
grep -q "FILES SAVED BY" VANTEL.MLG && fail "the limited run was saved"
expect_last_save limited

# Killed about a third of the way: a mesh of this plate writes the model
# file about side * side / 150 times with this pool (264 times for 200 x
# 200), and the pages still in the pool are not in the file yet.
(
    VANTEL_KILL_WRITE=$((side * side / 450)) full_disk .MOD \
        "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 /COMMAND-FILE=mesh /FORCED-EXIT </dev/null >>"$SCRATCH/stdout" 2>&1
) 2>/dev/null
status=$?
expect_status 137
expect_last_save killed
true

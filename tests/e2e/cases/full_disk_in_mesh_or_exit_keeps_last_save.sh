# A disk that fills during MESH or at the save of EXIT ends the run with a
# message that names the file the disk refused (the model file or its
# rollback file) and says that the model is as the last save left it: no
# system error, status 1. The preloaded full_disk_files lets the first n
# writes (and space reservations) of T1.MOD and T1.MOD-rollback through and
# refuses every later one; over a table of n the disk fills at the open's
# own save, while MESH writes the new records of the growing file and other
# pages out of a small pool, and at the save of EXIT. Each time the next run opens
# the model as it was saved, with the surface, runs again the commands the
# failed run finished before the disk filled (they are in the journal) and
# no other, and leaves no rollback file; it reports the failed run as closed
# irregularly unless the disk filled before the open's save was done. The
# command the disk stopped stands in the journal as a comment, not as done:
# the journal of a run whose MESH the disk stopped replays to the model as
# it is, the surface without a mesh.
[ -f "${VANTEL_FULL_DISK_FILES:-}" ] || { fail "no full_disk_files library"; return; }
preloaded() { full_disk .MOD:.MOD-rollback "$@"; }

# A pool of 50 pages (3.3 MB), smaller than the mesh of 10,000 shells: MESH
# writes pages out as it goes.
mkdir etc
printf '[General]\nTERVALIS_HOME=%s\n' "$PWD" >tervalis.ini
printf '  MSIZE-VANTEL-BUFFER 3300000\n' >etc/k80cnfg
printf '%s\n' 'SET DEFAULT NUMBEROF-ELEMENTS 100 END END' \
    'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
    'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' \
    'DEFINE SURFACE S1 P1 P2 P3 P4 END' 'END' 'END' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
mkdir saved && cp T1.MOD T1.JNL saved/

named_model=0
named_rollback=0
# full_run N COMMANDS: the run with the disk full after N writes, from the
# saved model; then its reopen.
full_run() {
    local n=$1 commands=$2 out="$SCRATCH/full_$1_$3"
    rm -f T1.MOD T1.MOD-rollback && cp saved/T1.MOD saved/T1.JNL .
    printf "$commands" | VANTEL_FULL_AFTER=$n preloaded "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$out" 2>&1
    status=$?
    expect_status 1
    grep -q "SYSTEM ERROR\|runtime error\|Sanitizer" "$out" && fail "$3 at $n: a system error or a crash"
    grep -q "NO SPACE LEFT ON DEVICE FOR T1.MOD$" "$out" && named_model=$((named_model + 1))
    grep -q "NO SPACE LEFT ON DEVICE FOR T1.MOD-rollback$" "$out" && named_rollback=$((named_rollback + 1))
    grep -q "NO SPACE LEFT ON DEVICE FOR T1.MOD" "$out" || fail "$3 at $n: the file is not named"
    grep -q "THE RUN ENDS; THE MODEL IS AS THE LAST SAVE LEFT IT" "$out" || fail "$3 at $n: no word of the last save"
    grep -q "MODEL FILE NOT SAVED; IT KEEPS ITS LAST SAVE" VANTEL.MLG || fail "$3 at $n: the log does not say so"
    # (A MESH that was done before the disk filled at EXIT stays journalled.)
    if ! grep -q '#EXIT' "$out"; then
        grep -qx 'MESH ALL' T1.JNL && fail "$3 at $n: the stopped MESH is journalled as done"
    fi
    cp T1.JNL "$SCRATCH/full_$1_$3.JNL"

    printf 'PRINT STATUS\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$out.reopen" 2>&1
    status=$?
    expect_status 0
    grep -q "SYSTEM ERROR" "$out.reopen" && fail "$3 at $n: a system error at the reopen"
    grep -Eq '^ *SURFACE +1$' "$out.reopen" || fail "$3 at $n: the surface is not there"
    local points=4
    grep -q '^DEFINE POINT P5' T1.JNL && points=5
    grep -Eq "^ *POINT +$points\$" "$out.reopen" || fail "$3 at $n: not the $points points the journal holds"
    if grep -qx 'MESH ALL' T1.JNL; then
        grep -Eq '^ELEMENTS +TOTAL +10000$' "$out.reopen" || fail "$3 at $n: the journalled MESH is not run again"
    else
        grep -Eq '^(NODES|ELEMENTS) +TOTAL' "$out.reopen" && fail "$3 at $n: nodes or elements after the reopen"
    fi
    [ -e T1.MOD-rollback ] && fail "$3 at $n: the rollback file is left after the reopen"
    [ "$n" -gt 0 ] || ! grep -q "CLOSED IRREGULARLY" "$out.reopen" ||
        fail "$3 at $n: a run stopped in its open's save is reported as closed irregularly"
}

# The whole MESH and EXIT take some 80 writes.
for n in 0 2 5 9 12 24 32 44 59 73; do
    full_run $n 'MESH ALL\nEXIT\n' mesh
done
for n in 0 3 4 6 9; do
    full_run $n 'DEFINE POINT P5 5 5 0 END END\nEXIT\n' exit
done
[ $named_model -gt 0 ] || fail "no full disk named the model file"

# The journal of the run stopped in the middle of MESH makes the model again
# as it is: the surface, no node or element.
cp "$SCRATCH/full_24_mesh.JNL" replay.JNL
"$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=R /COMMAND-FILE=replay /FORCED-EXIT </dev/null >"$SCRATCH/replay" 2>&1
status=$?
expect_status 0
grep -q '^ % MESH ALL' replay.JNL || fail "the stopped MESH is not a comment in the journal"
printf 'PRINT STATUS\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=R >"$SCRATCH/replay.status" 2>&1
grep -Eq '^ *SURFACE +1$' "$SCRATCH/replay.status" || fail "the replay did not make the surface"
grep -Eq '^(NODES|ELEMENTS) +TOTAL' "$SCRATCH/replay.status" && fail "the replay meshed what the model does not hold"
[ $named_rollback -gt 0 ] || fail "no full disk named the rollback file"

# With room for all its writes the same run meshes the plate.
rm -f T1.MOD T1.MOD-rollback && cp saved/T1.MOD saved/T1.JNL .
printf 'MESH ALL\nEXIT\n' | VANTEL_FULL_AFTER=100000 preloaded "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 \
    >"$SCRATCH/room" 2>&1
status=$?
expect_status 0
printf 'PRINT STATUS\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/room.reopen" 2>&1
grep -Eq '^ELEMENTS +TOTAL +10000$' "$SCRATCH/room.reopen" || fail "the plate was not meshed with room on the disk"
true

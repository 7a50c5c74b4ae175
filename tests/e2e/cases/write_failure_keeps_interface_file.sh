# A WRITE that fails or is cut off leaves the interface file and its backup
# exactly as they were: the new file is written under T1.FEM.new beside it
# and put in its place only when whole. A full disk under the file being
# written (full_disk_files) says so and EXIT with /WRITE-SUPERELEMENT ends
# with status 1; a run killed at the n-th write of that file (a power cut)
# leaves T1.FEM and T1.FEM.bak as before; a run killed at any later step of
# the save path (VANTEL_KILL_AT) leaves either the old file or the new one
# whole. A WRITE that succeeds after all of it keeps the old file as the
# backup and leaves no T1.FEM.new.
[ -f "${VANTEL_FULL_DISK_FILES:-}" ] || { fail "no full_disk_files library"; return; }
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
preloaded() { full_disk .FEM.new "$@"; }
unchanged() {
    cmp -s T1.FEM "$SCRATCH/before.FEM" || fail "$1: T1.FEM is not the file of the last write"
    cmp -s T1.FEM.bak "$SCRATCH/before.bak" || fail "$1: T1.FEM.bak is not the backup of the last write"
}

# Squares of 400 shells: a file of some 150 kB for each, written in several
# pieces. The backup holds the first square, T1.FEM the first two; the runs
# that fail write three.
MODEL='SET DEFAULT NUMBEROF-ELEMENTS 20 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'
MODEL+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 20 0 0 P6 20 10 0 P7 30 0 0 P8 30 10 0 END END\n'
MODEL+='DEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\n'
SECOND='DEFINE SURFACE S2 P2 P5 P6 P3 END\nEND\nEND\nMESH ALL\n'
THIRD='DEFINE SURFACE S3 P5 P7 P8 P6 END\nEND\nEND\nMESH ALL\n'
printf "$MODEL"'MESH ALL\nWRITE 1\n'"$SECOND"'WRITE 1\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=M >"$SCRATCH/first" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file T1.FEM
expect_file T1.FEM.bak
cp T1.FEM "$SCRATCH/before.FEM"
cp T1.FEM.bak "$SCRATCH/before.bak"
[ "$(stat -c %s T1.FEM)" -gt 200000 ] || fail "T1.FEM is too small to be written in pieces"

# A full disk: the command fails and the run goes on to a clean EXIT.
printf "$THIRD"'WRITE 1\nEXIT\n' | preloaded "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M >"$SCRATCH/full" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
has full "FAILED TO EXPAND INTERFACE FILE"
has full "NO SPACE LEFT ON DEVICE"
has full "Writing of the interface file aborted"
unchanged full
expect_no_file T1.FEM.new

# At EXIT the failed write is the run's failure.
printf 'EXIT\n' | preloaded "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M /WRITE-SUPERELEMENT=1 >"$SCRATCH/exit" 2>>"$SCRATCH/stderr"
status=$?
expect_status 1
has exit "Writing of the interface file aborted"
unchanged exit
expect_no_file T1.FEM.new

# Killed at the n-th write of the file.
for n in 1 2 3 4; do
    ( printf 'WRITE 1\nEXIT\n' | VANTEL_KILL_WRITE=$n preloaded "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M \
        >"$SCRATCH/kill$n" 2>>"$SCRATCH/stderr" ) 2>/dev/null
    status=$?
    expect_status 137
    unchanged "killed at write $n"
done

# Killed at every step of the save path in turn (written records of the
# model file, flushes to the disk, removals, the rename): T1.FEM is the old
# file or the new one whole, the backup the old backup or the old file.
mkdir whole && cp M.MOD M.JNL whole/
( cd whole && printf 'WRITE 1\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M >/dev/null 2>>"$SCRATCH/stderr" ) ||
    fail "the uninterrupted write failed"
cp whole/T1.FEM "$SCRATCH/after.FEM"
cmp -s "$SCRATCH/after.FEM" "$SCRATCH/before.FEM" && fail "the model written is the model of the last write"
for n in $(seq 1 400); do
    rm -rf cut && mkdir cut && cp M.MOD M.JNL T1.FEM T1.FEM.bak cut/
    ( cd cut && printf 'WRITE 1\nEXIT\n' | VANTEL_KILL_AT=$n exec "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M >/dev/null 2>&1 ) 2>/dev/null
    status=$?
    cmp -s cut/T1.FEM "$SCRATCH/before.FEM" || cmp -s cut/T1.FEM "$SCRATCH/after.FEM" ||
        fail "killed at step $n: T1.FEM is neither the old file nor the new one"
    cmp -s cut/T1.FEM.bak "$SCRATCH/before.bak" || cmp -s cut/T1.FEM.bak "$SCRATCH/before.FEM" ||
        fail "killed at step $n: T1.FEM.bak is neither the old backup nor the old file"
    [ $status = 0 ] && break
done
[ $status = 0 ] || fail "the run was still killed at step $n"
[ "$n" -gt 3 ] || fail "the run ended after $n steps"

# A write that succeeds: the old file becomes the backup, no T1.FEM.new.
printf 'WRITE 1\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M >"$SCRATCH/last" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
cmp -s T1.FEM.bak "$SCRATCH/before.FEM" || fail "the backup is not the file before the write"
cmp -s T1.FEM "$SCRATCH/after.FEM" || fail "T1.FEM is not the file of the uninterrupted write"
expect_no_file T1.FEM.new
grep -q "^WRITE 1$" M.JNL || fail "the journal lost the WRITE 1"

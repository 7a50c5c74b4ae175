# An input/output error of the model file or its rollback file (an fsync
# the disk refuses with EIO, full_disk_files) while a command file runs MESH
# ALL is said as an input/output error naming the file, never as a mesh
# that failed ("USE CHECK MESH/MESH ADJUST"): the run ends with status 1,
# no system error, the command after MESH not run, and the next open finds
# the model as saved (the surface, no node or element) and runs again the
# commands the journal holds after that save (a MESH and a point the run
# finished before an error at the save of EXIT). Over a table of n
# the n-th fsync of those files fails: at the open, inside MESH or not at
# all (the run then meshes and ends with status 0).
[ -f "${VANTEL_FULL_DISK_FILES:-}" ] || { fail "no full_disk_files library"; return; }
printf '%s\n' 'SET DEFAULT NUMBEROF-ELEMENTS 100 END END' 'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
    'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' 'DEFINE SURFACE S1 P1 P2 P3 P4 END' 'END' 'END' \
    'EXIT' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
mkdir saved && cp T1.MOD T1.JNL saved/
printf 'MESH ALL\nDEFINE POINT P5 5 5 0 END END\nEXIT\n' >mesh.JNL

in_mesh=0
meshed=0
for n in 1 2 3 4 5 6 8 10 14 40; do
    rm -f T1.MOD-rollback && cp saved/T1.MOD saved/T1.JNL .
    out="$SCRATCH/sync_$n"
    VANTEL_FAIL_SYNC=$n full_disk .MOD:.MOD-rollback \
        "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 /COMMAND-FILE=mesh /FORCED-EXIT </dev/null >"$out" 2>&1
    status=$?
    grep -q "SYSTEM ERROR\|runtime error\|Sanitizer" "$out" && fail "$n: a system error or a crash"
    grep -q "CHECK MESH\|Mesh on S1 failed\|FAILURE TO CREATE" "$out" && fail "$n: the error is said as a mesh fault"
    if [ "$status" = 0 ]; then
        grep -q "INPUT/OUTPUT ERROR" "$out" && fail "$n: an error said, status 0"
        meshed=$((meshed + 1))
        continue
    fi
    expect_status 1
    grep -Eq "INPUT/OUTPUT ERROR WHEN WRITING T1.MOD(-rollback)?:$" "$out" || fail "$n: the file is not named"
    grep -q "THE RUN ENDS; THE MODEL IS AS THE LAST SAVE LEFT IT" "$out" || fail "$n: no word of the last save"
    grep -q "#MESH ALL" "$out" && in_mesh=$((in_mesh + 1))
    printf 'PRINT STATUS\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$out.reopen" 2>&1
    status=$?
    expect_status 0
    grep -Eq '^ *SURFACE +1$' "$out.reopen" || fail "$n: the surface is not there"
    points=4
    grep -q '^DEFINE POINT P5' T1.JNL && points=5
    grep -Eq "^ *POINT +$points\$" "$out.reopen" || fail "$n: not the $points points the journal holds"
    if grep -qx 'MESH ALL' T1.JNL; then
        grep -Eq '^ELEMENTS +TOTAL +10000$' "$out.reopen" || fail "$n: the journalled MESH is not run again"
    else
        grep -Eq '^(NODES|ELEMENTS) +TOTAL' "$out.reopen" && fail "$n: nodes or elements after the reopen"
    fi
done
[ $in_mesh -gt 0 ] || fail "no fsync failed inside MESH"
[ $meshed -gt 0 ] || fail "no run meshed with its fsyncs passing"
true

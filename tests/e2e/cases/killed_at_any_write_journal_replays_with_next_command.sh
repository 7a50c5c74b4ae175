# A run of a command file of 20 commands on a meshed plate is killed at each
# of its writes in turn (the hook VANTEL_KILL_AT: journal lines, model file
# pages, its rollback file, the save, the interface file of WRITE). After
# every kill the next run opens the model (which runs again the journal's
# commands its last save lacks) and adds a command; the model made again
# from the journal (the README's rebuild) must end with status 0 and list
# exactly as the model that next run left. That model must be the plate
# with the first j commands and the next run's command, j never falling
# from one kill to the next and reaching 20 when no kill comes: no finished
# command is lost, and none is run twice.
. "$E2E_HELPERS/journal_rebuild.bash"

printf '%s\n' 'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
    'SET DEFAULT NUMBEROF-ELEMENTS 2 END END' \
    'DEFINE POINT P1 0 0 0 P2 2 0 0 P3 2 1 0 P4 0 1 0 END END' \
    'DEFINE SURFACE PLATE P1 P2 P3 P4 END END END' \
    'PROPERTY MATERIAL STEEL ELASTIC 2.1E11 0.3 7850 0 1.2E-5 END END' \
    'CONNECT MATERIAL STEEL PLATE END' 'PROPERTY THICKNESS PLATE 0.01 END END' 'MESH ALL' 'EXIT' >base.jnl
"$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=M /COMMAND-FILE=base.jnl /FORCED-EXIT </dev/null >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr" ||
    fail "the plate was not made"
mv M.MOD "$SCRATCH/base.MOD"
mv M.JNL "$SCRATCH/base.JNL"

commands=('DEFINE POINT Q1 0 0 1 END END'
    'PROPERTY LOAD 2 GRAVITY GLOBAL FLEXIBLE-PART-CONTRIBUTION 0 0 -9.81\nEND\nEND'
    'WRITE 1'
    'DEFINE POINT Q2 0 0 2 END END'
    'SET TOLERANCE COORDINATES 0.001\nEND'
    'DEFINE POINT Q3 0 0 3 Q4 0 0 4 END END'
    'PROPERTY LOAD 3 NORMAL-PRESSURE PLATE 500 END OUTSIDE-SURFACE END END'
    'DEFINE LINE LQ Q1 Q2 3 END END'
    'COPY Q3 C&& TRANSLATION-VECTOR 1 0 0'
    'DEFINE POINT Q5 0 0 5 END END'
    'MESH ALL'
    'DEFINE POINT Q6 0 0 6 END END'
    'WRITE 1'
    'DEFINE POINT Q7 0 0 7\nEND\nEND'
    'DEFINE POINT Q10 0 0 10 END END'
    'DEFINE POINT Q8 0 0 8 END END'
    'PROPERTY THICKNESS PLATE 0.02 END END'
    'DEFINE POINT Q9 0 0 9 END END'
    'DEFINE LINE LR Q8 Q9 2 END END'
    'DEFINE POINT Q11 0 0 11 END END')
next_command='DEFINE POINT Z1 1 2 3 END END'
# The first J commands as a command file: first_commands J.
first_commands() {
    local k
    for ((k = 0; k < $1; k++)); do printf '%b\n' "${commands[k]}"; done
}
first_commands ${#commands[@]} >cmds.jnl
echo EXIT >>cmds.jnl

fresh() {
    rm -f M.* T1.FEM
    cp "$SCRATCH/base.MOD" M.MOD
    cp "$SCRATCH/base.JNL" M.JNL
}

# The listing of the plate after the first J commands and the next command,
# printed by the run that gives them, as the next run prints its own.
reference() {
    local j=$1
    [ -e "$SCRATCH/ref.$j" ] && return
    fresh
    { first_commands "$j"; printf '%s\nPRINT ALL\nEND\nEXIT\n' "$next_command"; } >ref.jnl
    "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M /COMMAND-FILE=ref.jnl /FORCED-EXIT </dev/null \
        >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr" || fail "the reference of $j commands failed"
    printed M "$SCRATCH/ref.$j"
}

j=0
k=0
journals=0
while :; do
    k=$((k + 1))
    fresh
    (VANTEL_KILL_AT=$k "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M /COMMAND-FILE=cmds.jnl /FORCED-EXIT </dev/null \
        >"$SCRATCH/killed" 2>&1; exit $?) 2>/dev/null
    killed_status=$?
    grep -qi "runtime error\|sanitizer" "$SCRATCH/killed" && fail "kill at $k: a crash"
    # The next run lists the model it leaves (PRINT is not journalled).
    rm -f M.LIS
    printf '%s\nPRINT ALL\nEND\nEXIT\n' "$next_command" | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M \
        >"$SCRATCH/next" 2>>"$SCRATCH/stderr" || fail "kill at $k: the next run failed"
    printed M "$SCRATCH/found"
    sum=$(cksum <M.JNL)
    cp M.JNL "$SCRATCH/journal.$k"
    # The rebuild depends on the journal alone: kills at the writes of one
    # command leave the same journal, made again once.
    if [ "$sum" != "${last_sum:-}" ]; then
        last_sum=$sum
        journals=$((journals + 1))
        mv M.MOD "$SCRATCH/left.MOD"
        rm -f M.MOD-rollback
        "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=M /COMMAND-FILE=M /FORCED-EXIT </dev/null \
            >"$SCRATCH/rebuild" 2>>"$SCRATCH/stderr"
        status=$?
        [ "$status" = 0 ] || { fail "kill at $k: the rebuild ended with status $status"; tail -n 4 "$SCRATCH/rebuild" >&2; }
        listing M "$SCRATCH/rebuilt"
    fi
    if ! cmp -s "$SCRATCH/rebuilt" "$SCRATCH/found"; then
        fail "kill at $k: the rebuilt model differs from the one the next open found (journal kept)"
        diff "$SCRATCH/rebuilt" "$SCRATCH/found" | head -n 10 >&2
        cp "$SCRATCH/journal.$k" "${TMPDIR:-/tmp}/killed_at_$k.JNL"
        break
    fi
    reference "$j"
    while ! cmp -s "$SCRATCH/found" "$SCRATCH/ref.$j" && [ "$j" -lt ${#commands[@]} ]; do
        j=$((j + 1))
        reference "$j"
    done
    if ! cmp -s "$SCRATCH/found" "$SCRATCH/ref.$j"; then
        fail "kill at $k: the next open found no plate with the first commands and the next one"
        break
    fi
    [ "$killed_status" = 137 ] || break
    [ $k -lt 600 ] || { fail "still killed at write 600"; break; }
done
[ "$j" = ${#commands[@]} ] || fail "the run that was not killed leaves $j commands"
[ $k -gt 100 ] || fail "only $k writes"
# A kill between any two commands leaves a journal of its own.
[ $journals -gt ${#commands[@]} ] || fail "only $journals journals for $k kills"
true

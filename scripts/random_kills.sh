#!/usr/bin/env bash
# Kills runs that make a model at random moments and checks every reopen: it
# must give the state of a completed save (the model as the last run left it,
# or with all the points the killed run added), or, for a new model whose
# first save never completed, the one message that says so. A system error,
# a crash or any other count of points (a mixed model) is a failure.
#
# Usage: scripts/random_kills.sh <vantel program> [trials (300)] [seed]
#
# Each trial runs a command file that adds 300 points and 200 sets to the
# model, NEW (a quarter of the trials, and after a failure) or OLD. A third of
# the runs die at a random write, flush or removal of the model's files (the
# hook VANTEL_KILL_AT, so that they die inside the save path), the others by
# kill -9 after a random delay. Not part of CI: it takes minutes.
set -u

if [ $# -lt 1 ]; then
    echo "usage: $0 <vantel program> [trials] [seed]" >&2
    exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
trials=${2:-300}
RANDOM=${3:-$$}

work=$(mktemp -d "${TMPDIR:-/tmp}/vantel-kills-XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
export VANTEL_FIXED_CLOCK="2011-01-18 10:20:30"

# The command file of trial T: 300 points named after the trial, 200 sets.
commands() {
    local t=$1
    echo "DEFINE POINT"
    for k in $(seq 1 300); do echo "T${t}P$k $t $k 0"; done
    echo "END END"
    for k in $(seq 1 200); do echo "DEFINE SET T${t}S$k END END END"; done
    echo "EXIT"
}

# Reopens model M: its status in reopen_status, the points PRINT STATUS
# counts in count ("" when it does not open).
reopen() {
    printf 'PRINT STATUS\nEND\nEXIT\n' | "$program" -L /STATUS=OLD /NAME=M >reopen.out 2>&1
    reopen_status=$?
    count=$(grep -E '^ *POINT ' reopen.out | tail -1 | grep -oE '[0-9]+' | head -1)
    # PRINT STATUS lists no POINT line for a model without points.
    [ "$reopen_status" = 0 ] && [ -z "$count" ] && count=0
}

# One run timed, to spread the kill -9 delays over a run's length.
commands 0 >timing.JNL
start=$(date +%s%N)
"$program" -L /STATUS=NEW /NAME=TIMING /COMMAND-FILE=timing /FORCED-EXIT </dev/null >/dev/null 2>&1
length_ms=$(( ($(date +%s%N) - start) / 1000000 ))
rm -f TIMING.*

passed=0
failed=0
killed=0
completed=0
never_completed=0
saved=-1  # points of the model at its last completed save; -1: no model
for t in $(seq 1 "$trials"); do
    mode=OLD
    if [ "$saved" -lt 0 ] || [ $((RANDOM % 4)) = 0 ]; then
        mode=NEW
        rm -f M.MOD M.MOD-rollback M.JNL M.JNL.bak
        saved=-1
    fi
    commands "$t" >run.JNL
    if [ $((RANDOM % 3)) = 0 ]; then
        how="step"
        (VANTEL_KILL_AT=$((1 + RANDOM % 120)) "$program" -L /STATUS=$mode /NAME=M /COMMAND-FILE=run /FORCED-EXIT \
            </dev/null >run.out 2>&1; exit $?) 2>/dev/null
        status=$?
    else
        delay_ms=$((RANDOM % (length_ms + 1)))
        how="after ${delay_ms} ms"
        "$program" -L /STATUS=$mode /NAME=M /COMMAND-FILE=run /FORCED-EXIT </dev/null >run.out 2>&1 &
        pid=$!
        sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        status=$?
    fi
    if [ "$status" = 137 ]; then killed=$((killed + 1)); else completed=$((completed + 1)); fi
    before=$saved
    [ "$before" -lt 0 ] && before=0
    verdict=
    if [ "$mode" = NEW ] && [ ! -e M.MOD ]; then
        # Killed before the model file was made: nothing to open.
        passed=$((passed + 1))
        continue
    fi
    reopen
    if grep -q "SYSTEM ERROR\|runtime error\|Sanitizer" reopen.out run.out; then
        verdict="a system error or crash"
    elif [ "$reopen_status" != 0 ]; then
        if [ "$mode" = NEW ] && grep -q "MODEL FILE WAS NEVER COMPLETED: M.MOD" reopen.out; then
            never_completed=$((never_completed + 1))
            saved=-1
        else
            verdict="refused: $(grep -m1 '\*\*' reopen.out)"
        fi
    elif [ "$count" = "$before" ] || [ "$count" = $((before + 300)) ]; then
        saved=$count
    else
        verdict="$count points, expected $before or $((before + 300))"
    fi
    if [ -n "$verdict" ]; then
        failed=$((failed + 1))
        echo "trial $t ($mode, killed $how, status $status): $verdict"
        saved=-1
    else
        passed=$((passed + 1))
    fi
done
echo "runs killed: $killed, completed before the kill: $completed, new models never completed: $never_completed"
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]

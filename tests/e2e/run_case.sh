#!/usr/bin/env bash
# Runs one end-to-end case of the vantel program in a fresh directory and
# checks what the run leaves there.
#
# Usage: run_case.sh <vantel program> <case file>
#
# A case is one file under cases/, named for the behaviour it shows:
#   <name>.sh   a case script, run with the helpers below (vantel, expect_*);
#               helpers several cases share are files under helpers/, which
#               a case sources from $E2E_HELPERS.
#   <name>.jnl  a command-file run: the file is copied into the directory and
#               the program runs with "/INTERFACE=LINE /FORCED-EXIT
#               /COMMAND-FILE=<name>.jnl" (or the arguments in <name>.args);
#               it must end with status 0 (or the number in <name>.status),
#               and every file under <name>.expect/ must be left with exactly
#               that content.
# The clock is fixed (VANTEL_FIXED_CLOCK), and the directory that stands for
# the Windows directory is the run directory, so no initialisation file of
# the machine is read.
set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 <vantel program> <case file>" >&2
    exit 2
fi
VANTEL_PROGRAM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
E2E_HELPERS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/helpers
CASE_FILE=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
CASE_DIR=$(dirname "$CASE_FILE")
CASE_NAME=$(basename "$CASE_FILE")
CASE_STEM=${CASE_NAME%.*}

export VANTEL_FIXED_CLOCK=${VANTEL_FIXED_CLOCK:-"2011-01-18 10:20:30"}
unset VANTEL_WINDIR
# No case opens a real window or reads scripted input unless it sets DISPLAY
# or VANTEL_SCREEN_INPUT itself.
unset DISPLAY VANTEL_SCREEN_INPUT

SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/vantel-e2e-XXXXXX") || exit 2
trap 'rm -rf "$SCRATCH"' EXIT
RUN_DIR=$SCRATCH/run
mkdir "$RUN_DIR" && cd "$RUN_DIR" || exit 2

failures=0
status=

fail() {
    echo "FAIL [$CASE_STEM]: $*" >&2
    failures=$((failures + 1))
}

# Runs the program in the run directory with the given arguments; its exit
# status is kept in $status, its output in the scratch directory.
vantel() {
    "$VANTEL_PROGRAM" "$@" >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr" </dev/null
    status=$?
}

# Starts the program in the background with the given arguments, its
# standard input a pipe held open on descriptor 3 (commands are sent with
# >&3), and waits until JOURNAL holds COUNT opening stamps, so that the model
# is open: hold_run JOURNAL COUNT ARGUMENTS... Its process number is $held.
hold_run() {
    local journal=$1 count=$2
    shift 2
    [ -p "$SCRATCH/held_input" ] || mkfifo "$SCRATCH/held_input"
    "$VANTEL_PROGRAM" "$@" <"$SCRATCH/held_input" >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr" &
    held=$!
    exec 3>"$SCRATCH/held_input"
    for _ in $(seq 1 100); do
        [ "$(grep -c '^%% OPENED DATE:' "$journal" 2>/dev/null)" = "$count" ] && break
        sleep 0.1
    done
    sleep 0.3
}

# Ends the input of the held run and waits for it; its status is in $status.
release_run() {
    exec 3>&-
    wait "$held"
    status=$?
}

# Kills the held run as a power cut would (kill -9).
kill_held_run() {
    kill -KILL "$held"
    wait "$held" 2>/dev/null
    exec 3>&-
}

# Runs a command with the full_disk_files library loaded: writes to the files
# whose names end in ENDINGS (colon-separated) fail as on a full disk, or, as
# $VANTEL_FULL_AFTER and $VANTEL_KILL_WRITE say, only after some writes or
# with a kill instead (see full_disk_files.cpp): full_disk ENDINGS COMMAND...
full_disk() {
    local endings=$1
    shift
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
        LD_PRELOAD=$VANTEL_FULL_DISK_FILES VANTEL_FULL_SUFFIX=$endings "$@"
}

expect_status() {
    [ "$status" = "$1" ] || fail "exit status $status, expected $1"
}

expect_file() {
    [ -f "$1" ] || fail "no file $1"
}

expect_no_file() {
    [ ! -e "$1" ] || fail "file $1 should not be there"
}

# FILE begins with the lines of EXPECTED (a file beside the case).
expect_begins() {
    local file=$1 expected=$CASE_DIR/$2
    expect_file "$file" || return
    local count
    count=$(wc -l <"$expected")
    if ! diff <(head -n "$count" "$file") "$expected" >"$SCRATCH/diff"; then
        fail "$file does not begin with $2:"
        cat "$SCRATCH/diff" >&2
    fi
}

# FILE has exactly the content of EXPECTED (a file beside the case, or a path).
expect_same() {
    local file=$1 expected=$2
    [ -e "$expected" ] || expected=$CASE_DIR/$2
    expect_file "$file" || return
    if ! cmp -s "$file" "$expected"; then
        fail "$file differs from $2:"
        diff "$file" "$expected" >&2
    fi
}

# Line N of FILE begins with TEXT.
expect_line_begins() {
    local file=$1 number=$2 text=$3
    local line
    line=$(sed -n "${number}p" "$file")
    [ "${line:0:${#text}}" = "$text" ] || fail "line $number of $file is '$line', expected it to begin with '$text'"
}

case "$CASE_NAME" in
    *.sh)
        # shellcheck source=/dev/null
        . "$CASE_FILE"
        ;;
    *.jnl)
        cp "$CASE_FILE" "$RUN_DIR/$CASE_NAME"
        if [ -f "$CASE_DIR/$CASE_STEM.args" ]; then
            read -r -a arguments <"$CASE_DIR/$CASE_STEM.args"
        else
            arguments=(/INTERFACE=LINE /FORCED-EXIT "/COMMAND-FILE=$CASE_NAME")
        fi
        vantel "${arguments[@]}"
        expected_status=0
        [ -f "$CASE_DIR/$CASE_STEM.status" ] && expected_status=$(cat "$CASE_DIR/$CASE_STEM.status")
        expect_status "$expected_status"
        if [ -d "$CASE_DIR/$CASE_STEM.expect" ]; then
            for expected in "$CASE_DIR/$CASE_STEM.expect"/*; do
                expect_same "$(basename "$expected")" "$expected"
            done
        fi
        ;;
    *)
        fail "unknown kind of case $CASE_NAME"
        ;;
esac

if [ "$failures" -ne 0 ]; then
    for stream in stdout stderr; do
        if [ -s "$SCRATCH/$stream" ]; then
            echo "--- program $stream (last lines) ---" >&2
            tail -n 40 "$SCRATCH/$stream" >&2
        fi
    done
    exit 1
fi
exit 0

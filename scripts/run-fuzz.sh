#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for SECONDS each, JOBS targets
# at a time, and keeps what it learned: of the inputs a run found, the fewest
# that reach code the target's corpus under fuzz/corpus/<target>/ does not
# reach are merged into it (libFuzzer's set-cover merge, on code reached
# rather than on hit counts, which would keep hundreds of near copies); an
# input that crashes, leaks or hangs is kept under <build>/fuzz-findings/
# and ends the script with status 1.
#
# Usage: run-fuzz.sh <fuzz build directory> [seconds] [jobs]
set -u

build=${1:?usage: run-fuzz.sh <fuzz build directory> [seconds] [jobs]}
seconds=${2:-60}
jobs=${3:-2}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "$build" && pwd)
work=$build/fuzz-work
findings=$build/fuzz-findings

targets=()
for program in "$build"/fuzz/fuzz_*; do
    [ -x "$program" ] && targets+=("$(basename "$program")")
done
if [ ${#targets[@]} -eq 0 ]; then
    echo "run-fuzz.sh: no fuzz targets under $build/fuzz" >&2
    exit 2
fi

# Fuzzes one target: new inputs go to a scratch corpus (the first directory),
# the kept corpus is read only; then the scratch corpus is merged in.
fuzz_one() {
    local target=$1 name=${1#fuzz_}
    local grown=$work/$name corpus=$root/fuzz/corpus/$name out=$work/$name.log
    rm -rf "$grown" && mkdir -p "$grown" "$corpus" "$findings/$name"
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
        -artifact_prefix="$findings/$name/" "$grown" "$corpus" >"$out" 2>&1
    local status=$?
    local before after
    before=$(find "$corpus" -type f | wc -l)
    "$build/fuzz/$target" -set_cover_merge=1 -use_counters=0 "$corpus" "$grown" >"$work/$name.merge.log" 2>&1
    after=$(find "$corpus" -type f | wc -l)
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out" | grep -o '[0-9]*$')
    if [ $status -eq 0 ]; then
        echo "$name: ${runs:-?} runs in ${seconds} s, no finding; corpus $before -> $after files"
    else
        echo "$name: FINDING (status $status) after ${runs:-?} runs: $(ls "$findings/$name" | head -3 | tr '\n' ' ')"
        echo "  log: $out"
    fi
    return $status
}

mkdir -p "$work"
echo "Fuzzing ${#targets[@]} targets for $seconds s each, $jobs at a time"
failed=0
running=0
for target in "${targets[@]}"; do
    fuzz_one "$target" &
    running=$((running + 1))
    if [ $running -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ $running -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit $failed

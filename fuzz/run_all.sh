#!/usr/bin/env bash
# make fuzz: every fuzz target of the sanitizer build $1 for $2 seconds, $3 of them at a time,
# each from its corpus in fuzz/corpus/TARGET and what it found before (BUILD/fuzz/found/TARGET).
# An input that crashes, hangs (10 s) or draws a sanitizer report stops its target and is kept
# there as crash-*, timeout-*, oom-* or leak-*. Prints executions, crashes and hangs per target;
# the exit code is 1 when any target found anything.
set -uo pipefail
build=$(cd "$1" && pwd) seconds=${2:-180} jobs=${3:-6}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/fuzz/common.bash"
fuzz_setup "$build"
logs=$build/fuzz/logs
mkdir -p "$logs"
echo "fuzzing ${#targets[@]} targets for ${seconds} s each, ${jobs} at a time"

run_one() {
    local t=$1 found=$build/fuzz/found/$1
    mkdir -p "$found"
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$found/" "$found" "$source_dir/fuzz/corpus/$t" >"$logs/$t.log" 2>&1
    echo $? >"$logs/$t.rc"
}
running=0
for t in "${targets[@]}"; do
    run_one "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait
fuzz_remove_left_folders  # those of targets that stopped at a crash

status=0
printf '%-15s %12s %8s %6s %6s  %s\n' target executions exec/s crash hang result
for t in "${targets[@]}"; do
    log=$logs/$t.log found=$build/fuzz/found/$t
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    crashes=$(find "$found" -maxdepth 1 \( -name 'crash-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
    hangs=$(find "$found" -maxdepth 1 -name 'timeout-*' | wc -l)
    rc=$(cat "$logs/$t.rc")
    result=ok
    if [ "$rc" != 0 ] || [ "$crashes" != 0 ] || [ "$hangs" != 0 ]; then
        result="FOUND (exit $rc, see $log)"
        status=1
    fi
    printf '%-15s %12s %8s %6s %6s  %s\n' "$t" "${runs:-?}" "${speed:-?}" "$crashes" "$hangs" "$result"
done
exit $status

#!/usr/bin/env bash
# make fuzz-campaign: a long run that gives every reader the same number of executions rather than
# the same time. The targets of the sanitizer build $1 are fuzzed one after the other, each by $3
# worker processes (libFuzzer's fork mode) from its corpus in fuzz/corpus/TARGET and what it found
# before (BUILD/fuzz/found/TARGET), until it has run $2 inputs; the last target still running at
# the deadline $4 (seconds since the epoch, 0: none) is stopped there and the rest are not started.
# An input that crashes, hangs (10 s) or draws a sanitizer report stops its target and is kept in
# the found folder. Prints executions, seconds, crashes and hangs per target; the exit code is 1
# when any target found anything.
#   fuzz/campaign.sh BUILD EXECUTIONS WORKERS [DEADLINE] [TARGET ...]
set -uo pipefail
build=$(cd "$1" && pwd) wanted=${2:-10000000} workers=${3:-4} deadline=${4:-0}
shift 4 2>/dev/null || shift $#
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/fuzz/common.bash"
fuzz_setup "$build" "$@"
logs=$build/fuzz/campaign
mkdir -p "$logs"
echo "fuzzing ${#targets[@]} targets to $wanted executions each, $workers workers each"

# The executions the parent has counted so far (its lines "#N: cov: ...").
executed() { grep -a -o '^#[0-9]*: cov' "$1" 2>/dev/null | tail -1 | tr -dc 0-9; }

status=0
results=()
for t in "${targets[@]}"; do
    log=$logs/$t.log found=$build/fuzz/found/$t
    mkdir -p "$found"
    if [ "$deadline" != 0 ] && [ "$(date +%s)" -ge "$deadline" ]; then
        results+=("$(printf '%-15s %12s %8s %6s %6s  %s' "$t" - - - - 'not started: deadline')")
        continue
    fi
    start=$(date +%s)
    # In a process group of its own: the fork mode's parent does not stop its workers on a
    # signal, so the group is stopped as a whole.
    setsid "$build/fuzz/fuzz_$t" -fork="$workers" -max_total_time=86400 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$found/" "$found" "$source_dir/fuzz/corpus/$t" >"$log" 2>&1 &
    pid=$!
    why=reached
    while kill -0 "$pid" 2>/dev/null; do
        sleep 5
        n=$(executed "$log")
        if [ -n "$n" ] && [ "$n" -ge "$wanted" ]; then break; fi
        if [ "$deadline" != 0 ] && [ "$(date +%s)" -ge "$deadline" ]; then
            why='stopped: deadline'
            break
        fi
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -TERM -- -"$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        sleep 1
        kill -KILL -- -"$pid" 2>/dev/null
        rm -rf /tmp/libFuzzerTemp.FuzzWithFork"$pid".dir
        fuzz_remove_left_folders  # the killed workers' game folders
        rc=0
    else
        wait "$pid"
        rc=$?
        why="ended by itself (exit $rc)"
    fi
    seconds=$(($(date +%s) - start))
    n=$(executed "$log")
    crashes=$(find "$found" -maxdepth 1 \( -name 'crash-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
    hangs=$(find "$found" -maxdepth 1 -name 'timeout-*' | wc -l)
    if [ "$rc" != 0 ] || [ "$crashes" != 0 ] || [ "$hangs" != 0 ]; then
        why="FOUND (exit $rc, see $log)"
        status=1
    fi
    results+=("$(printf '%-15s %12s %8s %6s %6s  %s' "$t" "${n:-?}" "$seconds" "$crashes" "$hangs" "$why")")
    echo "${results[-1]}"
done

printf '%-15s %12s %8s %6s %6s  %s\n' target executions seconds crash hang result
printf '%s\n' "${results[@]}"
exit $status

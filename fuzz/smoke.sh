#!/usr/bin/env bash
# One fuzz target for a few seconds from its corpus, as the suite runs it: $1 the target, $2 the
# corpus of the repository (only read), $3 a folder for the inputs it finds, $4 the seconds.
# Fails on a crash, a hang (10 s for one input) or a sanitizer report, and names the input.
set -euo pipefail
target=$1 corpus=$2 found=$3 seconds=$4
mkdir -p "$found"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
set +e
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$found/" \
    -print_final_stats=1 "$found" "$corpus" >"$log" 2>&1
rc=$?
set -e
if [ "$rc" != 0 ]; then
    tail -60 "$log" >&2
    echo "FAIL: ${ZT_FUZZ_TARGET:-fuzz target} ended with $rc; the input is in $found" >&2
    exit 1
fi
grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$log" | tail -2

#!/usr/bin/env bash
# The game folders of the fuzz targets do not pile up: a target killed in the middle of its work
# (as the campaign stops its workers) leaves its folder in /dev/shm, and the next target to start
# takes it away, with any other of a process that no longer runs; the folder of a process still
# running stays, and a target that ends by itself leaves nothing.
#   $1 a fuzz target, $2 its corpus folder, $3 1 when the target is built with the fuzzer.
set -euo pipefail
target=$1 corpus=$2 fuzzer=$3
base=/dev/shm
[ -d "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d)
victim=
cleanup() {
    [ -z "$victim" ] || kill -KILL "$victim" 2>/dev/null || true
    rm -rf "$work" "$base/zantiro_fuzz_$$_kept"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
folders_of() { compgen -G "$base/zantiro_fuzz_$1_*" || true; }

# A target at work: the fuzzer for a minute, or the replay waiting on a pipe for its second input.
# The fuzzer puts what it finds into the first folder it is given, never into the corpus.
mkdir "$work/found"
if [ "$fuzzer" = 1 ]; then
    "$target" -max_total_time=60 -rss_limit_mb=2048 -artifact_prefix="$work/" "$work/found" "$corpus" >"$work/log" 2>&1 &
else
    mkfifo "$work/pipe"
    first=$(find "$corpus" -type f | sort | head -1)
    "$target" "$first" "$work/pipe" >"$work/log" 2>&1 &
fi
victim=$!
until [ -n "$(folders_of "$victim")" ]; do
    kill -0 "$victim" 2>/dev/null || fail "the target ended before it made its folder: $(cat "$work/log")"
    sleep 0.05
done
kill -KILL "$victim"
wait "$victim" 2>/dev/null || true
left=$(folders_of "$victim")
[ -n "$left" ] || fail "the killed target took its folder away after all"
killed=$victim
victim=

# Beside it, the folder of a process that runs (this script).
mkdir "$base/zantiro_fuzz_$$_kept"

# The next target, to its end.
if [ "$fuzzer" = 1 ]; then
    "$target" -runs=0 -artifact_prefix="$work/" "$work/found" "$corpus" >"$work/log2" 2>&1 &
else
    "$target" "$corpus" >"$work/log2" 2>&1 &
fi
next=$!
wait "$next" || fail "the next target failed: $(tail -20 "$work/log2")"
[ ! -e "$left" ] || fail "the folder of the killed target is still there: $left"
[ -d "$base/zantiro_fuzz_$$_kept" ] || fail "the folder of a running process was taken away"
[ -z "$(folders_of "$next")" ] || fail "the target that ended by itself left its folder"
echo "the folder of killed target $killed taken away by the next; a running process's kept"

#!/usr/bin/env bash
# Start-up: the wall time from the exec of the game to the first picture it presents, under a
# virtual X server of 1280 x 1024, seen on the server's own picture of its display (see
# xvfb_probe.py). The sound set-up is the machine's own: SDL_AUDIODRIVER as it stands. Ten runs
# each, on a fresh server, of the window (--window) and of full screen; prints every figure, then
# the median and the most. Full screen on a bare server includes SDL's wait, up to 100 ms, for a
# window manager to confirm it: there is none to answer.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
source "$(dirname "$0")/common.bash"
RUNS=${2:-10}
enter_scratch

measure() {
    local how=$1
    shift
    local figures=()
    for _ in $(seq "$RUNS"); do
        bench_xvfb 1280x1024
        ms=$(python3 "$HERE/xvfb_probe.py" first-picture fb/Xvfb_screen0 "$GAME" "$@" 2>probe.err) ||
            { echo "no picture: $(cat probe.err)" >&2; exit 1; }
        stop_xvfb
        figures+=("$ms")
    done
    printf '%s\n' "${figures[@]}" | sort -n | awk -v how="$how" '{ v[NR] = $1; line = line sprintf(" %s", $1) } END {
        printf "start-up of the SDL host, %s, exec to the first picture presented (ms):%s\n", how, line
        printf "start-up, %s: median %.1f ms, most %.1f ms over %d runs\n", how,
               (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[NR], NR }'
}

measure window --window
measure "full screen"

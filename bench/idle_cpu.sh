#!/usr/bin/env bash
# The CPU the game takes on the SDL host while nothing is pressed, beside the least a loop of
# 10 ms passes costs: the real binary in a window under a virtual X server (audio on SDL's null
# device), played by a script to a screen where it then stands, and a bare program that does
# nothing but sleep 10 ms at a time, running over the same 10 s. The time the threads of each ran
# (from the scheduler's own count in /proc, to the nanosecond) is printed as a percentage of one
# core, with the difference in points. Three screens:
#   credits  the credits window, which waits for a key;
#   play     the first labyrinth with the player standing still: the in-play loop runs its passes,
#            the time bar and the figure's clock go on;
#   candle   the final challenge's riddle, its candles burning.
#   bench/idle_cpu.sh [BUILD_DIR] [credits|play|candle ...]   (default: build, all three; the game
#                                                             files must be in BUILD_DIR/game)
set -euo pipefail
source "$(dirname "$0")/common.bash"
shift || true
SCENES=("$@")
[ ${#SCENES[@]} -gt 0 ] || SCENES=(credits play candle)
MEASURE_S=10
command -v c++ >/dev/null || { echo "c++ is needed for the bare loop" >&2; exit 1; }

# The nanoseconds the threads of process $1 have run so far.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d", sum }'
}

measure() {
    local scene=$1
    trap undo_all EXIT
    enter_scratch
    printf '#include <chrono>\n#include <thread>\nint main() { for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10)); }\n' >floor.cpp
    c++ -O2 -o floor floor.cpp
    { scene_keys "$scene"; printf 'wait 200000\n'; } >idle.txt
    bench_xvfb 1280x1024
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} start_game --window --script idle.txt
    ./floor &
    local floor=$!
    UNDO+=("kill $floor")

    sleep "$(scene_settled_s "$scene")"
    [ -e "/proc/$GAME_PID/stat" ] || { echo "the game ended early: $(cat game.err)" >&2; exit 1; }
    local t0 g0 f0 g1 f1 t1
    t0=$(date +%s%N)
    g0=$(cpu_ns "$GAME_PID")
    f0=$(cpu_ns "$floor")
    sleep "$MEASURE_S"
    g1=$(cpu_ns "$GAME_PID")
    f1=$(cpu_ns "$floor")
    t1=$(date +%s%N)
    [ -e "/proc/$GAME_PID/stat" ] || { echo "the game ended while measured: $(cat game.err)" >&2; exit 1; }
    stop_game

    awk -v what="$scene" -v g=$((g1 - g0)) -v f=$((f1 - f0)) -v ns=$((t1 - t0)) 'BEGIN {
        printf "idle CPU of the SDL host, %s: %.2f%% of one core; the bare 10 ms loop beside it %.2f%%; difference %+.2f points (%.1f s)\n",
               what, 100 * g / ns, 100 * f / ns, 100 * (g - f) / ns, ns / 1e9 }'
}

for scene in "${SCENES[@]}"; do (measure "$scene"); done

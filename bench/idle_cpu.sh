#!/usr/bin/env bash
# The CPU the game takes on the SDL host while nothing is pressed: the real binary in a window
# under a virtual X server (audio on SDL's null device), played by a script to a screen where it
# then stands. Over 10 s of that the time its threads ran (all of them, from the scheduler's own
# count in /proc, to the nanosecond) is printed as a percentage of one core. Two screens are
# measured:
#   credits  the credits window, which waits for a key (the game ends by itself when the script's
#            last wait is over);
#   play     the first labyrinth with the player standing still: the in-play loop runs its passes,
#            the time bar and the figure's clock go on.
#   floor    for comparison: a program that does nothing but sleep 10 ms a hundred times a second,
#            the least a loop of 10 ms passes can cost on this machine.
#   bench/idle_cpu.sh [BUILD_DIR] [credits|play|floor ...]   (default: build, all three; the game
#                                                            files must be in BUILD_DIR/game)
set -euo pipefail
source "$(dirname "$0")/common.bash"
shift || true
SCENES=("$@")
[ ${#SCENES[@]} -gt 0 ] || SCENES=(credits play floor)
MEASURE_S=10

measure() {
    local scene=$1
    trap undo_all EXIT
    enter_scratch
    { scene_keys "$scene"; printf 'wait 20000\n'; } >idle.txt
    bench_xvfb 1280x1024
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} start_game --window --script idle.txt

    sleep "$(scene_settled_s "$scene")"
    [ -e "/proc/$GAME_PID/stat" ] || { echo "the game ended early: $(cat game.err)" >&2; exit 1; }
    t0=$(date +%s%N)
    c0=$(cpu_ns "$GAME_PID")
    sleep "$MEASURE_S"
    c1=$(cpu_ns "$GAME_PID")
    t1=$(date +%s%N)

    # Waiting for a key, the game ends when the script is over; in play it goes on and is stopped.
    if [ "$scene" = play ]; then
        stop_game
    else
        set +e
        wait "$GAME_PID"
        rc=$?
        set -e
        [ "$rc" = 3 ] || { echo "the game ended with $rc, not at the credits window's wait: $(cat game.err)" >&2; exit 1; }
    fi

    report "idle CPU of the SDL host, $scene" $((c1 - c0)) $((t1 - t0))
}

# The nanoseconds the threads of process $1 have run so far.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d", sum }'
}

report() {
    awk -v what="$1" -v c="$2" -v ns="$3" 'BEGIN {
        printf "%s: %.2f%% of one core (%.1f ms run in %.1f s)\n", what, 100 * c / ns, c / 1e6, ns / 1e9 }'
}

# A sleeper of 10 ms passes, built for the purpose, measured the same way.
measure_floor() {
    trap undo_all EXIT
    enter_scratch
    command -v c++ >/dev/null || { echo "c++ is needed for the floor" >&2; exit 1; }
    printf '#include <chrono>\n#include <thread>\nint main() { for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10)); }\n' >floor.cpp
    c++ -O2 -o floor floor.cpp
    ./floor &
    local pid=$!
    UNDO+=("kill $pid")
    sleep 1
    local t0 c0 c1 t1
    t0=$(date +%s%N)
    c0=$(cpu_ns "$pid")
    sleep "$MEASURE_S"
    c1=$(cpu_ns "$pid")
    t1=$(date +%s%N)
    report "a bare loop of 10 ms sleeps, for comparison" $((c1 - c0)) $((t1 - t0))
}

for scene in "${SCENES[@]}"; do
    if [ "$scene" = floor ]; then (measure_floor); else (measure "$scene"); fi
done

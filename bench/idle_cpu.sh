#!/usr/bin/env bash
# The CPU the game takes on the SDL host while nothing is pressed: the real binary in a window
# under a virtual X server (audio on SDL's null device), played by a script to a screen where it
# then stands. Over 10 s of that the process's user and system time (all its threads) is read from
# /proc and printed as a percentage of one core. Two screens are measured:
#   credits  the credits window, which waits for a key (the game ends by itself when the script's
#            last wait is over);
#   play     the first labyrinth with the player standing still: the in-play loop runs its passes,
#            the time bar and the figure's clock go on.
#   bench/idle_cpu.sh [BUILD_DIR] [credits|play ...]   (default: build, both screens; the game files
#                                                      must be in BUILD_DIR/game)
set -euo pipefail
source "$(dirname "$0")/common.bash"
shift || true
SCENES=("$@")
[ ${#SCENES[@]} -gt 0 ] || SCENES=(credits play)
MEASURE_S=10

measure() {
    local scene=$1
    trap undo_all EXIT
    enter_scratch
    { scene_keys "$scene"; printf 'wait 20000\n'; } >idle.txt
    start_xvfb 1280x1024
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} start_game --window --script idle.txt

    sleep "$(scene_settled_s "$scene")"
    cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }
    [ -e "/proc/$GAME_PID/stat" ] || { echo "the game ended early: $(cat game.err)" >&2; exit 1; }
    t0=$(date +%s%N)
    c0=$(cpu_ticks)
    sleep "$MEASURE_S"
    c1=$(cpu_ticks)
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

    hz=$(getconf CLK_TCK)
    awk -v scene="$scene" -v c=$((c1 - c0)) -v hz="$hz" -v ns=$((t1 - t0)) 'BEGIN {
        printf "idle CPU of the SDL host, %s: %.1f%% of one core (%d ticks of 1/%d s in %.1f s)\n",
               scene, 100 * c / hz / (ns / 1e9), c, hz, ns / 1e9 }'
}

for scene in "${SCENES[@]}"; do (measure "$scene"); done

#!/usr/bin/env bash
# The CPU the game takes on the SDL host while nothing is pressed: the real binary in a window
# under a virtual X server (audio on SDL's null device), played by a script to a screen where it
# then stands for 20 s. Over 10 s of that the process's user and system time (all its threads) is
# read from /proc and printed as a percentage of one core. Two screens are measured:
#   credits  the credits window, which waits for a key (the game ends by itself when the script's
#            last wait is over);
#   play     the first labyrinth with the player standing still: the in-play loop runs its passes,
#            the time bar and the figure's clock go on.
#   bench/idle_cpu.sh [BUILD_DIR] [credits|play ...]   (default: build, both screens; the game files
#                                                      must be in BUILD_DIR/game)
set -euo pipefail

BUILD=$(cd "${1:-build}" && pwd)
shift || true
SCENES=("$@")
[ ${#SCENES[@]} -gt 0 ] || SCENES=(credits play)
GAME="$BUILD/zantiro"
MEASURE_S=10
for needed in "$GAME" "$BUILD/game/ZT.IMG"; do
    [ -e "$needed" ] || { echo "missing $needed (make data builds both)" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (apt-get install xvfb xauth)" >&2; exit 1; }

measure() {
    SCENE=$1
    DIR=$(mktemp -d "${TMPDIR:-/tmp}/zantiro_idle.XXXXXX")
    trap 'rm -rf "$DIR"' EXIT
    cp "$BUILD"/game/* "$DIR"/
    cd "$DIR"
    # The two opening pictures end on a key each; the title screen leads to the credits window, and
    # one more key to the first labyrinth.
    case "$SCENE" in
        credits) printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait 20000\n' >idle.txt ;;
        play) printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait 1500\nkey Enter\nwait 20000\n' >idle.txt ;;
        *) echo "unknown screen $SCENE (credits or play)" >&2; exit 1 ;;
    esac

    # The shell that xvfb-run starts writes its own pid and becomes the game, so the pid is the game's.
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} timeout 90 xvfb-run -a -s "-screen 0 1280x1024x24" \
        sh -c 'echo $$ >game.pid; exec "$0" "$@"' "$GAME" --window --script idle.txt >game.out 2>game.err &
    RUNNER=$!

    for _ in $(seq 50); do [ -s game.pid ] && break; sleep 0.1; done
    [ -s game.pid ] || { echo "the game did not start: $(cat game.err)" >&2; exit 1; }
    PID=$(cat game.pid)

    # Into the credits window's wait: 1 s of keys, the title screen, and some settling.
    sleep 6
    cpu_ticks() { awk '{print $14 + $15}' "/proc/$PID/stat"; }
    [ -e "/proc/$PID/stat" ] || { echo "the game ended early: $(cat game.err)" >&2; exit 1; }
    t0=$(date +%s%N)
    c0=$(cpu_ticks)
    sleep "$MEASURE_S"
    c1=$(cpu_ticks)
    t1=$(date +%s%N)

    set +e
    [ "$SCENE" = play ] && kill "$PID" 2>/dev/null
    wait "$RUNNER"
    rc=$?
    set -e
    # Waiting for a key, the game ends when the script is over; in play it goes on and is stopped.
    [ "$SCENE" = play ] || [ "$rc" = 3 ] ||
        { echo "the game ended with $rc, not at the credits window's wait: $(cat game.err)" >&2; exit 1; }

    hz=$(getconf CLK_TCK)
    awk -v scene="$SCENE" -v c=$((c1 - c0)) -v hz="$hz" -v ns=$((t1 - t0)) 'BEGIN {
        printf "idle CPU of the SDL host, %s: %.1f%% of one core (%d ticks of 1/%d s in %.1f s)\n",
               scene, 100 * c / hz / (ns / 1e9), c, hz, ns / 1e9 }'
}

for scene in "${SCENES[@]}"; do (measure "$scene"); done

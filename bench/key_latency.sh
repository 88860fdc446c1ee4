#!/usr/bin/env bash
# Key latency: how soon the game answers a key, on the SDL host full screen under a virtual X
# server of 640 x 480. Keys are pressed through the X server, each once the screen has stood
# still a while, and the time from the press to the display's first change is taken.
#   walk  a labyrinth of our own: a corridor on the sector's last row, where no figure is ever
#         put, and a pocket for the figure walled off from it; Right and Left in turn walk the
#         player one cell and back (the goal: a median within one pass of play, 16 ms);
#   help  the help viewer (F1 in the first labyrinth of the built game): Down and Up turn pages.
#   bench/key_latency.sh [BUILD_DIR] [PRESSES]
set -euo pipefail
source "$(dirname "$0")/common.bash"
PRESSES=${2:-20}

measure() {
    local what=$1 keys=$2 first=$3 second=$4
    trap undo_all EXIT
    enter_scratch
    if [ "$what" = walk ]; then
        # Row 12 is the sector's last row: the player's corridor; the pocket of rows 4 to 6 holds
        # the figure, which can never reach the corridor.
        labyrinth 1 "12 1 500000000000" "4 20 000" "5 20 000" "6 20 000"
        build_labyrinths .
    fi
    { scene_keys play; printf '%b' "$keys"; } >keys.txt
    bench_xvfb 640x480
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} start_game --script keys.txt
    sleep $(($(scene_settled_s play) + 3))
    python3 "$HERE/xvfb_probe.py" key-latency fb/Xvfb_screen0 "$PRESSES" "$first" "$second" >latency.txt ||
        { echo "no figures: $(cat latency.txt game.err)" >&2; exit 1; }
    stop_game
    echo "key latency of the SDL host, $what, a key to the display's change (ms): $(head -1 latency.txt)"
    echo "key latency, $what: $(tail -1 latency.txt) over $PRESSES presses"
}

(measure walk 'wait 120000\n' Right Left)
(measure help 'wait 1500\nkey F1\nwait 120000\n' Down Up)

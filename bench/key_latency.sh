#!/usr/bin/env bash
# Key latency: how soon a screen that waits for a key answers one. The game goes to the help viewer
# (F1 in the first labyrinth), full screen under a virtual X server of 640 x 480; then Down and Up
# are pressed in turn through the X server, each once the screen has stood still a while, and the
# time from the press to the display's change (the other page drawn and presented) is taken.
#   bench/key_latency.sh [BUILD_DIR] [PRESSES]
set -euo pipefail
source "$(dirname "$0")/common.bash"
PRESSES=${2:-20}
enter_scratch
{ scene_keys play; printf 'wait 1500\nkey F1\nwait 120000\n'; } >help.txt
bench_xvfb 640x480
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} start_game --script help.txt
sleep $(($(scene_settled_s play) + 3))
python3 "$HERE/xvfb_probe.py" key-latency fb/Xvfb_screen0 "$PRESSES" Down Up >latency.txt ||
    { echo "no figures: $(cat latency.txt game.err)" >&2; exit 1; }
stop_game
echo "key latency of the SDL host, a key to its page shown (ms): $(head -1 latency.txt)"
echo "key latency: $(tail -1 latency.txt) over $PRESSES presses"

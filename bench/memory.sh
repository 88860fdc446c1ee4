#!/usr/bin/env bash
# Memory: the resident set of the game on the SDL host once the first labyrinth is drawn, full
# screen under a virtual X server of 1280 x 1024 (audio on SDL's null device unless SDL_AUDIODRIVER
# says otherwise), read from /proc: the whole, and its parts (the program's own memory, the mapped
# files such as the libraries, and the shared memory of the window's picture).
#   bench/memory.sh [BUILD_DIR]
set -euo pipefail
source "$(dirname "$0")/common.bash"
enter_scratch
{ scene_keys play; printf 'wait 20000\n'; } >play.txt
bench_xvfb 1280x1024
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} start_game --script play.txt
sleep "$(scene_settled_s play)"
[ -e "/proc/$GAME_PID/status" ] || { echo "the game ended early: $(cat game.err)" >&2; exit 1; }
kb() { awk -v f="$1:" '$1 == f { print $2 }' "/proc/$GAME_PID/status"; }
rss=$(kb VmRSS) anon=$(kb RssAnon) files=$(kb RssFile) shm=$(kb RssShmem) peak=$(kb VmHWM)
stop_game
awk -v rss="$rss" -v anon="$anon" -v files="$files" -v shm="$shm" -v peak="$peak" 'BEGIN {
    printf "resident memory of the SDL host in labyrinth 1: %.1f MB (own %.1f, files %.1f, shared %.1f; peak %.1f)\n",
           rss / 1024, anon / 1024, files / 1024, shm / 1024, peak / 1024 }'

#!/usr/bin/env bash
# Start-up: the wall time from the exec of the game to the first picture it shows (the opening
# picture on the display, not the window's first empty frame), under a virtual X server of
# 1280 x 1024, seen on the server's own picture of its display (see xvfb_probe.py), beside a
# minimal SDL program (video alone) that opens a window the same way and shows a picture of four colours,
# measured in turn on the same servers. The sound set-up is the machine's own (SDL_AUDIODRIVER as
# it stands). Ten runs of each, of the window (--window) and of full screen; prints every figure,
# the medians and their difference. Full screen on a bare server includes SDL's wait, up to
# 100 ms, for a window manager to confirm it: there is none to answer, for either program.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
source "$(dirname "$0")/common.bash"
RUNS=${2:-10}
enter_scratch
command -v c++ >/dev/null && command -v sdl2-config >/dev/null ||
    { echo "c++ and sdl2-config (libsdl2-dev) are needed for the minimal SDL program" >&2; exit 1; }
cat >minimal.cpp <<'CPP'
#include <SDL.h>
#include <cstring>
int main(int argc, char** argv) {
    const bool windowed = argc > 1 && std::strcmp(argv[1], "--window") == 0;
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 960, 720,
                                     windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Drawn again at every pass: a picture sent before the window is mapped would be lost.
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;  // SIGTERM, as SDL turns it into an event
        SDL_Surface* s = SDL_GetWindowSurface(w);
        const Uint32 colours[4] = {SDL_MapRGB(s->format, 0, 0, 170), SDL_MapRGB(s->format, 85, 255, 255),
                                   SDL_MapRGB(s->format, 255, 85, 255), SDL_MapRGB(s->format, 255, 255, 255)};
        for (int i = 0; i < 4; ++i) {
            SDL_Rect r{i * s->w / 4, 0, s->w / 4, s->h};
            SDL_FillRect(s, &r, colours[i]);
        }
        SDL_UpdateWindowSurface(w);
        SDL_Delay(10);
    }
}
CPP
# shellcheck disable=SC2046
c++ -O2 -o minimal minimal.cpp $(sdl2-config --cflags --libs)

# One start of CMD on a fresh server: the milliseconds to its first picture.
first_picture() {
    bench_xvfb 1280x1024
    ms=$(python3 "$HERE/xvfb_probe.py" first-picture fb/Xvfb_screen0 "$@" 2>probe.err) ||
        { echo "no picture: $(cat probe.err)" >&2; exit 1; }
    stop_xvfb
    echo "$ms"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

measure() {
    local how=$1
    shift
    local game=() minimal=()
    for _ in $(seq "$RUNS"); do
        game+=("$(first_picture "$GAME" "$@")")
        minimal+=("$(first_picture ./minimal "$@")")
    done
    local gm mm
    gm=$(printf '%s\n' "${game[@]}" | median)
    mm=$(printf '%s\n' "${minimal[@]}" | median)
    echo "start-up of the SDL host, $how, exec to the first picture (ms):$(printf ' %s' "${game[@]}")"
    echo "a minimal SDL program, $how, exec to its picture (ms):$(printf ' %s' "${minimal[@]}")"
    awk -v how="$how" -v g="$gm" -v m="$mm" -v n="$RUNS" 'BEGIN {
        printf "start-up, %s: median %.1f ms, the minimal SDL program %.1f ms, difference %+.1f ms over %d runs each\n",
               how, g, m, g - m, n }'
}

measure window --window
measure "full screen"

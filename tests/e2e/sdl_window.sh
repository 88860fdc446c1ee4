#!/usr/bin/env bash
# The real window: the game on the SDL host under a virtual X server, played by a script in real
# time through the opening to the credits window, where the script runs out; the last screen must
# be the one the headless host shows for the same keys. Without any display, the start-up stops in
# text mode still work, since the window is only opened with graphics mode, and graphics mode
# itself ends the program with a message.
# Skipped (77) where there is no virtual X server.
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "skipped: no xvfb-run" >&2
    exit 77
fi
source "$(dirname "$0")/common.bash"

# No display: an empty directory stops at the sprite file, in text mode, with exit code 0.
mkdir empty
(
    cd empty
    set +e
    env -u DISPLAY -u WAYLAND_DISPLAY "$GAME" >out.txt 2>err.txt
    echo $? >rc.txt
)
[ "$(cat empty/rc.txt)" = 0 ] || fail "without a display the stop ended with $(cat empty/rc.txt): $(cat empty/err.txt)"
grep -q "Hubo problemas durante la lectura del fichero ZT.FIG. Programa abortado." empty/out.txt ||
    fail "without a display no stop line: $(cat empty/out.txt empty/err.txt)"

# Game files but no display: graphics mode cannot open its window, which is said, with exit code 2
# (not a game played on, unseen).
set +e
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 30 "$GAME" --window >nodisplay.out 2>nodisplay.err
RC=$?
set -e
[ "$RC" = 2 ] || fail "with no display the game ended with $RC, not 2"
grep -q "cannot open the window" nodisplay.err || fail "with no display nothing said: $(cat nodisplay.err)"

# The window, played in real time: the keys of the two opening pictures, then the title screen
# up to the credits window, which waits for a key the script no longer has.
printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait 1500\nshot during.png\n' >window.txt
start=$(date +%s%N)
set +e
SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$GAME" --window --script window.txt --screenshot end.png >sdl.out 2>sdl.err
RC=$?
set -e
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$RC" = 3 ] || fail "the SDL run ended with $RC, not 3 (script run out): $(cat sdl.err)"
grep -q "the game waits for a key and the script has none left" sdl.err || fail "no out-of-keys line: $(cat sdl.err)"
[ -s during.png ] || fail "the script's shot was not written"
[ -s end.png ] || fail "--screenshot was not written"
[ "$elapsed_ms" -ge 2500 ] || fail "the script's waits took ${elapsed_ms} ms: they are not real time"

# The same keys on the headless host end on the same screen.
run_game window.txt headless_end.png
[ "$RC" = 3 ] || fail "the headless run ended with $RC"
"${CHECK[@]}" same end.png headless_end.png 0 0 319 199 || fail "the window's last screen is not the headless one"
echo "SDL run: real-time script in ${elapsed_ms} ms, last screen as on the headless host"

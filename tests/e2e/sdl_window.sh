#!/usr/bin/env bash
# The real window: the game on the SDL host under a virtual X server, played by a script in real
# time through the opening to the credits window, where the script runs out; the last screen must
# be the one the headless host shows for the same keys; and full screen fills the display. Without
# any display, the start-up stops in text mode still work, since the window is only opened with
# graphics mode, and graphics mode itself ends the program with a message.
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

# Full screen, as the game starts unless asked for a window: the whole display shows the screen at
# 4:3 and the largest whole multiple (1280 x 960 on this 1280 x 1024 display, centred), with no
# window manager to help. Read from the virtual display's own framebuffer file while the game
# stands on its first picture, and checked pixel for pixel against the game's shot of that moment.
mkdir fb
printf 'wait 2000\nshot full.png\nwait 2000\nkey Enter\nwait 500\nkey Enter\nwait 1500\n' >full.txt
set +e
SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24 -fbdir $PWD/fb" \
    sh -c '"$0" --script full.txt >full.out 2>full.err & game=$!; sleep 2.8; cp fb/Xvfb_screen0 full.xwd; wait $game' \
    "$GAME"
RC=$?
set -e
[ "$RC" = 3 ] || fail "the full-screen run ended with $RC, not 3: $(cat full.err)"
python3 - "$SOURCE" full.xwd full.png <<'EOF' || fail "the full-screen display does not show the whole screen"
import struct, sys
sys.path.insert(0, sys.argv[1] + "/tests/e2e")
from screen_check import read_png
with open(sys.argv[2], "rb") as f:
    xwd = f.read()
(header, _, _, _, width, height, _, byte_order, _, _, _, bpp, stride, _, rmask, gmask, bmask, _, _, ncolours) = \
    struct.unpack(">20I", xwd[:80])
assert bpp == 32, bpp
base, order = header + 12 * ncolours, "<I" if byte_order == 0 else ">I"
def channel(v, mask):
    return (v & mask) >> ((mask & -mask).bit_length() - 1)
def shown(x, y):
    v = struct.unpack_from(order, xwd, base + y * stride + x * 4)[0]
    return (channel(v, rmask), channel(v, gmask), channel(v, bmask))
shot = read_png(sys.argv[3])
scale = min(width // 320, height // 240)
w, h = 320 * scale, 240 * scale
left, top = (width - w) // 2, (height - h) // 2
# Each pixel of the screen, read at the middle of the block it is scaled to.
wrong = [(x, y) for y in range(200) for x in range(320)
         if shown(left + (2 * x + 1) * w // 640, top + (2 * y + 1) * h // 400) != shot[y][x]]
if wrong:
    print(f"{len(wrong)} of 64000 pixels are not shown where they belong, the first at {wrong[0]}")
    sys.exit(1)
EOF

# The same keys on the headless host end on the same screen.
run_game window.txt headless_end.png
[ "$RC" = 3 ] || fail "the headless run ended with $RC"
"${CHECK[@]}" same end.png headless_end.png 0 0 319 199 || fail "the window's last screen is not the headless one"
echo "SDL run: real-time script in ${elapsed_ms} ms, last screen as on the headless host"

#!/usr/bin/env bash
# The real window: the game on the SDL host under a virtual X server, played by a script in real
# time through the opening to the title screen's picker, where the script runs out; the last
# screen must be the one the headless host shows for the same keys, with no sound device saying
# one line; full screen fills the display, both ways of scaling; a name typed with an accent shows
# on it; keys pressed on the display reach the labyrinth; and closing the window in a labyrinth
# enters the score in the ranking. Without any
# display, the start-up stops in text mode still work, since the window is only opened with
# graphics mode, and graphics mode itself ends the program with a message.
# Skipped (77) where there is no virtual X server.
set -euo pipefail
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "skipped: no Xvfb" >&2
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

# One virtual X server of 1280 x 1024 for the runs below, which keeps its picture in fb/ as an
# XWD file. It names its display once it takes clients.
mkdir fb
at_exit stop_xvfb
start_xvfb 1280x1024x24 "$PWD/fb"
export SDL_AUDIODRIVER=dummy

# The window, played in real time: the keys of the two opening pictures, then the title screen
# (a key takes its pauses away) up to the picker, which waits for a key the script no longer has.
# It plays without a sound device: ALSA with an empty configuration has none, and its library
# prints complaints of its own when asked for one; the game says so in one line of its own and
# plays on silently.
printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait 1500\nshot during.png\nkey Space\n' >window.txt
: >no_alsa.conf
start=$(date +%s%N)
set +e
SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$PWD/no_alsa.conf" timeout 60 "$GAME" --window --script window.txt \
    --screenshot end.png >sdl.out 2>sdl.err {CHECK_TO}>&- {CHECK_FROM}<&-
RC=$?
set -e
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$RC" = 3 ] || fail "the SDL run ended with $RC, not 3 (script run out): $(cat sdl.err)"
grep -q "the game waits for a key and the script has none left" sdl.err || fail "no out-of-keys line: $(cat sdl.err)"
# (The sanitizer build adds a report of its own at the end, which is no concern here.)
[ "$(grep -c '^zantiro: no sound device found, playing without sound (--mute skips the search)$' sdl.err)" = 1 ] ||
    fail "without a sound device the game did not say so once: $(cat sdl.err)"
! grep -qi "alsa" sdl.err || fail "without a sound device the audio library's own complaints came through: $(cat sdl.err)"
[ -s during.png ] || fail "the script's shot was not written"
[ -s end.png ] || fail "--screenshot was not written"
[ "$elapsed_ms" -ge 2500 ] || fail "the script's waits took ${elapsed_ms} ms: they are not real time"

# Full screen, as the game starts unless asked for a window: the whole display shows the screen,
# with no window manager to help, in the largest 4:3 area (1280 x 960 on this 1280 x 1024 display,
# centred), every screen pixel 4.8 display rows high and only its edges blended; with
# --integer-scale in blocks of 4 x 5 display pixels (1280 x 1000). The game stands on its first
# picture for a minute; its shot of that screen must show on the virtual display's framebuffer,
# read again until it does (a minute at most), and then the game is stopped.
printf 'wait 1000\nshot full.png\nwait 60000\nkey Enter\n' >full.txt
full_screen_shows() {
    local how=$1
    shift
    rm -f full.png
    "$GAME" --script full.txt "$@" >full.out 2>full.err {CHECK_TO}>&- {CHECK_FROM}<&- &
    game=$!
    at_exit 'kill "$game" 2>/dev/null'
    shown= deadline=$((SECONDS + 60))
    while [ $SECONDS -lt $deadline ] && kill -0 "$game" 2>/dev/null; do
        if [ -s full.png ] && check display fb/Xvfb_screen0 full.png $how 2>/dev/null; then
            shown=1
            break
        fi
        sleep 0.1
    done
    if [ -z "$shown" ]; then
        [ -s full.png ] || fail "the full-screen run ($*) wrote no shot: $(cat full.err)"
        check display fb/Xvfb_screen0 full.png $how || true
        fail "the full-screen display ($*) does not show the whole screen: $(cat full.err)"
    fi
    kill "$game" 2>/dev/null || true
    set +e
    wait "$game"
    RC=$?
    set -e
    [ "$RC" = 143 ] || fail "the full-screen game ($*) had ended by itself with $RC: $(cat full.err)"
    check picture full.png ZT.IMG 1 0,0,170 || fail "the full-screen run's shot ($*) is not picture 1 on blue"
}
full_screen_shows ""
full_screen_shows whole --integer-scale

# A name with an accent typed on the title screen, as the real display shows it; then labyrinth
# 1, where the player closes the window. The base's ranking holds only scores below 0, so the 0
# points of a game just begun make the list: closing the window enters them, without a word, and
# the program ends with exit code 0. The next title screen lists the name first.
for n in $(seq 10); do printf '\010........\377\377\377\377'; done >CIENCIAS.rec
{
    printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait 200\nkey Space\nwait 3000\nkey Enter\nwait 4000\n'
    printf 'type Mu\xc3\xb1oz\nwait 200\nshot name.png\nwait 4000\nkey Enter\nkey N\nwait 500\nkey Enter\n'
    printf 'wait 2000\nshot play.png\nwait 60000\nkey Esc\n'
} >name.txt
rm -f fb/Xvfb_screen0.name
"$GAME" --script name.txt >name.out 2>name.err {CHECK_TO}>&- {CHECK_FROM}<&- &
game=$!
at_exit 'kill "$game" 2>/dev/null'
await_display() {
    local shot=$1 deadline=$((SECONDS + 60))
    while [ $SECONDS -lt $deadline ] && kill -0 "$game" 2>/dev/null; do
        [ -s "$shot" ] && check display fb/Xvfb_screen0 "$shot" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}
await_display name.png || fail "the display never showed the name typed: $(cat name.err)"
cp fb/Xvfb_screen0 name.xwd  # what the player saw, kept with KEEP_E2E
check text name.png 245 160 3 "MUñOZ" || fail "the name typed as Muñoz does not stand as MUñOZ"
# Labyrinth 1 is on (the wandering figure moves on it, so the display is not compared).
deadline=$((SECONDS + 60))
while [ ! -s play.png ] && [ $SECONDS -lt $deadline ] && kill -0 "$game" 2>/dev/null; do sleep 0.1; done
[ -s play.png ] || fail "labyrinth 1 never came: $(cat name.err)"
check text play.png 304 0 2 "01" || fail "the shot after the credits is not labyrinth 1"
# Keys from the keyboard reach play: F1 pressed on the display opens the help, which F12 (taken
# by the window at once, wherever the game is) then shows in a screenshot; Esc closes it again.
python3 "$SOURCE/tests/e2e/press_keys.py" F1 || fail "could not press F1 on the display"
helped=
for try in $(seq 50); do
    rm -f zantiro*.png
    python3 "$SOURCE/tests/e2e/press_keys.py" F12 || fail "could not press F12 on the display"
    deadline=$((SECONDS + 10))
    while ! ls zantiro*.png >/dev/null 2>&1 && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
    shot=$(ls zantiro*.png 2>/dev/null | head -1)
    [ -n "$shot" ] || fail "F12 pressed on the display wrote no screenshot: $(cat name.err)"
    if check text "$shot" 146 1 3 "AYUDA" small4 2>/dev/null; then
        helped=yes
        break
    fi
    sleep 0.1
done
[ -n "$helped" ] || fail "F1 pressed on the display in labyrinth 1 did not open the help"
python3 "$SOURCE/tests/e2e/press_keys.py" Escape || fail "could not press Esc on the display"
python3 "$SOURCE/tests/e2e/close_window.py" || fail "no window named ZANTIRO to close"
set +e
wait "$game"
RC=$?
set -e
[ "$RC" = 0 ] || fail "closing the window in the labyrinth ended with $RC: $(cat name.err)"
[ ! -s name.out ] || fail "closing the window showed the closing screen: $(cat name.out)"
printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait 200\nkey Space\nwait 3000\nkey Enter\nwait 4000\nshot ranking.png\n' >ranking.txt
run_game ranking.txt ranking_end.png
check text ranking.png 165 50 2 " 1. MUñOZ    0" || fail "closing the window did not enter the score"
check text ranking.png 165 60 2 " 2. ........ -1" || fail "the entry did not go in above the others"

# The same keys on the headless host end on the same screen.
run_game window.txt headless_end.png
[ "$RC" = 3 ] || fail "the headless run ended with $RC"
check same end.png headless_end.png 0 0 319 199 || fail "the window's last screen is not the headless one"
echo "SDL run: real-time script in ${elapsed_ms} ms, last screen as on the headless host"

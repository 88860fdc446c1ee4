# Shared by the benchmarks: the build to measure, a scratch folder with the game files, and the
# keys that bring the game to the screens measured. Sourced, not run.

BUILD=$(cd "${1:-build}" && pwd)
GAME="$BUILD/zantiro"
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SOURCE=$(cd "$HERE/.." && pwd)
for needed in "$GAME" "$BUILD/game/ZT.IMG"; do
    [ -e "$needed" ] || { echo "missing $needed (make data builds both)" >&2; exit 1; }
done
for tool in Xvfb python3; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install xvfb python3)" >&2; exit 1; }
done

# What to undo at the end, last first: the processes started, the scratch folder.
UNDO=()
undo_all() {
    local i
    for ((i = ${#UNDO[@]} - 1; i >= 0; i--)); do eval "${UNDO[i]}" 2>/dev/null || true; done
    UNDO=()
}
trap undo_all EXIT

# A fresh folder with the game files, made the current directory and removed at the end.
enter_scratch() {
    SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/zantiro_bench.XXXXXX")
    UNDO+=("rm -rf '$SCRATCH'")
    cp "$BUILD"/game/* "$SCRATCH"/
    cd "$SCRATCH"
}

# The script that brings the game to SCENE, and how many seconds after the start it stands there.
# The two opening pictures end on a key each; on the title screen a key takes the pauses out, Enter
# takes the first base once the picker is up, the name is typed and the instructions declined;
# the base's credits window then waits for a key, and a second after that key the first labyrinth
# is drawn. (The same keys as the end-to-end runs' opening.)
#   credits  the credits window, waiting for a key
#   play     the first labyrinth, the player standing still
#   candle   the final challenge (the name KX#16 goes straight to it): the wizard's words passed,
#            the mirror's words passed, the riddle typed and its candles burning (the longest
#            riddle takes about 26 s to type; the shortest burns for 60 s)
scene_keys() {
    local name=ALUMNO
    [ "$1" = candle ] && name=KX#16
    case "$1" in
        credits | play | candle)
            printf 'wait 500\nkey Enter\nwait 500\nkey Enter\n'
            printf 'wait 200\nkey Space\nwait 3000\nkey Enter\ntype %s\nkey Enter\nkey N\n' "$name"
            [ "$1" = credits ] || printf 'wait 2000\nkey Enter\n'
            [ "$1" != candle ] || printf 'wait 22000\nkey Enter\n'
            ;;
        *) echo "unknown screen $1 (credits, play or candle)" >&2; exit 1 ;;
    esac
}
scene_settled_s() {
    case "$1" in
        credits) echo 10 ;;
        play) echo 13 ;;
        candle) echo 64 ;;
    esac
}

# A virtual X server of SIZE (WxH) at 24 bits, started as the end-to-end runs start theirs (on a
# free display it picks itself, DISPLAY set to it), with a black root window. It keeps its
# picture in fb/Xvfb_screen0, for xvfb_probe.py, and is stopped at the end if stop_xvfb has not
# stopped it before.
source "$HERE/../tests/e2e/common.bash" --helpers
bench_xvfb() {
    rm -rf fb && mkdir fb
    start_xvfb "$1x24" "$PWD/fb" -br
    UNDO+=("kill $XVFB_PID")
}

# The game in the background with ARGS, its pid in GAME_PID.
start_game() {
    "$GAME" "$@" >game.out 2>game.err &
    GAME_PID=$!
    UNDO+=("kill $GAME_PID")
}

# Stops the game started by start_game; its exit code in GAME_RC.
stop_game() {
    kill "$GAME_PID" 2>/dev/null || true
    set +e
    wait "$GAME_PID" 2>/dev/null
    GAME_RC=$?
    set -e
}

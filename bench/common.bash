# Shared by the benchmarks: the build to measure, a scratch folder with the game files, and the
# keys that bring the game to the screens measured. Sourced, not run.

BUILD=$(cd "${1:-build}" && pwd)
GAME="$BUILD/zantiro"
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for needed in "$GAME" "$BUILD/game/ZT.IMG"; do
    [ -e "$needed" ] || { echo "missing $needed (make data builds both)" >&2; exit 1; }
done
for tool in xvfb-run Xvfb python3; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install xvfb xauth python3)" >&2; exit 1; }
done

# A fresh folder with the game files, made the current directory and removed at the end.
enter_scratch() {
    SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/zantiro_bench.XXXXXX")
    trap 'rm -rf "$SCRATCH"' EXIT
    cp "$BUILD"/game/* "$SCRATCH"/
    cd "$SCRATCH"
}

# The script that brings the game to SCENE, and how many seconds after the start it stands there.
# The two opening pictures end on a key each; the title screen builds the sprites (about 3 s, and a
# key given before it is done is dropped) and takes the first base; its credits window waits for a
# key, and a second after that key the first labyrinth is drawn.
#   credits  the credits window, waiting for a key
#   play     the first labyrinth, the player standing still
scene_keys() {
    case "$1" in
        credits) printf 'wait 500\nkey Enter\nwait 500\nkey Enter\n' ;;
        play) printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait 4000\nkey Enter\n' ;;
        *) echo "unknown screen $1 (credits or play)" >&2; exit 1 ;;
    esac
}
scene_settled_s() {
    case "$1" in
        credits) echo 7 ;;
        play) echo 9 ;;
    esac
}

# Runs the game in the background under a virtual X server of SIZE (WxH) with ARGS, its pid in
# GAME_PID (xvfb-run's shell writes its own pid and becomes the game). The server keeps its picture
# in the folder xvfb/ when FBDIR is set, for xvfb_probe.py.
start_game() {
    local size=$1
    shift
    local fb=()
    if [ -n "${FBDIR:-}" ]; then
        mkdir -p "$FBDIR"
        fb=(-fbdir "$FBDIR")
    fi
    rm -f game.pid
    timeout 120 xvfb-run -a -s "-screen 0 ${size}x24 -br ${fb[*]}" \
        sh -c 'echo $$ >game.pid; exec "$0" "$@"' "$GAME" "$@" >game.out 2>game.err &
    RUNNER=$!
    for _ in $(seq 100); do [ -s game.pid ] && break; sleep 0.05; done
    [ -s game.pid ] || { echo "the game did not start: $(cat game.err)" >&2; exit 1; }
    GAME_PID=$(cat game.pid)
}

# Stops the game started by start_game and waits for its server to go.
stop_game() {
    kill "$GAME_PID" 2>/dev/null || true
    wait "$RUNNER" 2>/dev/null || true
}

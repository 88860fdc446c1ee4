# Shared by the end-to-end runs (sourced, not a test itself): a temporary game directory with a
# copy of the built game files, the opening keys, and a run of the real binary on the headless
# host. $1 is the build directory, $2 the source directory.
set -euo pipefail

BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
GAME="$BUILD/zantiro"
CHECK=(python3 "$SOURCE/tests/e2e/screen_check.py" "$SOURCE")

for needed in "$GAME" "$BUILD/game/ZT.LAB" "$BUILD/game/Zt.Fig" "$BUILD/game/ZT.IMG"; do
    if [ ! -e "$needed" ]; then
        echo "missing $needed (build the game and its data first: make data)" >&2
        exit 1
    fi
done

RUN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zantiro_e2e.XXXXXX")
if [ -z "${KEEP_E2E:-}" ]; then
    trap 'rm -rf "$RUN_DIR"' EXIT
else
    echo "shots and scripts stay in $RUN_DIR" >&2
fi
cp "$BUILD"/game/* "$RUN_DIR"/
cd "$RUN_DIR"

# The opening up to the first labyrinth: a key ends the tune of each opening picture, the title
# screen builds the sprites (about 3 s) and binds the first base, and a key closes the credits
# window after `credits_wait` ms. Then a second for the preparation text (half a second) and the
# play screen to be drawn.
opening_keys() {
    local credits_wait=${1:-4000}
    printf '# the opening pictures, the title screen, the credits\n'
    printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait %s\nkey Enter\nwait 1000\n' "$credits_wait"
}

# Runs the game on SCRIPT with the last screen in SHOT; sets RC to its exit code.
run_game() {
    local script=$1 shot=$2
    shift 2
    set +e
    "$GAME" --headless --script "$script" --screenshot "$shot" "$@" >game.out 2>game.err
    RC=$?
    set -e
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Game files in the current directory for a labyrinth that is all wall but for row 12, which
# begins with ROW (cell codes), and the base CIENCIAS alone, since the game binds the first base
# it finds.
one_row_labyrinth() {
    local row=$1 wall
    rm -f ./*.pgs ./*.AUT ./*.PGS ./*.aut
    mkdir -p assets/labyrinths assets/questions
    cp -r "$SOURCE/assets/sprites" assets/
    cp "$SOURCE/assets/questions/CIENCIAS.txt" assets/questions/
    wall=$(printf '1%.0s' $(seq 90))
    for r in $(seq 36); do
        if [ "$r" = 12 ]; then echo "$row${wall:${#row}}"; else echo "$wall"; fi
    done >assets/labyrinths/lab01.txt
    "$BUILD/zbuild" assets . >zbuild.out 2>&1 || fail "the data builder refused our labyrinth: $(cat zbuild.out)"
}

# Shared by the end-to-end runs (sourced, not a test itself): a temporary game directory with a
# copy of the built game files, the opening keys, a run of the real binary on the headless host,
# and the screen checks. $1 is the build directory, $2 the source directory, $3 the folder of the
# game files the build made (default: game/ in the build directory).
set -euo pipefail

BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
GAME_FILES=${3:-$BUILD/game}
GAME="$BUILD/zantiro"

for needed in "$GAME" "$GAME_FILES/ZT.LAB" "$GAME_FILES/Zt.Fig" "$GAME_FILES/ZT.IMG"; do
    if [ ! -e "$needed" ]; then
        echo "missing $needed (the build makes it: cmake --build, or make build)" >&2
        exit 1
    fi
done

RUN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zantiro_e2e.XXXXXX")
# Commands a run adds with at_exit (to stop what it started), run when the script ends.
EXIT_STEPS=()
at_exit() { EXIT_STEPS+=("$1"); }
on_exit() {
    local step
    for step in "${EXIT_STEPS[@]}"; do eval "$step" || true; done
    if [ -z "${KEEP_E2E:-}" ]; then
        rm -rf "$RUN_DIR"
    else
        echo "shots and scripts stay in $RUN_DIR" >&2
    fi
}
trap on_exit EXIT
# The built data files only: rankings, halls of fame and saved games that play left beside them
# are not part of a fresh game.
find "$GAME_FILES" -maxdepth 1 -type f ! -iname '*.rec' ! -iname '*.sdf' ! -iname '*.ccl' \
    -exec cp {} "$RUN_DIR"/ \;
cd "$RUN_DIR"

# The screen checks of the run, all answered by one Python process (tests/e2e/screen_server.py)
# started here: `check COMMAND ARGS...`, with the commands of screen_check.py and screen_facts.py,
# succeeds when the check holds, prints what it found (a count, a question's record and digit)
# and says on stderr why a check does not hold.
coproc CHECKER { exec python3 -B "$SOURCE/tests/e2e/screen_server.py" "$SOURCE"; }
# Copies of the pipes that subshells keep (bash closes a coprocess's own ones in them).
exec {CHECK_TO}>&"${CHECKER[1]}" {CHECK_FROM}<&"${CHECKER[0]}"
check() {
    local IFS=$'\x1f' reply status output message
    printf '%s\n' "$PWD$IFS$*" >&"$CHECK_TO"
    if ! IFS= read -r reply <&"$CHECK_FROM"; then
        echo "FAIL: the screen checker stopped" >&2
        exit 1
    fi
    status=${reply%%$'\x1f'*} reply=${reply#*$'\x1f'}
    output=${reply%%$'\x1f'*} message=${reply#*$'\x1f'}
    [ -z "$output" ] || printf '%s\n' "$output"
    [ -z "$message" ] || printf '%s\n' "$message" >&2
    return "$status"
}

# The title screen of a new game: a key takes the pauses out of the sprites and the credits, Enter
# takes the base the picker highlights (the first, in name order) once the credits are typed,
# NAME (default ALUMNO) is typed after the ranking, and N declines the instructions.
title_keys() {
    local name=${1:-ALUMNO}
    printf '# the title screen: no pauses, the first base, the name, no instructions\n'
    printf 'wait 200\nkey Space\nwait 3000\nkey Enter\ntype %s\nkey Enter\nkey N\n' "$name"
}

# The opening up to the first labyrinth: a key ends the tune of each opening picture, the title
# screen as title_keys answers it (NAME, the second argument), and a key closes the credits window
# after `credits_wait` ms. Then a second for the preparation text (half a second) and the play
# screen to be drawn.
opening_keys() {
    local credits_wait=${1:-4000}
    printf '# the opening pictures\nwait 500\nkey Enter\nwait 500\nkey Enter\n'
    title_keys "${2:-ALUMNO}"
    printf '# the credits of the base\nwait %s\nkey Enter\nwait 1000\n' "$credits_wait"
}

# Runs the game on SCRIPT with the last screen in SHOT; sets RC to its exit code.
run_game() {
    local script=$1 shot=$2
    shift 2
    set +e
    "$GAME" --headless --script "$script" --screenshot "$shot" "$@" >game.out 2>game.err {CHECK_TO}>&- {CHECK_FROM}<&-
    RC=$?
    set -e
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Game files in the current directory for a labyrinth that is all wall but for row 12, which
# begins with ROW (cell codes), and the base CIENCIAS alone, so that the picker offers it first.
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

# The speaker's log FILE without the wandering figure's sounds, which come and go at random in a
# labyrinth: its crackles and beeps of 10 ms tones (two equal ones in a row log as one of 20 ms),
# its 150 Hz tone of 100 ms as it vanishes, each with the silence after it.
without_figure_sounds() {
    awk '{ t[NR] = $1; h[NR] = $2 } END {
        for (i = 1; i <= NR; i++) {
            ms = i < NR ? t[i + 1] - t[i] : 1000
            if (h[i] && ((ms >= 8 && ms <= 32) || (h[i] == 150 && ms >= 95 && ms <= 105))) { drop = 1; continue }
            if (!h[i] && drop) { drop = 0; continue }
            drop = 0; print t[i], h[i] } }' "$1"
}

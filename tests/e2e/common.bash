# Shared by the end-to-end runs (sourced, not a test itself): a temporary game directory with a
# copy of the built game files, the opening keys, a run of the real binary on the headless host,
# the screen checks, labyrinths of our own and a virtual X server. $1 is the build directory, $2
# the source directory, $3 the folder of the game files the build made (default: game/ in the
# build directory).
#
# Sourced with --helpers alone (as the benchmarks and the controller test do), it only defines
# fail, start_xvfb, stop_xvfb and the labyrinth builder (with BUILD and SOURCE set by the caller),
# and starts nothing.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A virtual X server with a screen of SIZE (W x H x depth, as Xvfb takes it), on a display it
# picks free itself (other servers may be starting on the machine at the same time) and names
# once it takes clients; DISPLAY is set to it and its pid is in XVFB_PID. With FBDIR it keeps its
# picture in FBDIR/Xvfb_screen0 (an XWD file); OPTIONS go to Xvfb as they are. Its messages go to
# xvfb.out. Stop it with stop_xvfb.
start_xvfb() {
    local size=$1 fbdir=${2:-} ready display
    local -a options=(-screen 0 "$size" -nolisten tcp "${@:3}")
    [ -z "$fbdir" ] || options+=(-fbdir "$fbdir")
    ready=$(mktemp -u "$PWD/.xready.XXXXXX")
    mkfifo "$ready"
    # The server keeps none of the pipes of the screen checker open.
    (
        if [ -n "${CHECK_TO:-}" ]; then exec {CHECK_TO}>&- {CHECK_FROM}<&-; fi
        exec Xvfb -displayfd 3 "${options[@]}" 3>"$ready"
    ) >xvfb.out 2>&1 &
    XVFB_PID=$!
    if ! read -r -t 60 display <"$ready"; then
        rm -f "$ready"
        fail "the virtual X server did not start: $(cat xvfb.out)"
    fi
    rm -f "$ready"
    export DISPLAY=":$display"
}

stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] || return 0
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
}

# Labyrinths of our own in place of the built ones, with the base CIENCIAS alone (the game binds
# the first base it finds):
#   labyrinth N CELLS...  writes labyrinth N: all wall but the cells given, each argument
#                         "ROW COL CODES" putting the cell codes CODES into Grid row ROW from
#                         column COL on (rows and columns counted from 1, as the game does); an
#                         exit walled in at the last cell unless one is given
#   build_labyrinths [OUT]
#                         the game files made from the labyrinths written so far by the data
#                         builder, into OUT (default: the current directory), with no other base
# Random prisoners stand only on floor cells off the seam lines (Grid rows 13 and 25, columns 31
# and 61), so a labyrinth whose floor lies on the seams alone has none, and one with a single such
# floor cell has one prisoner there.
labyrinth() {
    local n=$((10#$1)) cell row col codes line r wall
    shift
    local -a rows
    wall=$(printf '1%.0s' $(seq 90))
    for r in $(seq 36); do rows[r]=$wall; done
    for cell in "$@"; do
        read -r row col codes <<<"$cell"
        line=${rows[row]}
        rows[row]=${line:0:col-1}$codes${line:col-1+${#codes}}
        [ "${#rows[row]}" = 90 ] || fail "the cells \"$cell\" do not fit in a row of 90"
    done
    [[ "${rows[*]}" == *3* ]] || rows[36]=${wall:0:89}3
    if [ ! -d assets ]; then
        mkdir -p assets/labyrinths assets/questions
        cp -r "$SOURCE/assets/sprites" assets/
        cp "$SOURCE/assets/questions/CIENCIAS.txt" assets/questions/
    fi
    printf '%s\n' "${rows[@]}" >"assets/labyrinths/lab$(printf '%02d' "$n").txt"
}

build_labyrinths() {
    local out=${1:-.}
    rm -f "$out"/*.pgs "$out"/*.AUT "$out"/*.PGS "$out"/*.aut
    "$BUILD/zbuild" assets "$out" >zbuild.out 2>&1 || fail "the data builder refused our labyrinths: $(cat zbuild.out)"
}

# The game files of one labyrinth of our own, played as the first: labyrinth 1 of CELLS.
own_labyrinth() {
    labyrinth 1 "$@"
    build_labyrinths
}

if [ "${1:-}" = --helpers ]; then
    return 0
fi

BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
GAME_FILES=${3:-$BUILD/game}
GAME="$BUILD/zantiro"
# The dump tool: what the game's files and tables hold, read with the game's own code.
ZDUMP="$BUILD/zdump"

for needed in "$GAME" "$ZDUMP" "$GAME_FILES/ZT.LAB" "$GAME_FILES/Zt.Fig" "$GAME_FILES/ZT.IMG"; do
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
coproc CHECKER { exec python3 -B "$SOURCE/tests/e2e/screen_server.py" "$ZDUMP"; }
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

# GAMES games at once, each playing SCRIPT in its folder gNN (its pid in gNN/pid, its exit code in
# gNN/rc when it ends), all in the shared folder class/ of the run; wait_games waits for them.
# Should the run fail while some still play, those are stopped.
start_games() {
    local games=$1 script=$2 n
    at_exit 'for pid in g*/pid; do [ -e "${pid%pid}rc" ] || kill "$(cat "$pid")" 2>/dev/null; done'
    GAME_WAITERS=()
    for n in $(seq -w 1 "$games"); do
        rm -f "g$n/rc" "g$n/pid"
        (
            cd "g$n"
            "$GAME" --headless --dir "$RUN_DIR/class" --script "$script" --screenshot end.png \
                >game.out 2>game.err {CHECK_TO}>&- {CHECK_FROM}<&- &
            echo $! >pid
            code=0
            wait $! || code=$?
            echo $code >rc
        ) &
        GAME_WAITERS+=($!)
    done
}
wait_games() {
    local waiter
    for waiter in "${GAME_WAITERS[@]}"; do wait "$waiter" || true; done
}

# Games played together in folders g01 .. gNN, held at a gate (a named pipe `gate` they write to
# once they stand where the run wants them, each leaving gNN/ready.png just before): waits until all
# GAMES stand there (failing when one ended before, its exit code in gNN/rc), then opens the gate
# at once for all of them with one reader that stays (it also holds the pipe open for writing, so
# it never sees its end) and drains what the games write.
release_at_gate() {
    local games=$1 at_gate=0 n
    for _ in $(seq 1200); do
        at_gate=0
        for n in $(seq -w 1 "$games"); do
            [ -e "g$n/ready.png" ] && at_gate=$((at_gate + 1))
            [ ! -e "g$n/rc" ] || fail "P$n ended before the gate with exit code $(cat "g$n/rc"): $(cat "g$n/game.err")"
        done
        [ "$at_gate" = "$games" ] && break
        sleep 0.05
    done
    [ "$at_gate" = "$games" ] || fail "only $at_gate of the $games games reached the gate"
    exec {GATE}<>gate
    cat <&$GATE >/dev/null &
    at_exit "kill $!"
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

# The cell code of the grid named NAME (Floor, Wall, Prisoner, Figure, ...), as the game has it.
cell_code() { "$ZDUMP" cells | awk -v name="$1" '$1 == name { print $2 }'; }

# The screen's top-left pixel of the sector cell (row, col): the play field starts at (1, 1).
cell_x() { echo $((1 + 10 * ($1 - 1))); }
cell_y() { echo $((1 + 15 * ($1 - 1))); }

#!/usr/bin/env bash
# Every one of the fifteen labyrinths can be walked to its exit in the real game: for each, a game
# directory whose ZT.LAB holds that labyrinth alone (so it is played as the first), and the
# labyrinth checker's shortest way typed as keys, question doors answered with the hidden Alt+J.
# The walk must end on the progress board, with box 1 framed. Prisoners and the wandering figure
# land at random and may stand on the way (a walk into the figure takes no step while it only
# stands), so each walk is tried with other credits waits, which move the clock the random
# placings are seeded from, until one leaves the way free.
source "$(dirname "$0")/common.bash"

walk_one() {
    local n=$1 dir="lab$1" wait steps
    mkdir -p "$dir/assets/labyrinths" "$dir/assets/questions"
    cp -r "$SOURCE/assets/sprites" "$dir/assets/"
    cp "$SOURCE/assets/questions/CIENCIAS.txt" "$dir/assets/questions/"
    cp "$SOURCE/assets/labyrinths/lab$n.txt" "$dir/assets/labyrinths/lab01.txt"
    (
        cd "$dir"
        "$BUILD/zbuild" assets . >zbuild.out 2>&1 || fail "labyrinth $n: the data builder refused it: $(cat zbuild.out)"
        "$BUILD/labcheck" --script 1 path.txt assets/labyrinths/lab01.txt >/dev/null ||
            fail "labyrinth $n: labcheck could not write its way"
        steps=$(grep -c '^key ' path.txt)
        for wait in $(seq 4000 10 4390); do
            rm -f board.png
            { opening_keys "$wait"; cat path.txt; printf 'wait 15000\nshot board.png\nkey Esc\n'; } >walk.txt
            run_game walk.txt end.png
            if [ -e board.png ] && [ "$(check count board.png 16 6 64 6 2)" = 49 ]; then
                echo "labyrinth $n: walked to the exit in $steps keys (credits closed after $wait ms)"
                exit 0
            fi
        done
        fail "labyrinth $n: the walk of $steps keys never reached the progress board"
    )
}

for n in 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15; do walk_one "$n"; done

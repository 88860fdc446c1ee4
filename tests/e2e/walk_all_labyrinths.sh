#!/usr/bin/env bash
# Every one of the fifteen labyrinths can be walked to its exit in the real game: for each, a game
# directory whose ZT.LAB holds that labyrinth alone (so it is played as the first), and the
# labyrinth checker's shortest way typed as keys, question doors answered with the hidden Alt+J.
# The walk must end on the progress board, with box 1 framed. The wandering figure hunts the
# player on the way and asks its question when they meet; the three Alt+J the way has after each
# step answer it (see labcheck). Prisoners land at random and may stand on the way, and a figure
# that comes in the last 30 ms before a step takes that step's key, so each walk is tried with
# other credits waits, which move the clock the random placings are seeded from, and at another
# pace (each meeting sets the clock back, after which the credits wait no longer tells), until
# one gets through. Each walk says what it met: the figure's questions (forty beeps of 10 ms before each),
# the figures that vanished (their 150 Hz tone of 100 ms) and the doors it answered.
source "$(dirname "$0")/common.bash"

# From a speaker's log: how often the figure asked (a run of 10 ms beeps, each followed by
# silence, at least 25 of the forty sounding; the rest are of 18 Hz or less, which are silent)
# and how many figures vanished with their tone.
met_on_the_way() {
    awk '{ t[NR] = $1; h[NR] = $2 } END {
        for (i = 1; i < NR; i++) {
            beep = h[i] && t[i + 1] - t[i] == 10 && !h[i + 1]
            if (beep && t[i] - last <= 40) run++; else if (beep) run = 1
            if (beep) last = t[i]
            if (beep && run == 25) asked++
            if (h[i] == 150 && t[i + 1] - t[i] == 100) vanished++
        }
        print asked + 0, vanished + 0 }' "$1"
}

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
        steps=$(grep -v '^key Alt+J' path.txt | grep -c '^key ')
        doors=$(grep -c '^# the .* door at' path.txt || true)
        for wait in $(seq 4000 10 4390); do
            rm -f board.png
            {
                opening_keys "$wait"
                sed "s/^wait 250\$/wait $((250 + wait % 60))/" path.txt
                printf 'wait 15000\nshot board.png\nkey Esc\n'
            } >walk.txt
            run_game walk.txt end.png --tones tones.txt
            if [ -e board.png ] && [ "$(check count board.png 16 6 64 6 2)" = 49 ]; then
                read -r asked vanished < <(met_on_the_way tones.txt)
                echo "labyrinth $n: walked to the exit in $steps steps (credits closed after $wait ms, a step" \
                    "every $((250 + wait % 60 + 30)) ms);" \
                    "the figure asked $asked times, $vanished figures vanished, $doors doors answered"
                exit 0
            fi
        done
        fail "labyrinth $n: the walk of $steps keys never reached the progress board"
    )
}

for n in 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15; do walk_one "$n"; done

#!/usr/bin/env bash
# Labyrinth 1 walked from the start to the exit along the labyrinth checker's shortest way, as a
# player would type it, then through the exit: the dance and the time bonus, Esc on the progress
# board, an answer to the wager question and a key after it. The next labyrinth must then begin:
# its play screen shows "02" at (304, 0).
source "$(dirname "$0")/common.bash"

"$BUILD/labcheck" --script 1 path.txt "$SOURCE"/assets/labyrinths/lab*.txt >/dev/null ||
    fail "labcheck could not write the way through labyrinth 1"
steps=$(grep -c '^key ' path.txt)

# The prisoners are scattered when the labyrinth starts, from a seed taken from the clock, which
# the credits wait sets. A prisoner standing on the way asks a question and the rest of the walk
# goes astray, so the walk is tried with a few credits waits until one leaves the way free.
for credits_wait in 4000 4010 4020 4030 4040 4050 4060 4070; do
    rm -f lab1.png lab2.png
    {
        opening_keys "$credits_wait"
        printf 'shot lab1.png\n'
        cat path.txt
        printf '# the exit: Esc for the progress board, the wager answered "1", a key after it\n'
        printf 'wait 200\nkey Esc\nwait 1000\nkey 1\nwait 1000\nkey Enter\nwait 3000\nshot lab2.png\n'
    } >walk.txt
    run_game walk.txt end.png
    [ -e lab1.png ] || fail "no play screen of labyrinth 1 (exit code $RC): $(cat game.err)"
    "${CHECK[@]}" text lab1.png 304 0 2 "01" || fail "labyrinth 1 did not begin after the opening keys"
    if [ -e lab2.png ] && "${CHECK[@]}" text lab2.png 304 0 2 "02" 2>/dev/null; then
        echo "labyrinth 1 walked in $steps steps (credits closed after $credits_wait ms); labyrinth 2 began"
        exit 0
    fi
done
fail "after walking the $steps steps to the exit of labyrinth 1, labyrinth 2 did not begin in any run" \
    "(a prisoner on the way every time, or the exit did not lead to the next labyrinth)"

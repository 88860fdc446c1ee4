#!/usr/bin/env bash
# Labyrinth 1 walked from the start to the exit along the labyrinth checker's shortest way, as a
# player would type it, then through the exit: the dance and the time bonus, the progress board
# with box 1 framed and the arrow at box 2, Esc, the wager question for 200 points, an answer and
# a key after it. The next labyrinth must then begin: its play screen shows "02" at (304, 0), and
# the score won in labyrinth 1 stands on its status line.
source "$(dirname "$0")/common.bash"

"$BUILD/labcheck" --script 1 path.txt "$SOURCE"/assets/labyrinths/lab*.txt >/dev/null ||
    fail "labcheck could not write the way through labyrinth 1"
steps=$(grep -v '^key Alt+J' path.txt | grep -c '^key ')

# The screens of the exit: box 1 framed in colour 2 (a 49 x 39 rectangle round the box at (20, 10)),
# the arrow in colour 3 left of box 2, the wager's heading and stake, and a score on labyrinth 2's
# status line that is more than the 0 labyrinth 1 began with.
check_exit_screens() {
    local frame arrow before after
    frame=$(check count board.png 16 6 64 6 2)
    [ "$frame" = 49 ] || fail "the progress board does not frame box 1 (top edge: $frame of 49 pixels in colour 2)"
    arrow=$(check count board.png 61 20 73 30 3)
    [ "$arrow" -gt 10 ] || fail "no arrow left of box 2 on the progress board ($arrow white pixels)"
    check text wager.png 43 0 2 "PREGUNTA PARA GANAR O PERDER " || fail "the wager question's heading"
    check text wager.png 119 10 1 "200 PUNTOS" || fail "the wager question is not for 200 points"
    before=$(check count lab1.png 270 187 317 195 1)
    after=$(check count lab2.png 270 187 317 195 1)
    [ "$after" -gt "$before" ] || fail "labyrinth 2 does not carry the score won in labyrinth 1"
}

# The prisoners are scattered when the labyrinth starts, from a seed taken from the clock, which
# the credits wait sets. A prisoner standing on the way asks a question and the rest of the walk
# goes astray, and so does a walk whose step key the wandering figure's question takes (see
# labcheck), so the walk is tried with a few credits waits, each at another pace, until one gets
# through.
for credits_wait in 4000 4010 4020 4030 4040 4050 4060 4070; do
    rm -f lab1.png lab2.png
    {
        opening_keys "$credits_wait"
        printf 'shot lab1.png\n'
        sed "s/^wait 250\$/wait $((250 + credits_wait % 60))/" path.txt
        printf '# the exit: the dance and the bonus, then the board; Esc, the wager answered "1", a key\n'
        printf 'wait 15000\nshot board.png\nkey Esc\nwait 1000\nshot wager.png\nkey 1\nwait 1000\nkey Enter\n'
        printf 'wait 3000\nshot lab2.png\n'
    } >walk.txt
    run_game walk.txt end.png
    [ -e lab1.png ] || fail "no play screen of labyrinth 1 (exit code $RC): $(cat game.err)"
    check text lab1.png 304 0 2 "01" || fail "labyrinth 1 did not begin after the opening keys"
    if [ -e lab2.png ] && check text lab2.png 304 0 2 "02" 2>/dev/null; then
        check_exit_screens
        echo "labyrinth 1 walked in $steps steps (credits closed after $credits_wait ms); the board, the" \
            "wager for 200 points, and labyrinth 2 with the score carried over"
        exit 0
    fi
done
fail "after walking the $steps steps to the exit of labyrinth 1, labyrinth 2 did not begin in any run" \
    "(a prisoner on the way every time, or the exit did not lead to the next labyrinth)"

#!/usr/bin/env bash
# F1 in labyrinth 1 opens the help viewer over the whole screen: the frame with its page boxes and
# "AYUDA", the first page of ZT.HLP; PgDn shows the second page; Esc puts the labyrinth back pixel
# for pixel, and play goes on (P pauses it).
source "$(dirname "$0")/common.bash"

# The first line of the first two pages, as the game's own help text has them.
first=$(sed -n 1p "$SOURCE/assets/help/ayuda.txt")
second=$(sed -n 18p "$SOURCE/assets/help/ayuda.txt")

{
    opening_keys
    printf 'shot before.png\nkey F1\nwait 300\nshot page1.png\nkey PgDn\nwait 300\nshot page2.png\n'
    printf 'key Esc\nwait 300\nshot after.png\nkey P\nwait 100\nshot pause.png\nkey x\nkey Esc\n'
} >help.txt
run_game help.txt end.png
for shot in before page1 page2 after pause; do [ -e $shot.png ] || fail "no $shot.png (exit code $RC): $(cat game.err)"; done

check text before.png 304 0 2 "01" || fail "labyrinth 1 did not begin after the opening keys"
check text page1.png 146 1 3 "AYUDA" small4 || fail "F1 did not open the help viewer"
check text page1.png 10 20 3 "$first" small4 || fail "the first page does not begin with \"$first\""
check text page2.png 10 20 3 "$second" small4 || fail "PgDn did not show the second page (\"$second\")"
# The whole screen but the time bar (60, 188)-(200, 191), which may tick on its own meanwhile,
# and the wandering figure, which goes on with the clock: the two cells of its step, or of its
# vanishing and its next appearing, are all that may differ above the bar.
check within before.png after.png 0 0 319 187 2 || fail "Esc did not put the labyrinth back as it was"
for area in "0 188 59 191" "201 188 319 191" "0 192 319 199"; do
    # shellcheck disable=SC2086
    check same before.png after.png $area || fail "Esc did not put the labyrinth back as it was ($area)"
done
check text pause.png 135 90 2 "PAUSA" default after.png || fail "the labyrinth took no key after the help"
echo "F1 showed \"$first\", PgDn \"$second\", and Esc gave the screen back pixel for pixel"

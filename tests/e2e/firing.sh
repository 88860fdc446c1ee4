#!/usr/bin/env bash
# Shots in flight, in four labyrinths of our own (walls but for the cells named; floor only where
# a prisoner or the figure is meant to stand, since random prisoners take floor off the seams):
#   1. Sector 5's seam column (Grid column 31): the start at its foot (row 12), a shot supply
#      above it, then a key, then the one floor cell of rows 1 to 11, where the figure is always
#      placed, and a wall above that. A step Up takes the shot; the shot fired up wipes out the
#      key, strikes the figure (+150, placed again) and blows up the wall behind it (-50), all in
#      the pass that fires it.
#   2. Row 12: a shot supply, the start, and the one floor cell, where the one prisoner stands.
#      The shot fired right blows the prisoner up: 500 points off.
#   3. Row 12: a quiet wall, a time supply, a shot supply, the start, a shot supply, a time supply
#      and the exit. A shot fired left wipes out the time supply and stops at the quiet wall; one
#      fired right wipes out the other and stops at the exit; both stay, and no points change.
#   4. Row 12: a shot supply, the start, a key, two time supplies, a wall. A shot paid for while
#      facing up-right waits; after a step Right onto the key (taken), it leaves from there.
source "$(dirname "$0")/common.bash"

BLUE=0,0,170  # colour 0 of the play screen
# Sprites: 0 the player facing up, 14 facing right, 8 facing left, 15 a key, 16 a time supply,
# 17 and 18 an explosion, 23 a wall, 35 a shot supply, 58 a prisoner.
score_is() { check text "$1" 270 187 1 "$(printf '%-6s' "$2")"; }
keys_are() { check text "$1" 220 187 3 "$2"; }
sprite_at() { check sprite "$1" "$(cell_x "$3")" "$(cell_y "$2")" Zt.Fig "$4" $BLUE; }
blank_at() {
    local x y
    x=$(cell_x "$3") y=$(cell_y "$2")
    [ "$(check count "$1" "$x" "$y" $((x + 9)) $((y + 14)) $BLUE)" = 150 ]
}
in_dir() { rm -rf "$1" && mkdir "$1" && cd "$1"; }

# 1. The figure, with a wall behind it, and a key on the way.
(
    in_dir figure
    own_labyrinth "24 31 5" "23 31 2" "22 31 6" "21 31 0"
    {
        opening_keys
        printf 'shot play.png\n# a step Up takes the shot\nkey Up\nwait 300\nshot aim.png\n'
        printf 'key Space\nwait 250\nshot blast.png\nwait 600\nshot after.png\nkey Esc\n'
    } >fire.txt
    run_game fire.txt end.png --tones tones.txt
    for shot in play aim blast after; do [ -e $shot.png ] || fail "figure: no $shot.png (exit code $RC): $(cat game.err)"; done
    sprite_at aim.png 11 1 0 || fail "figure: the player does not stand on the shot supply's cell, facing up"
    check text aim.png 249 187 3 "1" || fail "figure: the shot supply gave no shot"
    sprite_at aim.png 10 1 15 || fail "figure: no key above the player"
    sprite_at aim.png 8 1 23 || fail "figure: no wall above the figure's cell"
    # Mid-rumble: the key is gone, the figure's cell emptied, the wall behind it bursting.
    blank_at blast.png 10 1 || fail "figure: the key in the shot's way is still there"
    blank_at blast.png 9 1 || fail "figure: the struck figure's cell is not empty"
    sprite_at blast.png 8 1 18 || fail "figure: the wall behind the figure does not explode"
    # +150 for the figure, -50 for the wall: in the same pass.
    score_is after.png 100 || fail "figure: striking the figure and the wall behind it did not make 150 - 50"
    blank_at after.png 8 1 || fail "figure: the blown-up wall is not floor"
    # The figure is placed again on a free cell of rows 1 to 11: the key's, now floor, or the
    # player's own; there it may be appearing by now, but no key shows.
    ! sprite_at after.png 10 1 15 2>/dev/null || fail "figure: the key came back"
    keys_are after.png 0 || fail "figure: the key was taken instead of wiped out"
    hits=$(awk '$2 == 150' tones.txt | wc -l)
    [ "$hits" -ge 2 ] || fail "figure: no 150 Hz tone of the struck figure (besides its vanishing at the start)"
    echo "figure struck (+150) and the wall behind it blown up (-50) in one pass; the key on the way wiped out"
) || exit 1

# 2. A prisoner right in front.
(
    in_dir prisoner
    own_labyrinth "12 2 250"
    {
        opening_keys
        printf 'key Left\nwait 300\nkey Right\nwait 300\nshot aim.png\nkey Space\nwait 1000\nshot after.png\nkey Esc\n'
    } >fire.txt
    run_game fire.txt end.png
    for shot in aim after; do [ -e $shot.png ] || fail "prisoner: no $shot.png (exit code $RC): $(cat game.err)"; done
    sprite_at aim.png 12 4 58 || fail "prisoner: no prisoner on the one floor cell"
    sprite_at aim.png 12 3 14 || fail "prisoner: the player does not face the prisoner"
    score_is after.png -500 || fail "prisoner: blowing up the prisoner did not cost 500 points"
    blank_at after.png 12 4 || fail "prisoner: the prisoner's cell is not floor"
    echo "prisoner blown up: -500"
) || exit 1

# 3. The quiet wall and the exit stop a shot.
(
    in_dir stops
    own_labyrinth "12 1 9725273"
    {
        opening_keys
        printf 'shot play.png\n# a shot left, to the quiet wall\nkey Left\nwait 300\nkey Space\nwait 500\nshot left.png\n'
        printf '# a shot right, to the exit\nkey Right\nwait 300\nkey Right\nwait 300\nkey Space\nwait 500\nshot right.png\nkey Esc\n'
    } >fire.txt
    run_game fire.txt end.png
    for shot in play left right; do [ -e $shot.png ] || fail "stops: no $shot.png (exit code $RC): $(cat game.err)"; done
    blank_at left.png 12 2 || fail "stops: the time supply left of the player is still there"
    sprite_at left.png 12 1 23 || fail "stops: the quiet wall did not stay"
    blank_at right.png 12 6 || fail "stops: the time supply right of the player is still there"
    check same play.png right.png "$(cell_x 7)" "$(cell_y 12)" $(($(cell_x 7) + 10)) $(($(cell_y 12) + 14)) ||
        fail "stops: the exit did not stay as it was"
    score_is right.png 0 || fail "stops: the quiet wall or the exit changed the score"
    echo "a quiet wall and the exit stop shots; the time supplies on the way wiped out"
) || exit 1

# 4. Paid while facing up-right, the shot waits for a straight step.
(
    in_dir diagonal
    own_labyrinth "12 2 25677"
    {
        opening_keys
        printf 'key Left\nwait 300\nkey Right\nwait 300\n# up-right, against the wall\nkey PgUp\nwait 300\n'
        printf 'key Space\nwait 1000\nshot waiting.png\n# a step Right onto the key\nkey Right\nwait 1500\nshot after.png\nkey Esc\n'
    } >fire.txt
    run_game fire.txt end.png
    for shot in waiting after; do [ -e $shot.png ] || fail "diagonal: no $shot.png (exit code $RC): $(cat game.err)"; done
    check text waiting.png 249 187 3 "0" || fail "diagonal: the shot was not paid for"
    for col in 5 6; do sprite_at waiting.png 12 $col 16 || fail "diagonal: a shot flew while the player faced up-right"; done
    sprite_at waiting.png 12 7 23 || fail "diagonal: the wall was struck while the player faced up-right"
    keys_are after.png 1 || fail "diagonal: the step Right did not take the key, so the shot left from the old cell"
    for col in 5 6 7; do blank_at after.png 12 $col || fail "diagonal: the shot did not fly right from the key's cell (column $col)"; done
    score_is after.png 50 || fail "diagonal: the key (+100) and the wall (-50) do not make 50"
    echo "a shot paid for facing up-right flew only after the step right, from the new cell"
) || exit 1

#!/usr/bin/env bash
# A prisoner, in a labyrinth of our own: walls everywhere but the start and the one floor cell
# right of it, in row 12 of the first sector (the exit lies walled off beyond). The labyrinth
# scatters one to eight prisoners on floor cells off the seam lines, as many as there is room
# for, so the one prisoner stands next to the start; with no floor cell in rows 1 to 11 there is
# no wandering figure.
#
# A step Right asks the prisoner's question. A first run stops at the dialog and reads the right
# option's digit from its screenshot; the runs after it type the same keys up to there, so they
# get the same dialog (the same screenshot there shows it).
#   Right: "Correcto" and 500 points, then the freed prisoner's thanks, one of the game's 15
#   messages, until Enter; the cell is floor afterwards and the player walks into it.
#   Wrong: "Incorrecto, es la N" with the right N and 500 points off; the prisoner is lost and
#   its cell is floor as well.
source "$(dirname "$0")/common.bash"

own_labyrinth "12 1 15013"

# Screen places of the start and the prisoner's cell (row 12 of the play field, from (1, 1)).
Y=166 START_X=11 CELL_X=21
BLUE=0,0,170  # colour 0 of the play screen
# Sprites: 14 the player facing right, 58 a prisoner.

answer_shows() { check text "$1" 116 146 3 "$2" small4 && check text "$1" 126 146 "$3" "$4" small4; }
score_is() { check text "$1" 270 187 1 "$(printf '%-6s' "$2")"; }
cell_blank() { [ "$(check count "$1" "$2" $Y $(($2 + 9)) $((Y + 14)) $BLUE)" = 150 ]; }
clear_shots() { find . -maxdepth 1 -name '*.png' ! -name 'probe_*' -delete; }

{
    opening_keys
    printf 'shot play.png\n# a step Right, into the prisoner\nkey Right\nwait 500\nshot ask.png\n'
} >ask.txt
run_game ask.txt end.png
[ -e ask.png ] || fail "no question dialog after the step into the prisoner (exit code $RC): $(cat game.err)"
facts=$(check question ask.png CIENCIAS.pgs) || fail "ask.png shows no question of the base"
RIGHT=${facts#* } WRONG=$((${facts#* } % 5 + 1))
mv ask.png probe_ask.png
check text play.png 304 0 2 "01" || fail "labyrinth 1 did not begin after the opening keys"
check sprite play.png $START_X $Y Zt.Fig 14 $BLUE || fail "the player is not at the start cell"
check sprite play.png $CELL_X $Y Zt.Fig 58 $BLUE || fail "no prisoner on the only floor cell, right of the start"
score_is play.png 0 || fail "the score does not start at 0"

# Right: the digit, a key after "Correcto", Enter after the thanks, a step into the freed cell.
{
    cat ask.txt
    printf 'key %s\nwait 300\nshot verdict.png\nkey Enter\nwait 1500\nshot thanks.png\n' "$RIGHT"
    printf 'key Enter\nwait 1000\nshot freed.png\nkey Right\nwait 300\nshot walk.png\nkey Esc\n'
} >right.txt
clear_shots
run_game right.txt end.png
for shot in ask verdict thanks freed walk; do [ -e $shot.png ] || fail "right answer: no $shot.png (exit code $RC)"; done
check same probe_ask.png ask.png 0 0 319 199 || fail "the dialog is not the one of the run before with the same keys"
answer_shows verdict.png "$RIGHT" 1 "Correcto" || fail "answering $RIGHT did not show \"Correcto\""
score_is verdict.png 500 || fail "freeing the prisoner did not score 500"
thanks=$(check thanks thanks.png $BLUE) || fail "no thanks message after the right answer"
check same play.png freed.png 1 1 300 165 || fail "the dialog or the thanks window did not close cleanly"
cell_blank freed.png $CELL_X || fail "the freed prisoner's cell is not blank"
check sprite walk.png $CELL_X $Y Zt.Fig 14 $BLUE || fail "the player did not walk into the freed prisoner's cell"
score_is walk.png 500 || fail "the score did not stay at 500"

# Wrong: another digit, Enter after the verdict, a step into the lost prisoner's cell.
{
    cat ask.txt
    printf 'key %s\nwait 800\nshot verdict.png\nkey Enter\nwait 2000\nshot lost.png\n' "$WRONG"
    printf 'key Right\nwait 300\nshot walk.png\nkey Esc\n'
} >wrong.txt
clear_shots
run_game wrong.txt end.png
for shot in ask verdict lost walk; do [ -e $shot.png ] || fail "wrong answer: no $shot.png (exit code $RC)"; done
check same probe_ask.png ask.png 0 0 319 199 || fail "the dialog is not the one of the run before with the same keys"
# The 500 points are taken off before the verdict is written, which is then in the score's colour.
answer_shows verdict.png "$WRONG" 1 "Incorrecto, es la $RIGHT" ||
    fail "answering $WRONG did not show \"Incorrecto, es la $RIGHT\""
score_is verdict.png -500 || fail "losing the prisoner did not take 500 points off"
check same play.png lost.png 1 1 300 165 || fail "the dialog did not close cleanly after the wrong answer"
cell_blank lost.png $CELL_X || fail "the lost prisoner's cell is not blank"
check sprite walk.png $CELL_X $Y Zt.Fig 14 $BLUE || fail "the player did not walk into the lost prisoner's cell"
echo "prisoner answered right with $RIGHT: thanks message $thanks, 500 points; answered wrong with $WRONG: -500"

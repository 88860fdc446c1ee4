#!/usr/bin/env bash
# The wandering figure, in a labyrinth of our own: the start at the right end of row 12 of sector
# 1, whose other cells are wall (so sector 1 has no figure), and in sector 2 one column of floor,
# the seam column (Grid column 31), from row 2 down to row 12; everything else wall, so there are
# no prisoners. A step Right takes the player into sector 2 at (12, 1). The figure is placed on
# a random cell of the column, materialises there and walks down to the player, who stands
# still, and asks its question.
#
# A first run stops at the dialog and reads the right option's digit from its screenshot; the
# runs after it type the same keys up to there, so they get the same figure and the same dialog.
#   Right: "Correcto" and 300 points; the player stays at (12, 1) of sector 2, and a new figure
#   appears in the column.
#   Wrong: "Incorrecto, es la N"; the player is back on the start cell in sector 1, drawn anew.
source "$(dirname "$0")/common.bash"

column=()
for row in $(seq 2 11); do column+=("$row 31 0"); done
own_labyrinth "12 30 50" "${column[@]}"

BLUE=0,0,170  # colour 0 of the play screen
# Sprites: 14 the player facing right, 23 a wall, 40 and 41 the figure appearing, 42 the figure
# standing after a step down.
score_is() { check text "$1" 270 187 1 "$(printf '%-6s' "$2")"; }
answer_shows() { check text "$1" 116 146 3 "$2" small4 && check text "$1" 126 146 "$3" "$4" small4; }
clear_shots() { find . -maxdepth 1 -name '*.png' ! -name 'probe_*' -delete; }
# The row (2 to 11) of the column where SHOT shows sprite INDEX, or nothing.
figure_row() {
    local shot=$1 index=$2 row
    for row in $(seq 2 11); do
        if check sprite "$shot" 1 "$(cell_y "$row")" Zt.Fig "$index" $BLUE 2>/dev/null; then
            echo "$row"
            return
        fi
    done
}

{
    opening_keys
    printf 'shot play.png\n# into sector 2, then standing still\nkey Right\n'
    for i in $(seq -w 1 60); do printf 'wait 100\nshot p%s.png\n' "$i"; done
    printf 'shot ask.png\n'
} >ask.txt
run_game ask.txt end.png --tones tones.txt
[ -e ask.png ] || fail "the run did not get as far as the dialog (exit code $RC): $(cat game.err)"
check text play.png 304 0 2 "01" || fail "labyrinth 1 did not begin after the opening keys"
check sprite play.png "$(cell_x 30)" "$(cell_y 12)" Zt.Fig 14 $BLUE || fail "the player is not at the start cell"

# The figure appears on a cell of the column, then stands lower down after steps towards the
# player, before the dialog comes.
appeared= appeared_at= walked=
for i in $(seq -w 1 60); do
    if [ -z "$appeared" ]; then
        appeared=$(figure_row p$i.png 40)
        [ -n "$appeared" ] || appeared=$(figure_row p$i.png 41)
        appeared_at=$i
    elif [ -z "$walked" ]; then
        walked=$(figure_row p$i.png 42)
        if [ -n "$walked" ] && [ "$walked" -le "$appeared" ]; then walked=; fi
    fi
done
[ -n "$appeared" ] || fail "the figure was never seen appearing in the column"
[ -n "$walked" ] || fail "the figure appeared in row $appeared but was never seen walking down towards the player"
facts=$(check question ask.png CIENCIAS.pgs) || fail "meeting the figure asked no question of the base"
RIGHT=${facts#* } WRONG=$((${facts#* } % 5 + 1))
mv ask.png probe_ask.png
vanished=$(awk '$2 == 150' tones.txt | wc -l)
[ "$vanished" -ge 1 ] || fail "the figure placed long after the last step did not vanish with its tone at once"

# Right: the digit, a key after "Correcto"; the player stays, a new figure appears in the column.
{
    cat ask.txt
    printf 'key %s\nwait 300\nshot verdict.png\nkey Enter\nwait 300\nshot after.png\n' "$RIGHT"
    for i in $(seq -w 1 15); do printf 'wait 100\nshot n%s.png\n' "$i"; done
    printf 'key Esc\n'
} >right.txt
clear_shots
run_game right.txt end.png
for shot in ask verdict after; do [ -e $shot.png ] || fail "right answer: no $shot.png (exit code $RC)"; done
check same probe_ask.png ask.png 0 0 319 199 || fail "the dialog is not the one of the run before with the same keys"
answer_shows verdict.png "$RIGHT" 1 "Correcto" || fail "answering $RIGHT did not show \"Correcto\""
score_is verdict.png 300 || fail "the right answer to the figure did not score 300"
check sprite after.png 1 "$(cell_y 12)" Zt.Fig 14 $BLUE || fail "after the right answer the player is not where it met the figure"
again=
for i in $(seq -w 1 15); do
    for index in 40 41 42; do
        [ -n "$again" ] || again=$(figure_row n$i.png $index)
    done
done
[ -n "$again" ] || fail "no new figure appeared in the column after the right answer"

# Wrong: another digit, Enter after the verdict; the player is back at the start, in sector 1.
{
    cat ask.txt
    printf 'key %s\nwait 800\nshot verdict.png\nkey Enter\nwait 500\nshot home.png\nkey Esc\n' "$WRONG"
} >wrong.txt
clear_shots
run_game wrong.txt end.png
for shot in ask verdict home; do [ -e $shot.png ] || fail "wrong answer: no $shot.png (exit code $RC)"; done
check same probe_ask.png ask.png 0 0 319 199 || fail "the dialog is not the one of the run before with the same keys"
answer_shows verdict.png "$WRONG" 2 "Incorrecto, es la $RIGHT" ||
    fail "answering $WRONG did not show \"Incorrecto, es la $RIGHT\""
check sprite home.png "$(cell_x 30)" "$(cell_y 12)" Zt.Fig 14 $BLUE || fail "after the wrong answer the player is not on the start cell"
check sprite home.png 1 "$(cell_y 12)" Zt.Fig 23 $BLUE || fail "after the wrong answer sector 1 is not drawn (no wall at its left end)"
score_is home.png 0 || fail "the wrong answer to the figure changed the score"
echo "the figure appeared in row $appeared, walked down (row $walked), met the player and asked;" \
    "right ($RIGHT): 300 points and a new figure (row $again); wrong ($WRONG): back to the start in sector 1"

#!/usr/bin/env bash
# The question doors, in a labyrinth of our own: walls everywhere but a corridor in row 12 of the
# first sector, with a retry door, the start, a one-try door and the exit side by side. With no
# floor cell there is no prisoner and no wandering figure, so nothing but the doors asks.
#
# A step Right asks the one-try door's question. The answers are shuffled when it is asked, so a
# first run stops at the dialog and the right option's digit is read from its screenshot; the run
# is the same for the same keys, so the next run, with the same keys up to there, gets the same
# dialog and answers with that digit (the same screenshot there shows it is the same dialog).
#   Run A answers right: "Correcto", 300 points, the door opens and the player walks through.
#   Run B answers wrong: "Incorrecto, es la N" with the right N, the door becomes a wall that the
#   player cannot pass; then a step Left asks at the retry door, which stays a door after a
#   wrong answer and asks again at the next step.
source "$(dirname "$0")/common.bash"

own_labyrinth "12 1 8543"

# Screen places of the corridor's cells (row 12 of the play field, which starts at (1, 1)).
Y=166 RETRY_X=1 START_X=11 DOOR_X=21
BLUE=0,0,170  # colour 0 of the play screen
# Sprites: 14 the player facing right, 28 a one-try door, 33 a retry door, 23 a wall.

# The dialog's answer line and the score, in the small font and the 8 x 8 font.
answer_shows() { check text "$1" 116 146 3 "$2" small4 && check text "$1" 126 146 "$3" "$4" small4; }
score_is() { check text "$1" 270 187 1 "$(printf '%-6s' "$2")"; }
cell_blank() { [ "$(check count "$1" "$2" $Y $(($2 + 9)) $((Y + 14)) $BLUE)" = 150 ]; }

# Every run starts with no shots but the dialogs kept from the runs before.
clear_shots() { find . -maxdepth 1 -name '*.png' ! -name 'probe_*' -delete; }
# Runs SCRIPT, whose last shot SHOT is a question dialog, and sets DIGIT to its right option.
read_dialog() {
    local script=$1 shot=$2 facts
    clear_shots
    run_game "$script" end.png
    [ -e "$shot" ] || fail "no question dialog in $shot (exit code $RC): $(cat game.err)"
    facts=$(check question "$shot" CIENCIAS.pgs) || fail "$shot shows no question of the base"
    DIGIT=${facts#* }
    mv "$shot" "probe_$shot"
}
# The same keys give the same dialog, or the digit read from it means nothing.
same_dialog() {
    check same "probe_$1" "$1" 0 0 319 199 ||
        fail "the dialog in $1 is not the one of the run before with the same keys"
}

{
    opening_keys
    printf 'shot play.png\n# a step Right, into the one-try door\nkey Right\nwait 500\nshot ask1.png\n'
} >ask1.txt
read_dialog ask1.txt ask1.png
RIGHT1=$DIGIT WRONG1=$((DIGIT % 5 + 1))

# Run A: the right digit, a key after "Correcto", then a step Right through the open door.
{
    cat ask1.txt
    printf 'key %s\nwait 300\nshot verdict.png\nkey Enter\nwait 1000\nshot open.png\n' "$RIGHT1"
    printf 'key Right\nwait 300\nshot through.png\nkey Esc\n'
} >right.txt
clear_shots
run_game right.txt end.png --tones right_tones.txt
for shot in play ask1 verdict open through; do [ -e $shot.png ] || fail "run A: no $shot.png (exit code $RC)"; done
check text play.png 304 0 2 "01" || fail "labyrinth 1 did not begin after the opening keys"
check sprite play.png $START_X $Y Zt.Fig 14 $BLUE || fail "the player is not at the start cell"
check sprite play.png $DOOR_X $Y Zt.Fig 28 $BLUE || fail "no one-try door right of the start"
check sprite play.png $RETRY_X $Y Zt.Fig 33 $BLUE || fail "no retry door left of the start"
score_is play.png 0 || fail "the score does not start at 0"
same_dialog ask1.png
answer_shows verdict.png "$RIGHT1" 1 "Correcto" || fail "run A: answering $RIGHT1 did not show \"Correcto\""
score_is verdict.png 300 || fail "run A: the right answer did not score 300"
# The dialog's windows are gone and the labyrinth above row 12 is as it was; the door's cell is
# floor now, drawn as background, and the player can step into it.
check same play.png open.png 1 1 300 165 || fail "run A: the dialog did not close cleanly"
cell_blank open.png $DOOR_X || fail "run A: the opened door's cell is not blank"
check sprite through.png $DOOR_X $Y Zt.Fig 14 $BLUE || fail "run A: the player did not walk into the opened door"
cell_blank through.png $START_X || fail "run A: the start cell was not left"
score_is through.png 300 || fail "run A: the score did not stay at 300"
# The door opens with four rising sweeps of 26 tones, 500-525, 525-550, 550-575 and 575-600 Hz.
sweeps=$(awk '$2 >= 500 && $2 <= 600 { if ($2 == prev + 1) n++; prev = $2 } END { print n + 0 }' right_tones.txt)
[ "$sweeps" = 100 ] || fail "run A: the opening door's rising tones are not there ($sweeps steps of 1 Hz, not 100)"

# Run B: a wrong digit, Enter after the verdict, a step Right against the new wall, then a step
# Left into the retry door, which asks the next question.
{
    cat ask1.txt
    printf 'key %s\nwait 800\nshot verdict.png\nkey Enter\nwait 1000\nshot closed.png\n' "$WRONG1"
    printf 'key Right\nwait 300\nshot bump.png\n# a step Left, into the retry door\nkey Left\nwait 500\nshot ask2.png\n'
} >ask2.txt
read_dialog ask2.txt ask2.png
RIGHT2=$DIGIT WRONG2=$((DIGIT % 5 + 1))
{
    cat ask2.txt
    printf 'key %s\nwait 800\nshot verdict2.png\nkey Enter\nwait 1000\nshot retry.png\n' "$WRONG2"
    printf 'key Left\nwait 500\nshot ask3.png\n'
} >wrong.txt
clear_shots
run_game wrong.txt end.png --tones wrong_tones.txt
for shot in ask1 verdict closed bump ask2 verdict2 retry ask3; do
    [ -e $shot.png ] || fail "run B: no $shot.png (exit code $RC)"
done
same_dialog ask1.png
answer_shows verdict.png "$WRONG1" 2 "Incorrecto, es la $RIGHT1" ||
    fail "run B: answering $WRONG1 did not show \"Incorrecto, es la $RIGHT1\""
score_is verdict.png 0 || fail "run B: the wrong answer changed the score"
check sprite closed.png $DOOR_X $Y Zt.Fig 23 $BLUE || fail "run B: the one-try door did not become a wall"
# The door closes with five falling sweeps of 26 tones, from 200-175 down to 100-75 Hz.
sweeps=$(awk '$2 >= 75 && $2 <= 200 { if ($2 == prev - 1) n++; prev = $2 } END { print n + 0 }' wrong_tones.txt)
[ "$sweeps" = 125 ] || fail "run B: the closing door's falling tones are not there ($sweeps steps of 1 Hz, not 125)"
check same closed.png bump.png 1 1 300 180 ||
    fail "run B: a step Right against the closed door changed the play field (the player passed, or it asked)"
check sprite bump.png $START_X $Y Zt.Fig 14 $BLUE || fail "run B: the player left the start cell"
# The retry door: wrong again, and it stays a door that asks at the next step.
same_dialog ask2.png
answer_shows verdict2.png "$WRONG2" 2 "Incorrecto, es la $RIGHT2" ||
    fail "run B: answering $WRONG2 at the retry door did not show \"Incorrecto, es la $RIGHT2\""
check sprite retry.png $RETRY_X $Y Zt.Fig 33 $BLUE || fail "run B: the retry door did not stay a door"
# A blocked step turns the player without drawing it anew, so the image still faces right.
check sprite retry.png $START_X $Y Zt.Fig 14 $BLUE || fail "run B: the player is not at the start cell"
check question ask3.png CIENCIAS.pgs >/dev/null || fail "run B: the retry door did not ask again"
echo "door answered right with $RIGHT1 opened; wrong with $WRONG1 walled up (right was $RIGHT1);" \
    "the retry door answered wrong with $WRONG2 (right was $RIGHT2) asked again"

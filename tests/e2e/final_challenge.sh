#!/usr/bin/env bash
# The final challenge in the real game: fifteen labyrinths of our own, each a start with the exit
# right of it, walked one step each (the dance, the bonus, the board, the wager answered), then
# the challenge: the wizard speaks with the hero before him, the mirror's words, a riddle.
#   A wrong answer: the freezing with its hiss, the defeat, and "S" to try again, which begins a
#   new game at the title screen with 0 points in labyrinth 1; Esc and "S" there end the program
#   (after the ranking's message that 0 points stay out of the list).
#   The right answer: the riddle is read from the first run's shot (the same keys give the same
#   riddle), and a second run answers it: the victory text, the hall of fame listing the player,
#   the score entered in the ranking (a new record: the lost game entered nothing), the closing
#   screen, exit code 0.
# With KEEP_E2E set, the shots of each step stay for looking at.
source "$(dirname "$0")/common.bash"
source "$SOURCE/tests/e2e/riddle.bash"

for n in $(seq 15); do labyrinth "$n" "12 1 53"; done
build_labyrinths

# The keys up to the riddle standing in the mirror, its candles burning.
keys_to_riddle() {
    opening_keys
    for n in $(seq 1 15); do
        printf '# labyrinth %s: the step into the exit, the board, the wager, a key after its verdict\n' "$n"
        printf 'key Right\nwait 15000\nkey Esc\nwait 1000\nkey 1\nwait 1000\nkey Enter\nwait 3000\n'
    done
    printf '# the final challenge: the wizard, the mirror, the riddle\n'
    printf 'wait 25000\nshot wizard.png\nkey Enter\n'
    printf 'wait 25000\nshot mirror.png\nkey Enter\n'
    printf 'wait 25000\nshot riddle.png\n'
}

# The wrong answer, and trying again.
{
    keys_to_riddle
    printf 'type X\nkey Enter\nwait 25000\nshot prompt.png\nkey S\n'
    printf '# a new game: the title screen, the credits, labyrinth 1; then leave it (out of the list)\n'
    title_keys
    printf 'wait 1000\nkey Enter\nwait 1000\nshot again.png\nkey Esc\nwait 500\nkey S\nwait 500\nkey Enter\n'
} >lose.txt
run_game lose.txt end.png --tones tones.txt
[ "$RC" = 0 ] || fail "the run ended with exit code $RC: $(cat game.err)"

# The wizard: his lines in the window under his face, the hero standing before him.
check text wizard.png 30 75 0,0,0 "HAS DEMOSTRADO UN ALTO NIVEL DE PREPARACION " small4 ||
    fail "the wizard did not speak after the fifteenth labyrinth"
check text wizard.png 30 115 0,0,0 "  EQUIVOCAS AQUI QUEDARAS JUNTO AL RESTO.   " small4 ||
    fail "the wizard's last line"
[ "$(check count wizard.png 155 185 164 199 2)" -gt 20 ] || fail "no hero standing before the wizard"
[ "$(check count mirror.png 109 28 214 49 1)" -gt 100 ] || fail "no words in the mirror"
riddle=$(which_riddle)
[ "$riddle" -ge 1 ] || fail "no riddle of the ten in the mirror"
# The defeat and the prompt; the hiss of the freezing was heard.
check text prompt.png 72 145 0,0,0 "DESEA VOLVER A INTENTARLO (S/N)?" small4 || fail "no prompt after the wrong answer"
hiss=$(awk '$2 >= 500 && $2 <= 1999 { n++ } END { print n + 0 }' tones.txt)
[ "$hiss" -ge 1490 ] || fail "only $hiss tones of the freezing's hiss"
# A new game at labyrinth 1 with no points.
check text again.png 304 0 2 "01" || fail "trying again did not lead to labyrinth 1"
check text again.png 270 187 1 "0     " || fail "the new game does not start at 0 points"

# The right answer to the same riddle.
{
    keys_to_riddle
    printf 'type %s\nkey Enter\nwait 25000\nshot victory.png\nkey Enter\nwait 5000\nshot fame.png\nkey Enter\n' \
        "${RIDDLE_ANSWERS[$riddle]}"
    printf 'wait 500\nshot ranked.png\nkey Enter\n'
} >win.txt
mv riddle.png lost_riddle.png
run_game win.txt end.png
[ "$RC" = 0 ] || fail "the winning run ended with exit code $RC: $(cat game.err)"
[ "$(which_riddle)" = "$riddle" ] || fail "the same keys did not give the same riddle"
[ "$(check count victory.png 109 28 214 110 3)" -gt 400 ] || fail "no victory text after the right answer"
check text fame.png 109 30 2 "SALON DE LA FAMA:" small4 || fail "no hall of fame after the victory"
check text ranked.png 50 10 2 "NUEVO MAXIMO RECORD, FELICIDADES !" small4 ||
    fail "the winner's score was not entered in the ranking as a new record"
# The ranking's first entry is the winner with the score the hall of fame lists.
ranked=$("$ZDUMP" records ranking CIENCIAS.rec name score | head -1 | tr '\t' :)
hall=$("$ZDUMP" records hall CIENCIAS.SDF name scoreText | head -1 | tr '\t' :)
[ "$ranked" = "$hall" ] && [ "${ranked%%:*}" = ALUMNO ] ||
    fail "the ranking's first entry is $ranked, the hall of fame's $hall"
grep -q "ZANTIRO" game.out || fail "no closing screen after the victory: $(cat game.out)"
echo "riddle $riddle after fifteen labyrinths: a wrong answer lost and S began a new game at 0 points;" \
    "${RIDDLE_ANSWERS[$riddle]} won, with the hall of fame, $ranked first in the ranking and the closing screen"

#!/usr/bin/env bash
# The ranking of a base over several games of the real program, in labyrinths of our own: the
# start with three keys right of it (100 points each), seven of them so that AuthorsMode can
# start at the seventh. Each game leaves with Esc and S after taking some keys:
#   ANA, 200 points against the new ranking: "NUEVO MAXIMO RECORD"; the next title screen lists
#   her first. BEA, 100: in the list but not first; listed second. CARLOS, 0: out of the list,
#   and the file stays byte for byte as it was. "kx#7": labyrinth 7 as AUTORES, 300 points, first.
#   DANI closes the window after one key: the score goes in without a word, below BEA's equal 100,
#   and the program ends with exit code 0.
source "$(dirname "$0")/common.bash"

for n in $(seq 7); do labyrinth "$n" "12 1 5666" "12 90 3"; done
build_labyrinths

# One game: NAME on the title screen (the ranking shot as the name is asked), STEPS steps right,
# then Esc and S, the ranking's message shot, and Enter.
play() {
    local name=$1 steps=$2 n
    {
        printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait 200\nkey Space\nwait 3000\nkey Enter\n'
        printf 'wait 4000\nshot title.png\ntype %s\nkey Enter\nkey N\nwait 500\nkey Enter\nwait 1000\n' "$name"
        for n in $(seq "$steps"); do printf 'key Right\nwait 500\n'; done
        printf 'shot play.png\nkey Esc\nwait 200\nkey S\nwait 200\nshot message.png\nkey Enter\n'
    } >game.txt
    run_game game.txt end.png
    [ "$RC" = 0 ] || fail "$name's game ended with exit code $RC: $(cat game.err)"
    grep -q "ZANTIRO" game.out || fail "$name's game did not end on the closing screen"
}
line_is() { check text "$1" 165 $((40 + 10 * $2)) 2 "$3" || fail "line $2 of the ranking is not \"$3\""; }
new_record() { check text "$1" 51 11 2 "NUEVO MAXIMO RECORD, FELICIDADES !" small4; }
made_list() { check text "$1" 46 11 1 "CON LOS PUNTOS QUE LOGRO HASTA AQUI" small4 &&
    check text "$1" 46 43 2 "            FELICIDADES" small4; }
out_of_list() { check text "$1" 51 11 2 "LO SENTIMOS, HAS QUEDADO  FUERA DE" small4 &&
    check text "$1" 51 21 2 'LOS  DIEZ  MEJORES DEL  "ZANTIRO"' small4; }

play ANA 2
line_is title.png 1 " 1. ........ 0"
check text play.png 270 187 1 "200" || fail "two keys did not give 200 points"
new_record message.png || fail "200 points against the new ranking are not a new record"
[ "$(stat -c %s CIENCIAS.rec)" = 130 ] || fail "the ranking is not ten entries of 13 bytes"

play BEA 1
line_is title.png 1 " 1. ANA      200"
line_is title.png 2 " 2. ........ 0"
made_list message.png || fail "100 points below ANA's 200 did not make the list as not first"

cp CIENCIAS.rec before.rec
play CARLOS 0
line_is title.png 1 " 1. ANA      200"
line_is title.png 2 " 2. BEA      100"
line_is title.png 3 " 3. ........ 0"
out_of_list message.png || fail "0 points did not give the out-of-the-list message"
cmp -s before.rec CIENCIAS.rec || fail "a game out of the list changed the ranking file"

play 'kx#7' 3
check text play.png 304 0 2 "07" || fail "kx#7 did not start at labyrinth 7"
new_record message.png || fail "AUTORES' 300 points are not a new record"

# DANI: one key, and the window closed in the labyrinth.
{
    printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait 200\nkey Space\nwait 3000\nkey Enter\n'
    printf 'wait 4000\nshot title.png\ntype DANI\nkey Enter\nkey N\nwait 500\nkey Enter\nwait 1000\n'
    printf 'key Right\nwait 500\nclose\n'
} >close.txt
run_game close.txt end.png
[ "$RC" = 0 ] || fail "closing the window ended with exit code $RC: $(cat game.err)"
[ ! -s game.out ] || fail "closing the window showed the closing screen"
line_is title.png 1 " 1. AUTORES  300"
line_is title.png 2 " 2. ANA      200"
line_is title.png 3 " 3. BEA      100"

printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait 200\nkey Space\nwait 3000\nkey Enter\nwait 4000\nshot title.png\n' >last.txt
run_game last.txt end.png
line_is title.png 3 " 3. BEA      100"
line_is title.png 4 " 4. DANI     100"
line_is title.png 5 " 5. ........ 0"
echo "ANA 200 a new record, BEA 100 in the list, CARLOS 0 out of it (file unchanged), AUTORES 300 from labyrinth 7," \
    "DANI 100 entered by closing the window"

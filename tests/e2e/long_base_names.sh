#!/usr/bin/env bash
# Bases a teacher dropped into the folder under names longer than 8.3, on the real binary: the
# first title screen tells, once, of those that cannot be listed and why (two cut to the same
# eight letters, one with a full stop in its name); the picker lists "Matematicas.pgs" as Matemati
# and "ESPAÑA.pgs" as ESPAÑA. Matemati is played: its credits come from Matematicas.AUT and its
# ranking is made as Matemati.rec. A restart gives the title screen without the note, and ESPAÑA
# is played: its ranking is ESPAÑA.rec on the disk, in UTF-8. The bases' files stay as they were.
source "$(dirname "$0")/common.bash"

# One labyrinth: the start with three keys right of it.
own_labyrinth "12 1 5666" "12 90 3"
for name in Matematicas "Geografia fisica" "Geografia humana" Mates.v2 ESPAÑA; do cp CIENCIAS.pgs "$name.pgs"; done
cp CIENCIAS.AUT Matematicas.AUT
rm CIENCIAS.AUT  # so that a credits window can only come from Matematicas.AUT
md5sum ./*.pgs Matematicas.AUT >bases.md5

BLUE=0,0,170
row_y() { echo $((58 + 13 * ($1 - 1))); }  # row n of the picker's list
# The base highlighted, played as ANA (shots NAME-ranking.png and NAME-credits.png): two keys.
play_base() {
    printf 'key Enter\nwait 4000\nshot %s-ranking.png\ntype ANA\nkey Enter\nkey N\nwait 500\n' "$1"
    printf 'shot %s-credits.png\nkey Enter\nwait 1000\nkey Right\nwait 500\nkey Right\nwait 500\n' "$1"
}
{
    printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait 200\nkey Space\nwait 3000\nshot note.png\nkey x\nwait 300\n'
    printf 'shot picker.png\nkey Down\nkey Down\n'
    play_base matemati
    printf '# a new game: the title screen again\nkey I\nwait 200\nkey S\nwait 500\n'
    printf 'key Space\nwait 3000\nshot picker-again.png\nkey Down\n'
    play_base espana
    printf 'key Esc\nwait 200\nkey S\nwait 200\nkey Enter\n'
} >long.txt
run_game long.txt end.png
[ "$RC" = 0 ] || fail "the game did not end with exit code 0 ($RC): $(cat game.err)"

# The note: its heading, a line for each base left out with why in a word, a line for each why.
note_y=60
check text note.png 15 $((note_y + 7)) "$BLUE" "Bases que no salen en la lista:" || fail "no note of the bases left out"
line=0
for left in "Geografia fisica.pgs:repetido" "Geografia humana.pgs:repetido" "Mates.v2.pgs:no válido"; do
    line=$((line + 1))
    y=$((note_y + 7 + 10 * line))
    check text note.png 31 $y "$BLUE" "${left%%:*}" || fail "the note does not name ${left%%:*}"
    check text note.png 231 $y "$BLUE" "${left#*:}" || fail "the note does not say why ${left%%:*} is left out"
done
check text note.png 15 $((note_y + 7 + 50)) "$BLUE" "repetido: mismas 8 primeras letras" || fail "the note does not say what repetido is"
check text note.png 15 $((note_y + 7 + 60)) "$BLUE" "no válido: un punto o un signo raro" || fail "the note does not say what no válido is"
check text picker.png 58 83 1 "Equipo" || fail "the credits under the note were not given back"
for shot in picker picker-again; do
    check text $shot.png 199 "$(row_y 1)" "$BLUE" "CIENCIAS" || fail "$shot.png: CIENCIAS is not first"
    check text $shot.png 199 "$(row_y 2)" 1 "ESPAÑA" || fail "$shot.png: ESPAÑA.pgs is not listed as ESPAÑA"
    check text $shot.png 199 "$(row_y 3)" 1 "Matemati" || fail "$shot.png: Matematicas.pgs is not listed as Matemati"
done
[ "$(check count picker.png 199 "$(row_y 4)" 280 $(($(row_y 4) + 7)) 1)" = 0 ] || fail "a fourth base is listed"
check text picker-again.png 58 83 1 "Equipo" || fail "the second title screen shows the note again"
echo "the note of the three bases left out, once; the long names listed by their first eight letters"

check text matemati-ranking.png 165 50 2 " 1. ........ 0" || fail "Matemati's new ranking is not shown"
check text matemati-credits.png 50 55 "$BLUE" "CREDITOS DE LA BASE ACTIVA" || fail "Matemati's credits are not read from Matematicas.AUT"
[ "$(wc -c <Matemati.rec)" = 130 ] || fail "Matemati's ranking is not Matemati.rec: $(ls)"
[ "$(wc -c <ESPAÑA.rec)" = 130 ] || fail "ESPAÑA's ranking is not ESPAÑA.rec in UTF-8: $(ls)"
md5sum -c --quiet bases.md5 || fail "a base's file changed"
echo "Matemati played from Matematicas.pgs with its credits, ESPAÑA from ESPAÑA.pgs; their rankings made under those names"

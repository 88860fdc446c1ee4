#!/usr/bin/env bash
# The title screen in the real game, stage by stage: the frame and heading with the sprites being
# built, the credits and the picker of the bases in the folder, the blinking "Ranking" header, the
# ten placeholder lines of a base's new ranking, the name, "Instrucciones (S/N)" answered with S
# (the help) and the credits window after Esc. Then what a teacher sees: a base dropped into the
# folder is in the picker at the next game; eleven bases give the arrow and the list scrolls; a
# base that cannot be opened says "ERROR DE LECTURA" and the choice begins again, where Esc ends
# the program without the closing screen.
# With KEEP_E2E set, the shots of each stage stay for looking at.
source "$(dirname "$0")/common.bash"

BLUE=0,0,170  # colour 0 on the title screen
# The picker: row n of the list at (199, 58 + 13 (n - 1)), the field at (199, 40), the arrow's
# stem in column 283 from y 180 to 185.
row_y() { echo $((58 + 13 * ($1 - 1))); }
# The bases in the folder in the picker's order (by name, whatever the case), and the Nth of them.
bases_listed() { printf '%s\n' *.pgs | sed 's/\.pgs$//' | LC_ALL=C sort -f; }
base_at() { bases_listed | sed -n "$1p"; }
row_of() { bases_listed | grep -nx "$1" | cut -d: -f1; }
arrow_pixels() { check count "$1" 283 180 283 185 2; }
pictures='wait 500\nkey Enter\nwait 500\nkey Enter\n'

# The whole screen with the bases the game comes with.
{
    printf "$pictures"
    printf 'wait 1500\nshot sprites.png\nkey Space\nwait 3000\nshot picker.png\nkey Enter\n'
    printf 'wait 1300\nshot blink.png\nwait 2500\nshot ranking.png\ntype ana\nkey Enter\nwait 100\nshot instructions.png\n'
    printf 'key x\nkey S\nwait 300\nshot help.png\nkey Esc\nwait 300\nshot credits.png\n'
} >stages.txt
run_game stages.txt end.png
[ "$RC" = 3 ] || fail "the run ended with exit code $RC, not waiting at the credits: $(cat game.err)"
for shot in sprites picker blink ranking instructions help credits; do
    [ -e $shot.png ] || fail "no $shot.png: $(cat game.err)"
done

check text sprites.png 45 0 2 "ZANTIRO: LABERINTO DEL SABER" || fail "no heading while the sprites are built"
check sprite sprites.png 20 21 Zt.Fig 14 $BLUE || fail "the player's sprites are not being built in the strip"
[ "$(check count sprites.png 51 11 318 198 $BLUE)" = $((268 * 188)) ] || fail "credits before the sprites are built"

check text picker.png 58 23 1 "Programa," || fail "the first credit line is not typed"
check text picker.png 58 183 1 "cada base" || fail "the last credit line is not typed"
check text picker.png 219 18 $BLUE "Bases" || fail "no \"Bases\" label"
check text picker.png 199 40 1 "CIENCIAS" || fail "the picker's field does not show the first base"
check text picker.png 199 "$(row_y 1)" $BLUE "CIENCIAS" || fail "the first base is not highlighted"
shipped=$(bases_listed | wc -l)
for name in GEOGRAFI HISTORIA MATEMATI; do
    row=$(row_of $name) || fail "no $name.pgs among the game files"
    check text picker.png 199 "$(row_y "$row")" 1 "$name" || fail "no $name in the picker"
done
[ "$(arrow_pixels picker.png)" = 0 ] || fail "an arrow under $shipped bases"

[ "$(check count blink.png 170 16 308 29 1)" -gt 1000 ] || fail "no Ranking header over the label"
check text blink.png 217 19 2 "Ranking" 2>/dev/null && fail "no letter of \"Ranking\" is dark while it blinks"
for i in $(seq 1 10); do
    line=$(printf '%2d. ........ 0' "$i")
    check text ranking.png 165 $((40 + 10 * i)) 2 "$line" || fail "the new ranking's line $i is not \"$line\""
done
check text ranking.png 217 19 2 "Ranking" || fail "the header does not end in colour 2"
check text ranking.png 165 160 1 "Su Nombre:" || fail "no \"Su Nombre: \""
check text instructions.png 245 160 3 "ANA" || fail "the name typed in small letters is not ANA"
check text instructions.png 180 180 3 "Instrucciones (S/N)" small4 || fail "no \"Instrucciones (S/N)\""
check text help.png 146 1 3 "AYUDA" small4 || fail "S did not open the help"
check text credits.png 50 55 $BLUE "CREDITOS DE LA BASE ACTIVA" || fail "no credits window after the help"
check text credits.png 45 0 2 "ZANTIRO: LABERINTO DEL SABER" 2>/dev/null && fail "the title screen was not cleared"
[ -e CIENCIAS.rec ] || fail "no ranking file made for CIENCIAS"

# A base dropped into the folder: the next game lists it.
cp CIENCIAS.pgs NUEVA.pgs
printf "${pictures}wait 200\nkey Space\nwait 3000\nshot dropped.png\nkey Esc\n" >dropped.txt
run_game dropped.txt end.png
[ "$RC" = 0 ] || fail "Esc in the picker ended with $RC"
[ ! -s game.out ] || fail "Esc in the picker showed the closing screen: $(cat game.out)"
check text dropped.png 199 "$(row_y "$(row_of NUEVA)")" 1 "NUEVA" || fail "the new base is not in the picker"

# Eleven bases: ten rows and the arrow; ten steps down scroll the eleventh into the last row.
for n in $(seq $((11 - shipped - 1))); do cp CIENCIAS.pgs "BASE$n.pgs"; done
{
    printf "${pictures}wait 200\nkey Space\nwait 3000\nshot eleven.png\n"
    for n in $(seq 10); do printf 'key Down\n'; done
    printf 'wait 100\nshot scrolled.png\nkey Esc\n'
} >eleven.txt
run_game eleven.txt end.png
check text eleven.png 199 "$(row_y 1)" $BLUE "BASE1" || fail "the first of eleven is not highlighted"
check text eleven.png 199 "$(row_y 10)" 1 "$(base_at 10)" || fail "the tenth of eleven is not in the last row"
[ "$(arrow_pixels eleven.png)" = 6 ] || fail "no arrow under ten of eleven bases"
check text scrolled.png 199 "$(row_y 1)" 1 "BASE2" || fail "the list did not scroll by one"
check text scrolled.png 199 "$(row_y 10)" $BLUE "$(base_at 11)" || fail "the eleventh base is not highlighted in the last row"
check text scrolled.png 199 40 1 "$(base_at 11)" || fail "the field does not follow the highlight"
[ "$(arrow_pixels scrolled.png)" = 0 ] || fail "the arrow stayed with the last base in sight"

# A base that cannot be opened (no whole question in it), typed over the field: the message,
# a key, and the choice again.
: >ROTA.pgs
{
    printf "${pictures}wait 200\nkey Space\nwait 3000\n"
    for n in $(seq 8); do printf 'key Backspace\n'; done
    printf 'type rota\nkey Enter\nwait 100\nshot error.png\nkey Space\nwait 100\nshot again.png\nkey Esc\n'
} >error.txt
run_game error.txt end.png
[ "$RC" = 0 ] || fail "Esc in the picker after the error ended with $RC"
[ ! -s game.out ] || fail "Esc in the picker showed the closing screen"
check text error.png 175 19 $BLUE "ERROR DE LECTURA" || fail "no \"ERROR DE LECTURA\" for a base that cannot be opened"
check text again.png 219 18 $BLUE "Bases" || fail "the \"Bases\" label did not come back after the error"
check text again.png 199 40 1 "BASE1" || fail "the picker did not open again from the first base"
echo "the title screen's stages, a base dropped in, eleven bases with the arrow and the scroll, ERROR DE LECTURA"

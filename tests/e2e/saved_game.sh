#!/usr/bin/env bash
# A game saved in labyrinth 3 and restored in a new game, on the real binary. Three labyrinths
# of one row each: in the first two the exit is next to the start; in the third the player takes
# a key and a shot and saves under PARTIDA with the password CLAVE. The program ends with "El
# juego fue grabado" and the closing screen, leaving PARTIDA.CCL of exactly 3,265 bytes and no
# ranking. A new game restores it with the password: labyrinth 3 on screen with the counters and
# the score as saved, the file gone; a second restore of the name gets the I/O message; and a save
# made at once gives back the same record. Then, in one more game: a wrong password keeps the
# file, a name that reaches out of the game's folder is refused for a restore and for a save, and
# a save cut short is refused and kept. Last: a name with ñ is a UTF-8 file name and is found
# again; saves holding a time or a score no game can have are refused and kept; and a game ended
# at the password, by closing the window or by running out of keys, leaves no file behind.
source "$(dirname "$0")/common.bash"

# The game plays in a folder of its own inside the run's, so that a name with ".." would land
# beside it, where the run can look.
mkdir play
find . -maxdepth 1 -type f -exec mv {} play/ \;
cd play
labyrinth 1 "12 1 53"
labyrinth 2 "12 1 53"
labyrinth 3 "12 1 5623"
build_labyrinths

# The exit of a labyrinth right of the start, its dance and bonus, the board, the wager and the
# next labyrinth's play screen.
through_exit() {
    printf 'key Right\nwait 15000\nkey Esc\nwait 1000\nkey 1\nwait 1000\nkey Enter\nwait 3000\n'
}
# A dialog's question answered S, the file name typed and Enter; a shot of the name window first.
dialog() {
    local key=$1 name=$2 shot=$3
    printf 'key %s\nwait 200\nshot %s-question.png\nkey S\nwait 200\ntype %s\nwait 200\nshot %s-name.png\nkey Enter\nwait 200\n' \
        "$key" "$shot" "$name" "$shot"
}
# A password typed and Enter, with a shot before the Enter.
password() {
    printf 'type %s\nwait 200\nshot %s.png\nkey Enter\nwait 500\n' "$1" "$2"
}
# The record's fields as the game stores them, the grid with the wandering figure taken out.
record() {
    local level keys shots score time grid
    IFS=$'\t' read -r level keys shots score time grid < <("$ZDUMP" records saved "$1" level keys shots score timeUsed grid)
    echo "$(stat -c %s "$1") $level $keys $shots $score $time ${grid//$(cell_code Figure)/$(cell_code Floor)}"
}
# The play field's dialogs stand one pixel in from the screen's corner; colour 0 shows in the
# play screen's blue.
BLUE=0,0,170

# 1. Labyrinths 1 and 2 passed, a key and a shot taken in labyrinth 3, then G.
{
    opening_keys
    through_exit
    through_exit
    printf 'shot lab3.png\nkey Right\nwait 600\nkey Right\nwait 600\nshot taken.png\n'
    dialog G partida save
    password clave save-password
} >save.txt
run_game save.txt saved.png
[ "$RC" = 0 ] || fail "the save did not end the program with exit code 0 (exit code $RC): $(cat game.err)"
check text lab3.png 304 0 2 "03" || fail "labyrinth 3 did not begin after the first two"
check text save-question.png 36 39 3 "Desea grabar el juego (S/N)" || fail "the save's question"
check text save-name.png 31 39 "$BLUE" "Fichero:" || fail "the save's file name window"
check text save-name.png 96 39 "$BLUE" "PARTIDA" || fail "the file name is not typed in capitals"
check text save-password.png 106 69 "$BLUE" "CLAVE" || fail "the save's password window"
check text saved.png 51 99 2 "El juego fue grabado" || fail "the last screen does not say the game was saved"
grep -q ZANTIRO game.out || fail "no closing screen after the save: $(cat game.out)"
[ -e PARTIDA.CCL ] || fail "no PARTIDA.CCL after the save: $(ls)"
read -r size level keys shots score time grid < <(record PARTIDA.CCL)
[ "$size" = 3265 ] || fail "PARTIDA.CCL holds $size bytes, not 3,265"
[ "$level" = 3 ] && [ "$keys" = 1 ] && [ "$shots" = 1 ] ||
    fail "the save holds labyrinth $level with $keys keys and $shots shots, not 3, 1 and 1"
[ "$score" -ge 100 ] || fail "the save holds a score of $score, less than the key's 100 points"
ls ./*.rec ./*.REC >/dev/null 2>&1 && fail "the save wrote the ranking"
cp PARTIDA.CCL kept.ccl
echo "saved in labyrinth 3: 3,265 bytes, 1 key, 1 shot, score $score, time used $time"

# 2. A new game restores it, a second restore finds nothing, and a save at once gives the same.
{
    opening_keys
    dialog R partida restore
    password clave restore-password
    printf 'shot restored.png\n'
    dialog R partida again
    printf 'shot again-message.png\nkey x\nwait 200\n'
    dialog G otra resave
    password clave resave-password
} >restore.txt
run_game restore.txt resaved.png
[ "$RC" = 0 ] || fail "the save after the restore did not end the program (exit code $RC): $(cat game.err)"
check text restore-question.png 31 39 3 "Desea restaurar un juego (S/N)" || fail "the restore's question"
check text restored.png 304 0 2 "03" || fail "the restored game does not show labyrinth 3"
check text restored.png 220 187 3 "1" || fail "the restored game does not show its key"
check text restored.png 249 187 3 "1" || fail "the restored game does not show its shot"
check text restored.png 270 187 1 "$score" || fail "the restored game does not show the score $score"
[ ! -e PARTIDA.CCL ] || fail "PARTIDA.CCL is still there after the restore"
message_x=$(((319 - 32 * 8) / 2 + 1))
check text again-message.png $((message_x + 5)) 96 "$BLUE" "Error de Lectura/Escritura (I/O)" ||
    fail "a second restore of PARTIDA does not get the I/O message"
[ "$(record OTRA.CCL)" = "$(record kept.ccl)" ] ||
    fail "the game saved right after the restore differs from the one restored"
echo "restored with the password: labyrinth 3, the counters and score $score, the file gone; a second restore refused"

# 3. A wrong password, a name out of the folder for a restore and for a save, a save cut short.
cp kept.ccl PARTIDA.CCL
cp kept.ccl ../FUERA.CCL
head -c 3000 kept.ccl >CORTA.CCL
{
    opening_keys
    dialog R partida denied
    password otra denied-password
    printf 'shot denied.png\nkey x\nwait 200\n'
    dialog R ../fuera out-restore
    printf 'shot out-restore-message.png\nkey x\nwait 200\n'
    dialog G ../escape out-save
    printf 'shot out-save-message.png\nkey x\nwait 200\n'
    dialog R corta short
    printf 'shot short-message.png\nkey x\nwait 200\n'
    printf 'shot after.png\nkey Esc\nwait 200\nkey S\nwait 200\nkey Enter\n'
} >refused.txt
run_game refused.txt refused.png
[ "$RC" = 0 ] || fail "the run of the refusals did not end by Esc (exit code $RC): $(cat game.err)"
check text denied.png 51 99 "$BLUE" "Acceso denegado..." || fail "a wrong password is not denied"
cmp -s PARTIDA.CCL kept.ccl || fail "a wrong password did not keep the file as it was"
for shot in out-restore-message out-save-message short-message; do
    check text "$shot.png" $((message_x + 5)) 96 "$BLUE" "Error de Lectura/Escritura (I/O)" ||
        fail "no I/O message in $shot.png"
done
check text after.png 304 0 2 "01" || fail "the refused dialogs did not give labyrinth 1 back"
cmp -s ../FUERA.CCL kept.ccl || fail "the save beside the game's folder changed"
ls ../ESCAPE* ../escape* >/dev/null 2>&1 && fail "a save named ../ESCAPE was written beside the game's folder"
[ "$(wc -c <CORTA.CCL)" = 3000 ] || fail "the save cut short did not stay as it was"
echo "a wrong password, ../ names and a save cut short refused; every file as it was"

# 4. A name with ñ, saved in labyrinth 3 and restored in a new game.
{
    opening_keys
    through_exit
    through_exit
    dialog G muñeca enye
    password clave enye-password
} >enye.txt
run_game enye.txt enye-saved.png
[ "$RC" = 0 ] || fail "the save under MUñECA did not end the program (exit code $RC): $(cat game.err)"
check text enye-name.png 96 39 "$BLUE" "MUñECA" || fail "the name field does not show MUñECA (ñ stays as typed)"
python3 -B - <<'EOF' || fail "the save under MUñECA is not the UTF-8 file MUñECA.CCL: $(ls)"
import os, sys
names = [n for n in os.listdir(b".") if n.upper().startswith(b"MU") and n.upper().endswith(b".CCL")]
sys.exit(0 if names == ["MUñECA.CCL".encode()] and os.path.getsize(names[0]) == 3265 else 1)
EOF
{
    opening_keys
    dialog R muñeca enye-restore
    password clave enye-restore-password
    printf 'shot enye-restored.png\nkey Esc\nwait 200\nkey S\nwait 200\nkey Enter\n'
} >enye-restore.txt
run_game enye-restore.txt enye-end.png
check text enye-restored.png 304 0 2 "03" || fail "the save under MUñECA did not restore labyrinth 3"
[ ! -e MUñECA.CCL ] || fail "MUñECA.CCL is still there after the restore"
echo "a name with ñ: saved as the UTF-8 file MUñECA.CCL and restored from it"

# 5. Saves with 200 units of time used and with a score of 2,000,000,000: refused, and kept.
cp kept.ccl TIEMPO.CCL
"$ZDUMP" set saved TIEMPO.CCL 0 timeUsed 200
cp kept.ccl PUNTOS.CCL
"$ZDUMP" set saved PUNTOS.CCL 0 score 2000000000
cp TIEMPO.CCL tiempo.kept
cp PUNTOS.CCL puntos.kept
{
    opening_keys
    dialog R tiempo time
    printf 'shot time-message.png\nkey x\nwait 200\n'
    dialog R puntos score
    printf 'shot score-message.png\nkey x\nwait 200\n'
    printf 'shot values-after.png\nkey Esc\nwait 200\nkey S\nwait 200\nkey Enter\n'
} >values.txt
run_game values.txt values.png
[ "$RC" = 0 ] || fail "the run of the refused values did not end by Esc (exit code $RC): $(cat game.err)"
for shot in time-message score-message; do
    check text "$shot.png" $((message_x + 5)) 96 "$BLUE" "Error de Lectura/Escritura (I/O)" ||
        fail "no I/O message in $shot.png"
done
check text values-after.png 304 0 2 "01" || fail "a refused save changed the labyrinth in play"
cmp -s TIEMPO.CCL tiempo.kept || fail "the save with 200 units of time used did not stay as it was"
cmp -s PUNTOS.CCL puntos.kept || fail "the save with 2,000,000,000 points did not stay as it was"
echo "saves with 200 units of time used and 2,000,000,000 points refused with the I/O message and kept"

# 6. A game ended at the password: the window closed, and a script with no more keys. Nothing
# is left in the folder but what the runs themselves write (their scripts, shots and output).
ls | grep -v -e '^prompt-' -e '^game\.' >before-prompt.txt
for end in close none; do
    {
        opening_keys
        dialog G abandono "prompt-$end"
        printf 'type cla\nwait 200\nshot prompt-%s.png\n' "$end"
        if [ "$end" = close ]; then printf 'close\n'; fi
    } >"prompt-$end.txt"
    run_game "prompt-$end.txt" "prompt-$end-end.png"
    check text "prompt-$end.png" 51 69 "$BLUE" "Clave:" || fail "the run ($end) did not reach the password"
    left=$(ls | grep -v -e '^prompt-' -e '^game\.' | diff before-prompt.txt - || true)
    [ -z "$left" ] || fail "a game ended at the password ($end) left files: $left"
done
echo "a game ended at the password, by closing the window or out of keys, left no file"

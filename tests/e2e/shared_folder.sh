#!/usr/bin/env bash
# A class's shared folder (--dir), where anybody can put a file, with links planted under the
# names of the game's files that lead to another user's files outside it, on the real binary:
#   the base's ranking a link to another folder's ranking: the title screen says it cannot read
#   the ranking (rather than show the other list), the game's end writes nothing through it;
#   a saved game's name a link to another user's save: its restore is refused with the I/O
#   message, a save of the name goes into the folder in place of the link; a save under a link to
#   where a file would be made makes it in the folder alone;
#   beside a planted hall of fame and saves, a base's first ranking entry is made in the folder.
# Every file outside stays byte for byte as it was, and nothing is made there. Where strace runs,
# the save's file is on the disk before its rename, and the folder after it.
source "$(dirname "$0")/common.bash"

rm -f ./*.pgs ./*.AUT ./*.PGS ./*.aut
mkdir -p clase fuera otra
# One labyrinth: the start with three keys right of it, the exit at the row's end.
labyrinth 1 "12 1 5666" "12 90 3"
for folder in clase otra; do
    cp ZT.IMG ZT.HLP "$folder"/
    build_labyrinths "$folder"
done

BLUE=0,0,170  # colour 0, on the title screen and in play
# The title screen up to the ranking: the opening pictures, no pauses, the first base, and the
# blinking header; then, after `first`, NAME and no instructions, and the credits window closed.
title() {
    local name=$1 first=$2
    printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait 200\nkey Space\nwait 3000\nkey Enter\nwait 6000\n'
    printf '%b' "$first"
    printf 'type %s\nkey Enter\nkey N\nwait 500\nkey Enter\nwait 1000\n' "$name"
}
# A save under NAME with the password PASSWORD (default CLAVE), which ends the program.
save() {
    printf 'key G\nwait 200\nkey S\nwait 200\ntype %s\nkey Enter\nwait 200\ntype %s\nkey Enter\nwait 500\n' "$1" "${2:-clave}"
}
ended_by_save() {
    [ "$RC" = 0 ] || fail "$1: the save did not end the program (exit code $RC): $(cat game.err)"
    check text "$2" 51 99 2 "El juego fue grabado" || fail "$1: the last screen does not say the game was saved"
}
outside_as_it_was() {
    local f
    for f in ranking.rec partida.CCL salon.SDF; do
        cmp -s "fuera/$f" "kept/$f" || fail "$1: fuera/$f outside the folder changed"
    done
    [ "$(ls fuera | wc -l)" = 3 ] || fail "$1: a file was made outside the folder: $(ls fuera)"
}

# Another class's files, made by play in otra/: a ranking with AJENO's 200 points and a save.
{ title AJENO ''; printf 'key Right\nwait 500\nkey Right\nwait 500\nkey Esc\nwait 200\nkey S\nwait 200\nkey Enter\n'; } >other-ranking.txt
run_game other-ranking.txt other.png --dir otra
[ "$RC" = 0 ] && [ -s otra/CIENCIAS.rec ] || fail "the other class's ranking was not made (exit code $RC): $(cat game.err)"
{ title AJENA ''; save ajena secreta; } >other-save.txt
run_game other-save.txt other.png --dir otra
[ "$RC" = 0 ] && [ -s otra/AJENA.CCL ] || fail "the other class's save was not made (exit code $RC): $(cat game.err)"
mv otra/CIENCIAS.rec fuera/ranking.rec
mv otra/AJENA.CCL fuera/partida.CCL
echo "another user's hall of fame" >fuera/salon.SDF
mkdir kept
cp fuera/* kept/

ln -s ../fuera/ranking.rec clase/CIENCIAS.rec
ln -s ../fuera/salon.SDF clase/ciencias.sdf
ln -s ../fuera/partida.CCL clase/PARTIDA.CCL
ln -s ../fuera/nueva.CCL clase/NUEVA.CCL

# 1. The ranking through the link: refused on the title screen, nothing written at the end.
{
    title ANA 'shot refused.png\nkey x\n'
    printf 'key Right\nwait 500\nkey Right\nwait 500\nkey Esc\nwait 200\nkey S\nwait 200\nkey Enter\n'
} >ranking.txt
run_game ranking.txt ranking-end.png --dir clase
[ "$RC" = 0 ] || fail "the game with the planted ranking did not end with exit code 0 ($RC): $(cat game.err)"
check text refused.png 64 105 "$BLUE" "IMPOSIBLE LEER EL RANKING" ||
    fail "the title screen does not say that the planted ranking cannot be read"
[ "$(readlink clase/CIENCIAS.rec)" = ../fuera/ranking.rec ] || fail "the planted ranking link was replaced or taken away"
outside_as_it_was "the ranking through a link"
echo "a ranking planted as a link: not read, not written; the other folder's ranking as it was"

# 2. The save through the link: its restore refused with the I/O message, then a save of the
#    name made in the folder, in the link's place.
{
    title ANA 'key x\n'
    printf 'key R\nwait 200\nkey S\nwait 200\ntype partida\nkey Enter\nwait 200\nshot restore-refused.png\nkey x\nwait 200\n'
    save partida
} >partida.txt
run_game partida.txt partida-end.png --dir clase
ended_by_save "the save over a planted link" partida-end.png
message_x=$(((319 - 32 * 8) / 2 + 1))
check text restore-refused.png $((message_x + 5)) 96 "$BLUE" "Error de Lectura/Escritura (I/O)" ||
    fail "the restore through the planted link does not get the I/O message"
[ -f clase/PARTIDA.CCL ] && [ ! -L clase/PARTIDA.CCL ] || fail "the save did not replace the planted link by a file"
[ "$(wc -c <clase/PARTIDA.CCL)" = 3265 ] || fail "the save in the folder is not one record of 3,265 bytes"
cmp -s clase/PARTIDA.CCL kept/partida.CCL && fail "the save in the folder is the other user's"
outside_as_it_was "the save over a link"
echo "a save planted as a link: its restore refused, a new save in its place; the other user's save as it was"

# 3. A save under a link to where a file would be made, under strace where it runs: the file is
#    made in the folder, and synced before its rename, the folder after it.
trace=()
if command -v strace >/dev/null && strace -o /dev/null true 2>/dev/null; then
    # The leak checker of a sanitizer build cannot run under a tracer.
    trace=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
           strace -f -o trace.txt -e trace=openat,open,fsync,fdatasync,rename,renameat,renameat2)
fi
{ title ANA 'key x\n'; save nueva; } >nueva.txt
set +e
"${trace[@]}" "$GAME" --headless --script nueva.txt --screenshot nueva-end.png --dir clase >game.out 2>game.err \
    {CHECK_TO}>&- {CHECK_FROM}<&-
RC=$?
set -e
ended_by_save "the save under a dangling link" nueva-end.png
[ -f clase/NUEVA.CCL ] && [ ! -L clase/NUEVA.CCL ] || fail "the save under a dangling link did not make a file in the folder"
outside_as_it_was "the save under a dangling link"
if [ ${#trace[@]} -gt 0 ]; then
    python3 -B - trace.txt <<'EOF' || fail "the save's file or folder was not synced around its rename (strace in trace.txt)"
import re, sys
lines = [re.sub(r"^\d+\s+", "", l) for l in open(sys.argv[1])]
def path_of(l):
    m = re.search(r'"([^"]*)"', l)
    return m and m.group(1)
renames = [i for i, l in enumerate(lines) if re.match(r"rename", l) and re.search(r'"clase/NUEVA\.CCL"', l) and l.rstrip().endswith("= 0")]
if not renames:
    sys.exit("no rename onto clase/NUEVA.CCL")
at = renames[-1]
source = path_of(lines[at])
opens = [(i, int(m.group(1))) for i, l in enumerate(lines[:at]) if path_of(l) == source and (m := re.search(r"= (\d+)$", l.rstrip()))]
if not opens:
    sys.exit("no open of " + source)
opened, fd = opens[-1]
if not any(re.match(r"f(data)?sync\(%d\)\s*= 0" % fd, l) for l in lines[opened:at]):
    sys.exit(source + " was not synced before its rename")
folder = [(i, int(m.group(1))) for i, l in enumerate(lines[at:], at) if path_of(l) == "clase" and "O_DIRECTORY" in l and (m := re.search(r"= (\d+)$", l.rstrip()))]
if not folder or not any(re.match(r"f(data)?sync\(%d\)\s*= 0" % folder[0][1], l) for l in lines[folder[0][0]:]):
    sys.exit("the folder was not synced after the rename")
EOF
    echo "the save's file synced before its rename, the folder after it"
else
    echo "no strace here: the syncing around the rename is not looked at"
fi
echo "a save under a link to nowhere: made in the folder, nothing made outside"

# 4. The base's first ranking entry, beside the planted hall of fame and the saves.
rm clase/CIENCIAS.rec
{
    title ANA 'shot title.png\n'
    printf 'key Right\nwait 500\nkey Right\nwait 500\nkey Esc\nwait 200\nkey S\nwait 200\nshot message.png\nkey Enter\n'
} >entry.txt
run_game entry.txt entry-end.png --dir clase
[ "$RC" = 0 ] || fail "the ranking entry's game did not end with exit code 0 ($RC): $(cat game.err)"
check text title.png 165 50 2 " 1. ........ 0" || fail "the base's new ranking is not shown"
check text message.png 51 11 2 "NUEVO MAXIMO RECORD, FELICIDADES !" small4 || fail "200 points are not a new record"
[ -f clase/CIENCIAS.rec ] && [ ! -L clase/CIENCIAS.rec ] && [ "$(wc -c <clase/CIENCIAS.rec)" = 130 ] ||
    fail "the ranking was not made in the folder as ten entries"
[ -L clase/ciencias.sdf ] || fail "the planted hall of fame was taken away"
outside_as_it_was "the ranking entry"
echo "the first ranking entry made in the folder; every file outside as it was"

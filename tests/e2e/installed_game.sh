#!/usr/bin/env bash
# The installed game: `cmake --install` into a fresh prefix, then the installed binary started
# from an empty folder by a user whose home is empty. It reads its shipped files from the prefix,
# makes the player's folder ~/.local/share/zantiro on the first start (with its note), and writes
# there what play writes: the ranking of the base, and a game saved in the first run, restored (and
# so deleted) in the second with the points it holds, which go into the ranking when the player
# leaves; the installed zpreguntas lists that ranking from the player's folder. The prefix and the
# folder the game was started from are left as they were. With
# XDG_DATA_HOME set the player's folder is made there instead, also for a user who cannot write
# to the prefix at all (run as "nobody" when the suite runs as root); --dir FOLDER plays in a
# folder of one's choice; a --dir that names no folder is refused.
source "$(dirname "$0")/common.bash"

PREFIX=$RUN_DIR/prefix
cmake --install "$BUILD" --prefix "$PREFIX" >install.out 2>&1 || fail "cmake --install failed: $(cat install.out)"
INSTALLED=$PREFIX/bin/zantiro
for f in bin/zantiro bin/zpreguntas share/zantiro/ZT.LAB share/zantiro/ZT.IMG share/zantiro/Zt.Fig \
    share/zantiro/ZT.HLP share/zantiro/CIENCIAS.pgs share/zantiro/CIENCIAS.AUT share/man/man6/zantiro.6 \
    share/zantiro/plantilla.csv; do
    [ -f "$PREFIX/$f" ] || fail "cmake --install put no $f into the prefix: $(cat install.out)"
done
# The installed tool's help names the installed template, wherever the prefix lies.
"$PREFIX/bin/zpreguntas" --help | grep -qF "$PREFIX/share/zantiro/plantilla.csv:" ||
    fail "the installed zpreguntas --help does not name $PREFIX/share/zantiro/plantilla.csv"
# Only the shipped files go into the data folder: nothing that play left in the build's game/.
extra=$(find "$PREFIX/share/zantiro" -type f \( -iname '*.rec' -o -iname '*.sdf' -o -iname '*.ccl' \))
[ -z "$extra" ] || fail "the install carries files of play: $extra"
manifest() { (cd "$PREFIX" && find . -type f -exec sha1sum {} + | sort); }
manifest >prefix.before

# The opening, then in labyrinth 1 a save under PARTIDA / CLAVE, which ends the program.
{
    opening_keys
    printf 'key G\nwait 200\nkey S\nwait 200\ntype partida\nwait 200\nkey Enter\nwait 200\n'
    printf 'type clave\nwait 200\nkey Enter\nwait 500\n'
} >save.txt
# A new game restores it and the player leaves (with Enter for the ranking's message).
{
    opening_keys
    printf 'key R\nwait 200\nkey S\nwait 200\ntype partida\nwait 200\nkey Enter\nwait 200\n'
    printf 'type clave\nwait 200\nkey Enter\nwait 3000\nshot %s/restored.png\n' "$RUN_DIR"
    printf 'key Esc\nwait 200\nkey S\nwait 500\nkey Enter\nwait 500\n'
} >restore.txt

# Runs the installed game from the empty folder `start` on a script, as `user` when set: the
# arguments up to "--" go to env, the rest to the game.
user=()
play_installed() {
    local script=$1 shot=$2 settings=()
    shift 2
    while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1"); shift; done
    [ $# -eq 0 ] || shift
    set +e
    (cd start && "${user[@]}" env "${settings[@]}" "$INSTALLED" --headless --script "$RUN_DIR/$script" \
        --screenshot "$RUN_DIR/$shot" "$@") >game.out 2>game.err {CHECK_TO}>&- {CHECK_FROM}<&-
    RC=$?
    set -e
}

mkdir start home
# 1. The first start of a user with an empty home.
play_installed save.txt saved.png -u XDG_DATA_HOME HOME="$RUN_DIR/home"
[ "$RC" = 0 ] || fail "the installed game's save ended with exit code $RC: $(cat game.err)"
check text saved.png 51 99 2 "El juego fue grabado" || fail "the installed game did not save"
PLAYER=$RUN_DIR/home/.local/share/zantiro
[ -d "$PLAYER" ] || fail "no player's folder $PLAYER: $(find home)"
[ "$(stat -c %a "$PLAYER")" = 700 ] || fail "the player's folder is open to others: $(stat -c %a "$PLAYER")"
[ -f "$PLAYER/LEEME.txt" ] || fail "no note in the new player's folder: $(ls -A "$PLAYER")"
[ "$(stat -c %s "$PLAYER/PARTIDA.CCL" 2>/dev/null)" = 3265 ] || fail "no saved game in the player's folder: $(ls -A "$PLAYER")"
[ -z "$(ls -A start)" ] || fail "the game wrote into the folder it was started from: $(ls -A start)"

[ "$(stat -c %s "$PLAYER/CIENCIAS.rec" 2>/dev/null)" = 130 ] || fail "no ranking in the player's folder: $(ls -A "$PLAYER")"

# 2. The second start finds the save in the player's folder and deletes it when restored; the save
# is given 600 points first, and leaving puts them in the ranking.
"$ZDUMP" set saved "$PLAYER/PARTIDA.CCL" 0 score 600
play_installed restore.txt left.png -u XDG_DATA_HOME HOME="$RUN_DIR/home"
[ "$RC" = 0 ] || fail "the installed game's restore ended with exit code $RC: $(cat game.err)"
[ ! -e "$PLAYER/PARTIDA.CCL" ] || fail "the restored game is still in the player's folder"
grep -q ZANTIRO game.out || fail "no closing screen after leaving: $(cat game.out)"
(cd start && env -u XDG_DATA_HOME HOME="$RUN_DIR/home" "$PREFIX/bin/zpreguntas" resultados CIENCIAS) >results.out 2>&1 ||
    fail "the installed zpreguntas found no results in the player's folder: $(cat results.out)"
grep -q "       1  ALUMNO            600" results.out || fail "the ranking does not hold the player's 600 points: $(cat results.out)"
[ -z "$(ls -A start)" ] || fail "the game wrote into the folder it was started from: $(ls -A start)"
manifest | diff prefix.before - >/dev/null || fail "play changed the installed files: $(manifest | diff prefix.before -)"

# 3. XDG_DATA_HOME names the data home; as "nobody" the prefix cannot be written at all.
mkdir -p other/data shots
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null 2>&1 && id nobody >/dev/null 2>&1; then
    chown -R nobody other shots
    chmod 755 "$RUN_DIR"
    chmod a+r save.txt
    user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi
play_installed save.txt shots/other.png HOME="$RUN_DIR/other" XDG_DATA_HOME="$RUN_DIR/other/data"
user=()
[ "$RC" = 0 ] || fail "the save under XDG_DATA_HOME ended with exit code $RC: $(cat game.err)"
[ -f other/data/zantiro/PARTIDA.CCL ] || fail "no save under XDG_DATA_HOME: $(find other)"
[ ! -e other/.local ] || fail "with XDG_DATA_HOME set, the game still made ~/.local"
manifest | diff prefix.before - >/dev/null || fail "play changed the installed files"

# 4. --dir: a class's folder gets the save; the player's folder is not even made.
mkdir class fresh
play_installed save.txt class.png -u XDG_DATA_HOME HOME="$RUN_DIR/fresh" -- --dir "$RUN_DIR/class"
[ "$RC" = 0 ] || fail "the save with --dir ended with exit code $RC: $(cat game.err)"
[ -f class/PARTIDA.CCL ] || fail "no save in the --dir folder: $(ls -A class)"
[ -z "$(ls -A fresh)" ] || fail "with --dir the game made the player's folder: $(find fresh)"
set +e
"$INSTALLED" --headless --dir "$RUN_DIR/none" >game.out 2>game.err
RC=$?
set -e
[ "$RC" = 2 ] || fail "a --dir that names no folder gave exit code $RC"
grep -q -- "--dir $RUN_DIR/none: no such folder" game.err || fail "no word of the missing folder: $(cat game.err)"
echo "ok"

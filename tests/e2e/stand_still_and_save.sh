#!/usr/bin/env bash
# A player who stands still at the start of a labyrinth keeps its cell while the wandering figure
# comes, goes and vanishes around it, and a game saved then is restored in a new game. First the
# case that used to lose the player: labyrinth 6 (the name KX#6 plays from there), eight seconds
# at the start, then G. Then each of the fifteen labyrinths for three minutes. Every figure that
# meets the player is answered right with the hidden Alt+J, one waiting each second, so the
# player never leaves the start cell. Each save must hold the player's code at the start cell
# and nowhere else; a new game restores it (that labyrinth's number and the player at the start
# cell on screen) and saves it again at once, and that second record must hold the player there
# too. The headless host plays the three minutes in virtual time.
source "$(dirname "$0")/common.bash"

# Colour 0 of the play screen, the background of the player's sprite.
BLUE=0,0,170

# The start cell of labyrinth NN, from its map: the grid row and column, and the screen pixel of
# the cell's top-left corner in its sector.
start_cell() {
    python3 -B - "$SOURCE/assets/labyrinths/lab$1.txt" <<'EOF'
import sys
rows = [line.rstrip("\n") for line in open(sys.argv[1]) if not line.startswith("#")]
row, col = next((r + 1, line.index("5") + 1) for r, line in enumerate(rows) if "5" in line)
print(row, col, 1 + 10 * ((col - 1) % 30), 1 + 15 * ((row - 1) % 12))
EOF
}

# Standing still for SECONDS, an Alt+J waiting each second for the figure's question (and a key
# for the verdict after it); in play the key does nothing.
stand() {
    printf '# standing still for %s s\n' "$1"
    for _ in $(seq "$1"); do printf 'wait 1000\nkey Alt+J\n'; done
}

# G, S, the file name NAME and the password CLAVE; a shot of the save's question first.
save_as() {
    printf 'key G\nwait 200\nshot %s-question.png\nkey S\nwait 200\ntype %s\nkey Enter\nwait 200\ntype clave\nkey Enter\nwait 500\n' \
        "$1" "$1"
}

# Whether FILE is a saved game of labyrinth LEVEL whose grid holds the player's code at grid
# ROW, COL and nowhere else; says what it found otherwise.
player_saved_at() {
    local path=$1 level=$2 row=$3 col=$4 size saved grid player at others
    size=$(stat -c %s "$path")
    IFS=$'\t' read -r saved grid < <("$ZDUMP" records saved "$path" level grid)
    if [ "$size" != 3265 ] || [ "$saved" != "$level" ]; then
        echo "$path: $size bytes of labyrinth ${saved:-none}, not 3,265 of labyrinth $level" >&2
        return 1
    fi
    player=$(cell_code PlayerCell)
    at=${grid:$(((row - 1) * 90 + col - 1)):1}
    others=${grid//[^$player]/}
    if [ "$at" != "$player" ] || [ "${#others}" != 1 ]; then
        echo "$path: the start cell ($row, $col) holds '$at' and the grid holds ${#others} player cells" >&2
        return 1
    fi
}

# Labyrinth N (two digits) stood still in for SECONDS and saved; restored in a new game and saved
# again. A figure's question that opens just as the standing ends takes the keys of the save (G
# dismisses its verdict); the run is then made again standing a second longer, up to four times.
stand_save_restore() {
    local n=$1 seconds=$2 row col x y stood
    read -r row col x y < <(start_cell "$n")
    local what
    for stood in $(seq "$seconds" $((seconds + 4))); do
        rm -f ./*.CCL ./*.png
        {
            opening_keys 4000 "KX#$((10#$n))"
            printf 'shot start.png\n'
            stand "$stood"
            save_as "L$n"
        } >stand.txt
        run_game stand.txt saved.png
        check text "L$n-question.png" 36 39 3 "Desea grabar el juego (S/N)" 2>/dev/null && break
    done
    what="labyrinth $n, $stood s"
    check text "L$n-question.png" 36 39 3 "Desea grabar el juego (S/N)" ||
        fail "$what: G never asked whether to save (a question of the figure still open?)"
    [ "$RC" = 0 ] || fail "$what: the save did not end the program (exit code $RC): $(cat game.err)"
    check text start.png 304 0 2 "$n" || fail "$what: the name KX#$((10#$n)) did not start labyrinth $n"
    check sprite start.png "$x" "$y" Zt.Fig 14 $BLUE || fail "$what: the player is not on the start cell ($row, $col)"
    [ -e "L$n.CCL" ] || fail "$what: no L$n.CCL after the save"
    player_saved_at "L$n.CCL" "$((10#$n))" "$row" "$col" || fail "$what: the save lost the player"

    {
        opening_keys
        printf 'key R\nwait 200\nkey S\nwait 200\ntype L%s\nkey Enter\nwait 200\ntype clave\nkey Enter\nwait 500\n' "$n"
        printf 'shot restored.png\n'
        save_as "R$n"
    } >restore.txt
    run_game restore.txt resaved.png
    [ "$RC" = 0 ] || fail "$what: the save after the restore did not end the program (exit code $RC): $(cat game.err)"
    check text restored.png 304 0 2 "$n" || fail "$what: the restored game does not show labyrinth $n"
    check sprite restored.png "$x" "$y" Zt.Fig 14 $BLUE || fail "$what: the restored game shows no player on the start cell"
    [ ! -e "L$n.CCL" ] || fail "$what: L$n.CCL is still there after the restore"
    player_saved_at "R$n.CCL" "$((10#$n))" "$row" "$col" || fail "$what: the game saved after the restore lost the player"
    echo "$what: saved with the player on the start cell ($row, $col), restored and saved again"
}

stand_save_restore 06 8
for n in 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15; do stand_save_restore "$n" 180; done

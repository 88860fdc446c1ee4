#!/usr/bin/env bash
# Twenty games of the real program ending at the same moment in one shared folder (--dir), as a
# class does on a network folder: each player takes a number of keys in a labyrinth of our own
# (P01 one key, 100 points, up to P20 with twenty, 2,000 points), the game waits at a gate until
# all twenty stand there, and then all leave together with Esc and S, entering their scores in
# the one ranking. Afterwards the ranking holds exactly the ten best, P20 down to P11, in order,
# and nothing but the ranking and its lock file was left in the folder.
source "$(dirname "$0")/common.bash"

GAMES=20

# The shared folder: our labyrinth (the start, then twenty keys in a row; the exit, out of reach,
# at the row's end), the base CIENCIAS alone.
mkdir -p class
cp ZT.IMG Zt.Fig ZT.HLP class/
labyrinth 1 "12 1 5$(printf '6%.0s' $(seq $GAMES))" "12 90 3"
build_labyrinths class

# The gate: each game writes a screenshot into this pipe once it has taken its keys, which holds
# it until the pipe is opened for reading, when all of them are there.
mkfifo gate

# Game n: its name, n steps right (a key each), the gate, then Esc, S and the ranking's message.
for n in $(seq -w 1 $GAMES); do
    mkdir "g$n"
    {
        printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait 200\nkey Space\nwait 3000\nkey Enter\n'
        printf 'wait 4000\ntype P%s\nkey Enter\nkey N\nwait 500\nkey Enter\nwait 1000\n' "$n"
        for _ in $(seq "$((10#$n))"); do printf 'key Right\nwait 500\n'; done
        printf 'shot play.png\nshot ready.png\nshot ../gate\n'
        printf 'key Esc\nwait 200\nkey S\nwait 200\nshot message.png\nkey Enter\n'
    } >"g$n/game.txt"
done

# The games, each in a folder of its own for its script and shots, all playing in class/.
start_games "$GAMES" game.txt

release_at_gate "$GAMES"
wait_games

for n in $(seq -w 1 $GAMES); do
    [ "$(cat "g$n/rc")" = 0 ] || fail "P$n ended with exit code $(cat "g$n/rc"): $(cat "g$n/game.err")"
    grep -q ZANTIRO "g$n/game.out" || fail "P$n did not end on the closing screen"
    check text "g$n/play.png" 270 187 1 "$((10#$n * 100))" >/dev/null || fail "P$n did not take its $((10#$n)) keys"
    # Every game had its turn at the ranking: one of its three messages (none is silence).
    check text "g$n/message.png" 51 11 2 "NUEVO MAXIMO RECORD, FELICIDADES !" small4 2>/dev/null ||
        check text "g$n/message.png" 46 11 1 "CON LOS PUNTOS QUE LOGRO HASTA AQUI" small4 2>/dev/null ||
        check text "g$n/message.png" 51 11 2 "LO SENTIMOS, HAS QUEDADO  FUERA DE" small4 2>/dev/null ||
        fail "P$n was told nothing of the ranking"
done

# The ten best, in order.
ranking="$(stat -c %s class/CIENCIAS.rec) $("$ZDUMP" records ranking class/CIENCIAS.rec name score | tr '\t\n' ': ')"
ranking=${ranking% }
expected="130"
for n in $(seq $GAMES -1 $((GAMES - 9))); do expected+=" $(printf 'P%02d:%d' "$n" $((n * 100)))"; done
[ "$ranking" = "$expected" ] || fail "the ranking is $ranking, not $expected"
left=$(cd class && ls -A | grep -vxE 'ZT.LAB|ZT.IMG|Zt.Fig|ZT.HLP|CIENCIAS.pgs|CIENCIAS.AUT|CIENCIAS.rec|CIENCIAS.rec.lock' || true)
[ -z "$left" ] || fail "left in the shared folder: $left"
echo "$GAMES games ended together in one folder; the ranking holds the ten best: ${ranking#130 }"

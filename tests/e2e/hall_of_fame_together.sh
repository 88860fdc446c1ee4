#!/usr/bin/env bash
# Twenty games of the real program winning the final challenge at the same moment in one shared
# folder (--dir): fifteen labyrinths of our own, each a start with the exit right of it; in the
# first, player Pnn takes nn keys in the row above on the way. A first run of each game learns its
# riddle (the same keys give the same riddle); the second answers it, waits at a gate after the
# victory's text until all twenty stand there, and then all of them enter the hall of fame and,
# after it, the ranking together.
# Afterwards the hall of fame holds the twenty winners once each, whole; each game's mirror
# ended its list with its own line; the ranking holds the ten best of the twenty scores in
# order; and nothing but the files and their lock files was left in the folder.
source "$(dirname "$0")/common.bash"
source "$SOURCE/tests/e2e/riddle.bash"

GAMES=20

# The shared folder: labyrinth 1 with twenty keys in the row above the start, fourteen more of
# a start and an exit, and the base CIENCIAS alone.
mkdir -p class
cp ZT.IMG ZT.HLP class/
labyrinth 1 "12 1 53" "11 1 $(printf '6%.0s' $(seq $GAMES))"
for n in $(seq 2 15); do labyrinth "$n" "12 1 53"; done
build_labyrinths class

# Game n's keys up to its riddle standing in the mirror: in labyrinth 1 up into the row of keys,
# n - 1 steps right and back, down to the start; then in every labyrinth the step into the exit,
# the board, the wager, a key after its verdict; then the wizard and the mirror.
keys_to_riddle() {
    local n=$1 l s
    opening_keys 4000 "$(printf 'P%02d' "$n")"
    printf 'key Up\nwait 300\n'
    for s in $(seq $((n - 1))); do printf 'key Right\nwait 300\n'; done
    for s in $(seq $((n - 1))); do printf 'key Left\nwait 300\n'; done
    printf 'key Down\nwait 300\n'
    for l in $(seq 1 15); do
        printf 'key Right\nwait 15000\nkey Esc\nwait 1000\nkey 1\nwait 1000\nkey Enter\nwait 3000\n'
    done
    printf 'wait 25000\nkey Enter\nwait 25000\nkey Enter\nwait 25000\nshot riddle.png\n'
}


# 1. Each game's riddle: the runs end at the riddle for want of keys.
for n in $(seq -w 1 $GAMES); do
    mkdir "g$n"
    keys_to_riddle "$((10#$n))" >"g$n/learn.txt"
done
start_games "$GAMES" learn.txt
wait_games
for n in $(seq -w 1 $GAMES); do
    riddle=$(cd "g$n" && which_riddle)
    [ "$riddle" -ge 1 ] || fail "P$n's game showed no riddle: $(cat "g$n/game.err")"
    echo "$riddle" >"g$n/riddle"
done
[ ! -e class/CIENCIAS.SDF ] || fail "the runs that only learned their riddles made a hall of fame"

# 2. The right answers, the gate after the victory's text, then the hall of fame, the ranking.
mkfifo gate
for n in $(seq -w 1 $GAMES); do
    {
        keys_to_riddle "$((10#$n))"
        printf 'type %s\nkey Enter\nwait 25000\nshot victory.png\nshot ready.png\nshot ../gate\n' \
            "${RIDDLE_ANSWERS[$(cat "g$n/riddle")]}"
        printf 'key Enter\nwait 30000\nshot fame.png\nkey Enter\nwait 500\nshot ranked.png\nkey Enter\n'
    } >"g$n/win.txt"
done
start_games "$GAMES" win.txt
release_at_gate "$GAMES"
wait_games

for n in $(seq -w 1 $GAMES); do
    [ "$(cat "g$n/rc")" = 0 ] || fail "P$n's winning run ended with exit code $(cat "g$n/rc"): $(cat "g$n/game.err")"
    grep -q ZANTIRO "g$n/game.out" || fail "P$n's game did not end on the closing screen"
done

# The hall of fame in the order of the victories, and each game's place in it.
size=$(stat -c %s class/CIENCIAS.SDF)
winners=$("$ZDUMP" records hall class/CIENCIAS.SDF name scoreText | tr '\t\n' ': ')
winners=${winners% }
[ "$size" = $((GAMES * 24)) ] || fail "the hall of fame holds $size bytes, not $GAMES records of 24"
[ "$(tr ' ' '\n' <<<"$winners" | cut -d: -f1 | sort | tr '\n' ' ')" = "$(printf 'P%02d ' $(seq $GAMES))" ] ||
    fail "the hall of fame does not hold each winner once: $winners"
# Each mirror's list ended with its own winner: the k-th victory on line k, the 18th line at most.
k=0
for winner in $winners; do
    k=$((k + 1))
    line=$((k < 18 ? k : 18))
    check text "g${winner:1:2}/fame.png" 109 $((50 + 7 * (line - 1))) 1 "${winner%%:*} --> ${winner#*:}" typed3 ||
        fail "${winner%%:*}'s mirror does not end its list with its own line, line $line"
done

# The ranking: the ten best of the twenty scores, best first, each with its winner's name; where
# scores are equal the earlier entry came first.
ranking=$("$ZDUMP" records ranking class/CIENCIAS.rec name score | tr '\t\n' ': ')
ranking=${ranking% }
python3 -B - "$ranking" "$winners" <<'PY' || fail "the ranking $ranking is not the ten best of $winners"
import sys
ranking = [(e.split(":")[0], int(e.split(":")[1])) for e in sys.argv[1].split()]
scores = {e.split(":")[0]: int(e.split(":")[1]) for e in sys.argv[2].split()}
best = sorted(scores.values(), reverse=True)[:10]
assert len(ranking) == 10 and len({name for name, _ in ranking}) == 10
assert [score for _, score in ranking] == best
assert all(scores[name] == score for name, score in ranking)
PY
left=$(cd class && ls -A | grep -vxE 'ZT.LAB|ZT.IMG|Zt.Fig|ZT.HLP|CIENCIAS.pgs|CIENCIAS.AUT|CIENCIAS.(rec|SDF)(.lock)?' || true)
[ -z "$left" ] || fail "left in the shared folder: $left"
echo "$GAMES games won together in one folder: each in the hall of fame once; the ranking holds the ten best:" \
    "$ranking"

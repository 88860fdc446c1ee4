#!/usr/bin/env bash
# A whole game on the real binary with the game's own files: the opening and the title screen,
# the fifteen labyrinths of ZT.LAB in one run, each along the labyrinth checker's shortest way
# (question doors answered with the hidden Alt+J), its exit, board and wager (answered with
# Alt+J too), then the final challenge. One run loses it and answers "S": a new game at the title
# screen, labyrinth 1 with 0 points. Another answers the riddle right: the victory text, the hall
# of fame listing the player, the score entered in the ranking, the closing screen, exit code 0,
# CIENCIAS.SDF holding the player's record. Prints the wall time of the winning run.
#
# The keys are found labyrinth by labyrinth, each run playing the game from its start with the
# keys found so far (the same keys give the same game). The prisoners land at random when a
# labyrinth begins and may stand on the way; a probe run saves the game right then, and the
# saved grid, prisoners and wandering figure taken for walls, gives the way round them. The
# figure hunts the player on the way and asks when they meet; the three Alt+J after each step
# of the way answer it (see labcheck), but one that comes just before a step takes that step's
# key, so a walk that goes astray is tried again after a slightly longer wait and at a slightly
# slower pace.
# Until the final challenge is built, the game ends at the closing screen after labyrinth 15 and
# the run says so and is skipped.
source "$(dirname "$0")/common.bash"

# The exit's dance and bonus, the board (Esc), the wager answered right, a key after its verdict,
# and the next labyrinth's play screen.
exit_keys() { printf 'wait 15000\nkey Esc\nwait 1000\nkey Alt+J\nwait 1000\nkey Enter\nwait 3000\n'; }

# The Grid of a saved game as a map for the labyrinth checker: the prisoners as wall, the figure
# as the floor it stands on.
grid_as_map() {
    local grid
    grid=$("$ZDUMP" records saved "$1" grid)
    grid=${grid//$(cell_code Prisoner)/$(cell_code Wall)}
    grid=${grid//$(cell_code Figure)/$(cell_code Floor)}
    fold -w 90 <<<"$grid"
}

opening_keys >keys.txt
started=$(date +%s)
for k in $(seq 1 15); do
    level=$(printf '%02d' "$k")
    # The save comes before the wandering figure can reach the player (it takes a second to
    # appear): a second into the labyrinth, in place of the last wait of the keys that led there,
    # after three Alt+J that would answer its question should it come all the same.
    {
        sed '$d' keys.txt
        printf 'wait 1000\nkey Alt+J\nwait 10\nkey Alt+J\nwait 10\nkey Alt+J\nwait 10\n'
        printf 'key G\nwait 200\nkey S\nwait 200\ntype SONDA\nkey Enter\nwait 200\nkey Enter\n'
    } >probe.txt
    rm -f SONDA.CCL
    run_game probe.txt probe.png
    [ -e SONDA.CCL ] || fail "labyrinth $level: the probe did not save the game (exit code $RC): $(cat game.err)"
    [ "$("$ZDUMP" records saved SONDA.CCL level)" = "$k" ] || fail "the probe saved another labyrinth than $level"
    grid_as_map SONDA.CCL >way.txt
    "$BUILD/labcheck" --script 1 path.txt way.txt >labcheck.out 2>&1 ||
        fail "labyrinth $level: no way round its prisoners: $(cat labcheck.out)"
    walked=
    for wait in $(seq 0 10 300); do
        # Each meeting with the figure sets the clock back, so what follows it no longer depends
        # on the wait before the way: each try takes its steps at another pace as well.
        {
            cat keys.txt
            printf '# labyrinth %s\nwait %s\n' "$level" "$wait"
            sed "s/^wait 250\$/wait $((250 + wait % 60))/" path.txt
            printf '\n'
            exit_keys
        } >try.txt
        rm -f next.png
        { cat try.txt; printf 'shot next.png\n'; } >run.txt
        run_game run.txt end.png
        if [ "$k" -lt 15 ]; then
            next=$(printf '%02d' $((k + 1)))
            [ -e next.png ] && check text next.png 304 0 2 "$next" 2>/dev/null && walked=1
        elif [ -e next.png ]; then
            # After the fifteenth the labyrinths are over: no play screen's frame any more.
            [ "$(check count next.png 0 0 301 0 3)" != 302 ] && walked=1
        else
            # Without the final challenge the closing screen follows the fifteenth at once.
            [ "$RC" = 0 ] && grep -q ZANTIRO game.out && walked=1
        fi
        [ -n "$walked" ] && break
    done
    [ -n "$walked" ] || fail "labyrinth $level: the way of $(grep -c '^key ' path.txt) keys never led out"
    cp try.txt keys.txt
    echo "labyrinth $level: $(grep -c '^key ' path.txt) keys (waited $wait ms more)"
done

# The challenge: the wizard, the mirror's words, the riddle.
{
    cat keys.txt
    printf 'wait 25000\nshot wizard.png\nkey Enter\nwait 25000\nshot mirror.png\nkey Enter\nwait 25000\nshot riddle.png\n'
} >riddle.txt
{ cat riddle.txt; printf 'type X\nkey Enter\nwait 25000\nshot prompt.png\nkey S\n'
  printf '# a new game: the title screen, the credits, labyrinth 1; then leave it (out of the list)\n'
  title_keys
  printf 'wait 1000\nkey Enter\nwait 1000\nshot again.png\nkey Esc\nwait 500\nkey S\nwait 500\nkey Enter\n'; } >lose.txt
run_game lose.txt end.png
if [ ! -e wizard.png ] && [ "$RC" = 0 ] && grep -q ZANTIRO game.out; then
    echo "the fifteen labyrinths played in one run in $(($(date +%s) - started)) s; the final challenge is not" \
        "there yet (the closing screen came after labyrinth 15)"
    exit 77
fi
[ "$RC" = 0 ] || fail "the lost challenge's run ended with exit code $RC: $(cat game.err)"
check text wizard.png 30 75 0,0,0 "HAS DEMOSTRADO UN ALTO NIVEL DE PREPARACION " small4 ||
    fail "the wizard did not speak after the fifteenth labyrinth"
check text prompt.png 72 145 0,0,0 "DESEA VOLVER A INTENTARLO (S/N)?" small4 || fail "no prompt after the wrong answer"
check text again.png 304 0 2 "01" || fail "trying again did not lead to labyrinth 1 of a new game"
check text again.png 270 187 1 "0     " || fail "the new game does not start at 0 points"
echo "the challenge lost: S began a new game at labyrinth 1 with 0 points"

# The right answer: the riddle is the same for the same keys; each answer is tried until one wins.
# The winner's score then enters the ranking, after the hall of fame.
for answer in 7 61 8 26 80 120 11 20 17 138138; do
    {
        cat riddle.txt
        printf 'type %s\nkey Enter\nwait 25000\nshot victory.png\nkey Enter\nwait 5000\nshot fame.png\nkey Enter\n' "$answer"
        printf 'wait 500\nkey Enter\n'
    } >win.txt
    begun=$(date +%s%N)
    run_game win.txt won.png
    ended=$(date +%s%N)
    [ -e CIENCIAS.SDF ] && break
done
[ -e CIENCIAS.SDF ] || fail "no answer of the ten riddles won the challenge"
[ "$RC" = 0 ] || fail "the winning run ended with exit code $RC: $(cat game.err)"
grep -q ZANTIRO game.out || fail "no closing screen after the victory: $(cat game.out)"
size=$(stat -c %s CIENCIAS.SDF)
winner=$("$ZDUMP" records hall CIENCIAS.SDF name scoreText | head -1)
name=${winner%%$'\t'*} score=${winner#*$'\t'}
[ "$size" = 24 ] || fail "CIENCIAS.SDF holds $size bytes, not the one record of 24"
[ "$score" -gt 0 ] || fail "the hall of fame's record holds the score $score"
check text fame.png 109 30 2 "SALON DE LA FAMA:" small4 || fail "no hall of fame after the victory"
check text fame.png 109 50 1 "$name --> $score" typed3 || fail "the hall of fame does not list \"$name --> $score\""
ranked=$("$ZDUMP" records ranking CIENCIAS.rec name score | head -1 | tr '\t' ' ')
[ "$ranked" = "${name:-} $score" ] || fail "the ranking's first entry is $ranked, not the winner's ${name:-} $score"
echo "the challenge won with $answer: the victory, \"$name --> $score\" in the hall of fame, the closing screen;" \
    "the whole game took $(((ended - begun) / 1000000)) ms of wall time"

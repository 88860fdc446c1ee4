#!/usr/bin/env bash
# Labyrinth 1 with the player standing still until the time bar is empty: the player freezes
# (the hiss of random tones, then the frozen image at the start cell), the score is measured
# against the base's new ranking (a message until Enter) and the game asks whether to try again. The run ends waiting for that answer (exit code
# 3: the script has no key left), and the last screen shows the question.
source "$(dirname "$0")/common.bash"

# The wandering figure may come to the player meanwhile: Alt+J every 5 s answers its question and
# a second one closes the verdict (in play the key does nothing, and neither the ranking's message
# nor the time-up question takes it). Then the message is shot and closed with Enter.
{
    opening_keys
    for _ in $(seq 45); do printf 'wait 5000\nkey Alt+J\n'; done
    printf 'wait 500\nshot ranking.png\nkey Enter\n'
} >wait.txt
run_game wait.txt end.png --tones tones.txt
[ "$RC" = 3 ] || fail "the run ended with exit code $RC, not waiting for the answer: $(cat game.err)"

# The time-up box, in the play field's coordinates (one pixel in from the screen's corner).
check text end.png 56 66 3 "TU TIEMPO SE HA CONSUMIDO  ANTES" small4
check text end.png 56 116 2 " OTRA VEZ LA  IGNORANCIA SONRIE" small4
check text end.png 56 136 1 "DESEA VOLVER A INTENTARLO (S/N)?" small4
# The ranking's message over the top of the play field, then gone: out of the list with 0 points,
# a new record when the figure's question answered right gave 300.
if check text ranking.png 270 187 1 "0     " 2>/dev/null; then
    message="LO SENTIMOS, HAS QUEDADO  FUERA DE"
else
    message="NUEVO MAXIMO RECORD, FELICIDADES !"
fi
check text ranking.png 51 11 2 "$message" small4 || fail "no \"$message\" from the ranking"
check text ranking.png 56 66 3 "TU TIEMPO SE HA CONSUMIDO  ANTES" small4 || fail "the message came without the time-up box"
check text end.png 51 11 2 "$message" small4 2>/dev/null && fail "Enter did not close the ranking's message"
# Frozen at the start cell of labyrinth 1 (row 2, column 28 of the first sector), in the image of
# a prisoner, on the blue of the play screen.
check sprite end.png 271 16 Zt.Fig 58 0,0,170
# The time bar is empty.
[ "$(check count end.png 60 189 200 189 1)" = 0 ] || fail "the time bar is not empty"

# The freezing's hiss: 3 x 500 tones from 500 to 1999 Hz, once the labyrinth's clock (started just
# before the title screen) has run the 47 ticks of 4 s of the bar.
# The figure's crackles are of such tones too, but of 10 ms each: they are taken out first.
read -r hiss first < <(without_figure_sounds tones.txt |
    awk '$2 >= 500 && $2 <= 1999 { n++; if (!t) t = $1 } END { print n + 0, t + 0 }')
[ "$hiss" -ge 1400 ] || fail "only $hiss tones of the freezing's hiss"
[ "$first" -ge 188000 ] || fail "the freezing began at $first ms, before the time could be up"
echo "time up after $((first / 1000)) s; $hiss tones of hiss; the question waits"

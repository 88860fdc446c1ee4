#!/usr/bin/env bash
# Pauses in labyrinth 1, of 60 s and then of 30 s: "PAUSA" blinks meanwhile, and when play goes
# on the time bar is where it was before the pause; a few seconds of play later it has moved on.
# (The bar counts only the seconds of the clock, so a pause of a whole minute would leave it
# alone even if the clock ran on; the 30 s pause shows that it does not.)
source "$(dirname "$0")/common.bash"

# The labyrinth's clock starts just before the title screen and the bar loses 3 units every 4 s
# of it (at clock seconds 4, 8, ...); play begins at about 4.9 s, and the shots around the
# pauses (at about 5.9, 6.2 and 6.5 s on the clock) fall between the same two ticks.
{
    opening_keys
    printf 'wait 1000\nshot before.png\nkey P\nwait 1100\nshot pause.png\nwait 58900\nkey x\n'
    printf 'wait 300\nshot after60.png\nkey P\nwait 30000\nkey x\n'
    printf 'wait 300\nshot after30.png\nwait 8000\nshot later.png\n'
} >pause.txt
run_game pause.txt end.png
for shot in before pause after60 after30 later; do [ -e $shot.png ] || fail "no $shot.png (exit code $RC)"; done

# "PAUSA" is drawn over the labyrinth as it stood.
check text pause.png 135 90 2 "PAUSA" default before.png || fail "no PAUSA during the pause"
check text after30.png 304 0 2 "01" || fail "not in labyrinth 1 after the pauses"
# The time bar, (60, 3)-(200, 6) of the status line below the play field.
check same before.png after60.png 60 188 200 191 || fail "the 60 s pause took time off the bar"
check same before.png after30.png 60 188 200 191 || fail "the 30 s pause took time off the bar"
left_before=$(check count before.png 60 189 200 189 1)
left_later=$(check count later.png 60 189 200 189 1)
[ "$left_later" -lt "$left_before" ] || fail "the bar did not move in the 8 s of play after the pauses"
echo "the bar kept its $left_before units over both pauses, and had $left_later 8 s later"

#!/usr/bin/env bash
# The opening: picture 1 on blue while tune 8 plays, a key, picture 2 on black while tune 1
# plays, another key, and the title screen follows on blue: its frame, the heading, and the
# sprites painted one by one in its left strip (the first fifteen at (20, 21)). The screen is
# compared pixel for pixel with the pictures of ZT.IMG, and the speaker's log (lines "MS HZ"; 0 is
# silence, 32767 a rest) shows which tune played when.
source "$(dirname "$0")/common.bash"

printf 'wait 1500\nshot picture1.png\nkey Enter\nwait 1500\nshot picture2.png\nkey Enter\nwait 500\nshot next.png\n' >opening.txt
run_game opening.txt end.png --tones tones.txt
for shot in picture1 picture2 next; do [ -e $shot.png ] || fail "no $shot.png (exit code $RC): $(cat game.err)"; done

check picture picture1.png ZT.IMG 1 0,0,170 || fail "1.5 s into the opening the screen is not picture 1 on blue"
check picture picture2.png ZT.IMG 2 0,0,0 || fail "after the first key the screen is not picture 2 on black"
BLUE=0,0,170
title=
for index in $(seq 0 14); do
    check sprite next.png 20 21 Zt.Fig "$index" $BLUE 2>/dev/null && title=$index && break
done
[ -n "$title" ] || fail "after the second key the title screen does not paint the sprites at (20, 21)"
check text next.png 45 0 2 "ZANTIRO: LABERINTO DEL SABER" || fail "no heading on the title screen"
[ "$(check count next.png 1 10 319 10 3)" = 319 ] || fail "no frame along the top of the title screen"
[ "$(check count next.png 50 10 50 199 3)" = 190 ] || fail "no line right of the sprites' strip"
# Nothing else yet: the blue is broken only by the frame, the heading and one sprite.
[ "$(check count next.png 51 11 318 198 $BLUE)" = $((268 * 188)) ] || fail "the title screen shows more than it should yet"
# The notes sounded, without the rests: tune 8 from the start, tune 1 from the first key (read
# between two notes, so at the start of tune 1's first note), no tune from the second key on,
# which comes 1.5 s after the first was read.
notes() { awk -v from="$1" -v to="$2" '$1 >= from && $1 < to && $2 != 0 && $2 != 32767 { printf "%s ", $2 }' tones.txt; }
first_key=$(awk '$1 >= 1500 && $2 != 0 && $2 != 32767 { print $1; exit }' tones.txt)
[ -n "$first_key" ] || fail "no note sounded after the first key"
tune8=$(notes 0 "$first_key")
tune1=$(notes "$first_key" $((first_key + 1500)))
after=$(notes $((first_key + 1500)) 999999999)
[[ "$tune8" == "782 522 586 "* ]] || fail "the opening did not begin with tune 8 (782, 522, 586 Hz): $tune8"
[[ "$tune1" == "221 147 294 294 "* ]] || fail "the first key did not start tune 1 (221, 147, 294, 294 Hz): $tune1"
# After it only the title screen's credits, typed with a 300 Hz beep for each of their 67 letters.
[ "$after" = "$(printf '300 %.0s' $(seq 67))" ] || fail "the second key did not end tune 1, or the credits beeped otherwise: $after"
echo "picture 1 with tune 8 ($tune8), picture 2 with tune 1 from $first_key ms, then the title screen (sprite $title)"

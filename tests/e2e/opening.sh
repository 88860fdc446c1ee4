#!/usr/bin/env bash
# The opening: picture 1 on blue while tune 8 plays, a key, picture 2 on black while tune 1
# plays, another key, and the title screen follows (it paints the sprites one by one in its left
# column, the first fifteen at (20, 21), on black). The screen is compared pixel for pixel with
# the pictures of ZT.IMG, and the speaker's log (lines "MS HZ"; 0 is silence, 32767 a rest)
# shows which tune played when.
source "$(dirname "$0")/common.bash"

printf 'wait 1500\nshot picture1.png\nkey Enter\nwait 1500\nshot picture2.png\nkey Enter\nwait 500\nshot next.png\n' >opening.txt
run_game opening.txt end.png --tones tones.txt
for shot in picture1 picture2 next; do [ -e $shot.png ] || fail "no $shot.png (exit code $RC): $(cat game.err)"; done

check picture picture1.png ZT.IMG 1 0,0,170 || fail "1.5 s into the opening the screen is not picture 1 on blue"
check picture picture2.png ZT.IMG 2 0,0,0 || fail "after the first key the screen is not picture 2 on black"
title=
for index in $(seq 0 14); do
    check sprite next.png 20 21 Zt.Fig "$index" 0,0,0 2>/dev/null && title=$index && break
done
[ -n "$title" ] || fail "after the second key the title screen does not paint the sprites at (20, 21)"
black=$(check count next.png 0 0 319 199 0,0,0)
[ "$black" -ge $((64000 - 150)) ] || fail "after the second key the screen holds more than one sprite ($black black pixels)"

# The notes sounded, without the rests: tune 8 from the start, tune 1 from the first key (read
# between two notes, so at the start of tune 1's first note), nothing from the second key on,
# which comes 1.5 s after the first was read.
notes() { awk -v from="$1" -v to="$2" '$1 >= from && $1 < to && $2 != 0 && $2 != 32767 { printf "%s ", $2 }' tones.txt; }
first_key=$(awk '$1 >= 1500 && $2 != 0 && $2 != 32767 { print $1; exit }' tones.txt)
[ -n "$first_key" ] || fail "no note sounded after the first key"
tune8=$(notes 0 "$first_key")
tune1=$(notes "$first_key" $((first_key + 1500)))
after=$(notes $((first_key + 1500)) 999999999)
[[ "$tune8" == "782 522 586 "* ]] || fail "the opening did not begin with tune 8 (782, 522, 586 Hz): $tune8"
[[ "$tune1" == "221 147 294 294 "* ]] || fail "the first key did not start tune 1 (221, 147, 294, 294 Hz): $tune1"
[ -z "$after" ] || fail "the second key did not end tune 1: $after"
echo "picture 1 with tune 8 ($tune8), picture 2 with tune 1 from $first_key ms, then the title screen (sprite $title)"

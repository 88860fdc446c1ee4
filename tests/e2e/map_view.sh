#!/usr/bin/env bash
# The map of labyrinth 1, looked at four times: the first look shows every wall, door, item and
# the player's cross under "Mapa del Zantiro #01" while tune 3 plays through; the second is broken
# off by Esc during the drawing; the third is ended by a key during the tune; the fourth gives two
# beeps and the refusal, read for a minute. After each the play screen is back as it was, and over
# it all (some 80 s on the map) the time bar has not moved; 8 s of play later it has.
source "$(dirname "$0")/common.bash"

{
    opening_keys
    printf 'wait 1000\nshot before.png\n'
    printf '# 1: the whole tune\nkey M\nwait 2000\nshot map1.png\nwait 12000\nshot after1.png\n'
    printf '# 2: Esc comes while the map is drawn\nkey m\nkey Esc\nwait 300\nshot after2.png\n'
    printf '# 3: a key ends the tune\nkey M\nwait 1000\nshot map3.png\nkey x\nwait 300\nshot after3.png\n'
    printf '# 4: refused\nkey M\nwait 1000\nshot refused.png\nwait 59000\nkey x\nwait 300\nshot after4.png\n'
    printf 'wait 8000\nshot later.png\n'
} >map.txt
run_game map.txt end.png --tones tones.txt
for shot in before map1 after1 after2 map3 refused after4 later; do
    [ -e $shot.png ] || fail "no $shot.png (exit code $RC)"
done

# The map: the frame (28, 4)-(294, 199) in colour 3, the title below the blocks.
check text map1.png 33 185 2 "Mapa del Zantiro #01" || fail "no title on the map"
[ "$(check count map1.png 28 4 294 4 3)" = 267 ] || fail "no frame above the map"
[ "$(check count map1.png 0 0 27 199 3)" = 0 ] || fail "something left of the map's frame"

# What the map must show of labyrinth 1, off the seam rows 13 and 25 and columns 31 and 61: each
# wall a 2 x 4 block in colour 1, each retry door one in colour 3, each key a pixel in colour 1,
# each shot supply a pixel in colour 3; the prisoners, placed at random, 2 x 2 in colour 1.
read -r walls retry keys shots < <(grep -v '^#' "$SOURCE/assets/labyrinths/lab01.txt" | awk '
    { r++; if (r == 13 || r == 25) next
      for (c = 1; c <= 90; c++) { if (c == 31 || c == 61) continue
          ch = substr($0, c, 1)
          if (ch == "1" || ch == "9") w++; else if (ch == "8") d++; else if (ch == "6") k++; else if (ch == "2") s++ } }
    END { print w + 0, d + 0, k + 0, s + 0 }')
ones=$(check count map1.png 29 5 293 174 1)
threes=$(check count map1.png 29 5 293 174 3)
prisoner_pixels=$((ones - 8 * walls - keys))
[ $((prisoner_pixels % 4)) = 0 ] && [ "$prisoner_pixels" -ge 4 ] && [ "$prisoner_pixels" -le 32 ] ||
    fail "the map shows $ones pixels of colour 1 for $walls walls, $keys keys and 1 to 8 prisoners"
# The cross of the player is 7 pixels.
[ "$threes" = $((8 * retry + shots + 7)) ] ||
    fail "the map shows $threes pixels of colour 3 for $retry retry doors, $shots shots and the cross"

# The third look shows the same map; the refusal its four lines.
check same map1.png map3.png 0 0 319 199 || fail "the third look is not the map of the first"
check text refused.png 35 45 2 "UD. HA CONSULTADO EL MAPA LAS" || fail "no refusal"
check text refused.png 35 55 2 "TRES VECES POSIBLES PARA ESTE" || fail "no refusal, line 2"
check text refused.png 35 65 2 "ESTE  LABERINTO,  AHORA  ESTA" || fail "no refusal, line 3"
check text refused.png 35 75 2 "        POR SU CUENTA..." || fail "no refusal, line 4"

# Back to play each time: the status line as it was (the play field too, but for the player's
# idle blink and the wandering figure, which may come and go meanwhile).
for shot in after1 after2 after3 after4; do
    check same before.png $shot.png 0 181 319 199 || fail "the status line changed across the map ($shot)"
done
check same before.png after4.png 0 0 319 180 ||
    echo "note: the play field differs after the refusal (blink or figure)" >&2
left_before=$(check count before.png 60 189 200 189 1)
left_later=$(check count later.png 60 189 200 189 1)
[ "$left_later" -lt "$left_before" ] || fail "the bar did not move in the 8 s of play after the map"

# The wandering figure's sounds, which come and go meanwhile, are taken out first.
without_figure_sounds tones.txt >play_tones.txt
# The sounds fall into runs with more than 200 ms of silence
# between them (within a tune no silence is longer than 50 ms). Tune 3 sounds twice: once whole
# (80 notes and rests, each followed by its gap, 13.4 s), once cut short by the key after about a
# second; then the refusal's two beeps of 260 Hz.
runs=$(awk '$2 == 0 { off = $1; next }
    {   if (n && $1 - off > 200) { print first, count, span; count = 0 }
        if (!count) { first = $2; begin = $1 }
        count++; span = $1 - begin; n++ }
    END { print first, count, span }' play_tones.txt)
read -r playings whole whole_ms < <(awk '$1 == 393 { p++; if (p == 1) { c = $2; ms = $3 } } END { print p + 0, c, ms }' <<<"$runs")
[ "$playings" = 2 ] || fail "tune 3 began $playings times, not 2: $runs"
[ "$whole" = 160 ] && [ "$whole_ms" -ge 13200 ] && [ "$whole_ms" -le 13400 ] ||
    fail "the first playing of tune 3 had $whole tones over $whole_ms ms"
awk '$1 == 393 { p++ } p == 2 && $1 == 260 { print; exit }' <<<"$runs" | grep -qx '260 2 180' ||
    fail "no two beeps of the refusal after the second playing: $runs"
echo "map of labyrinth 1: $walls walls, $retry retry doors, $keys keys, $shots shots, $((prisoner_pixels / 4)) prisoners;" \
    "tune 3 $playings times, the first whole in $whole_ms ms; the bar kept its $left_before units, $left_later 8 s later"

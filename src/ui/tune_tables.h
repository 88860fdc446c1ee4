// The game's own three tunes for the PC speaker: the march over the first title picture (tune 8),
// the opening tune over the second (tune 1, played ten times) and the short jingle of the labyrinth
// map (tune 3). Owns only constant note tables.
//
// An entry is (frequency in Hz, duration in ms); a table ends with {-1, -1}. The player follows
// every entry with a 50 ms silence, so a duration here is the sounding time of the note, and the
// rhythm counts each entry as its duration plus those 50 ms. A rest is a frequency far above
// hearing: kRest in tunes 1 and 3, kRestTune8 in tune 8. Pitches are notes of the tempered scale
// at A4 = 440 Hz in whole hertz, each within a few cents; in one tune a note and its octaves
// keep one tuning.
#pragma once
#include <cstdint>

namespace zt {

struct TuneEntry {
    std::int32_t frequency;
    std::int32_t durationMs;
};

inline constexpr int kRest = 32767;
inline constexpr int kRestTune8 = 30000;

// Tune 1, the opening tune: a quick, sly tune in D minor with B natural and C sharp,
// a sixteenth being 100 ms with the gap. 93 entries, 21 of them rests; one playing takes 18.8 s.
inline constexpr TuneEntry kTune1[] = {
    // the call: a low A and a low D out of the silence
    {221, 50}, {kRest, 100}, {147, 50}, {kRest, 250},
    // theme, bar 1: down from D to the low A
    {294, 150}, {294, 150}, {278, 150}, {248, 150}, {278, 150},
        {221, 150}, {kRest, 150}, {221, 50}, {221, 50},
    // theme, bar 2: up the scale to A and back
    {294, 150}, {331, 150}, {349, 150}, {392, 150}, {442, 250},
        {kRest, 50}, {392, 150}, {349, 50}, {kRest, 50},
    // theme, bar 3: down again to the leading note
    {331, 150}, {349, 150}, {294, 150}, {248, 150}, {278, 350}, {kRest, 150}, {221, 150},
    // theme, bar 4: rests on D
    {294, 150}, {349, 150}, {331, 150}, {278, 150}, {294, 450}, {kRest, 250},
    // middle part, bar 1: tiptoeing up to the high D
    {442, 50}, {kRest, 50}, {442, 150}, {496, 150}, {523, 150}, {588, 350}, {kRest, 150}, {496, 150},
    // middle part, bar 2: back down to D
    {442, 350}, {392, 150}, {331, 150}, {349, 150}, {294, 150}, {kRest, 150}, {442, 150},
    // middle part, bar 3: the highest turn, round E
    {588, 50}, {kRest, 50}, {661, 150}, {588, 150}, {523, 150}, {496, 350}, {442, 250}, {kRest, 50},
    // middle part, bar 4: halts on A to bring the theme back
    {392, 50}, {kRest, 50}, {349, 150}, {331, 350}, {278, 250}, {kRest, 50}, {221, 150}, {kRest, 150},
    // theme again, bar 1
    {294, 150}, {294, 150}, {278, 150}, {248, 150}, {278, 150}, {221, 150}, {kRest, 150}, {221, 150},
    // theme again, bar 2
    {294, 150}, {331, 150}, {349, 150}, {392, 150}, {442, 250},
        {kRest, 50}, {392, 150}, {349, 50}, {kRest, 50},
    // closing bar: to D, then the low D of the call, so the repeat follows on
    {294, 150}, {349, 150}, {331, 150}, {278, 150}, {294, 350},
        {kRest, 150}, {221, 50}, {kRest, 50}, {147, 350}, {kRest, 100},
    {-1, -1},
};

// Tune 3, the map jingle: a bright skipping tune in G, an eighth being 150 ms with the gap.
// 80 entries, 24 of them rests; it plays for 13.4 s.
inline constexpr TuneEntry kTune3[] = {
    // bar 1: skipping up G, A, B, D
    {393, 100}, {kRest, 100}, {393, 100}, {441, 100}, {kRest, 100}, {441, 100}, {495, 100}, {589, 100},
    // bar 2: the high G, then down the chord
    {786, 250}, {kRest, 100}, {589, 100}, {495, 100}, {kRest, 100}, {393, 100}, {kRest, 100},
    // bar 3: the skip again, from C down to G
    {523, 100}, {kRest, 100}, {523, 100}, {495, 100}, {kRest, 100}, {495, 100}, {441, 100}, {393, 100},
    // bar 4: up the D chord, half close
    {370, 250}, {kRest, 100}, {294, 100}, {370, 100}, {441, 100}, {589, 100}, {kRest, 100},
    // bar 5: bar 1 again
    {393, 100}, {kRest, 100}, {393, 100}, {441, 100}, {kRest, 100}, {441, 100}, {495, 100}, {589, 100},
    // bar 6: the high G and A
    {786, 250}, {kRest, 100}, {882, 100}, {786, 100}, {kRest, 100}, {659, 100}, {589, 100},
    // bar 7: down to the leading note
    {523, 100}, {kRest, 100}, {659, 100}, {589, 100}, {kRest, 100}, {495, 100}, {kRest, 100}, {441, 100},
    // bar 8: full close on G
    {393, 250}, {kRest, 100}, {589, 100}, {393, 250}, {kRest, 250},
    // bar 9: a quick run down from E
    {659, 100}, {kRest, 100}, {659, 100}, {589, 100}, {523, 100}, {kRest, 100}, {441, 250},
    // bar 10: the same a step lower, from D
    {589, 100}, {kRest, 100}, {589, 100}, {523, 100}, {495, 100}, {kRest, 100}, {393, 250},
    // last bar: up the G chord and a long high G
    {495, 100}, {589, 100}, {786, 100}, {kRest, 100}, {740, 100}, {882, 100}, {kRest, 100}, {786, 300},
    {-1, -1},
};

// Tune 8, the title march in C: a quarter note is 198 ms and a half note 467 ms before the gap,
// one bar per row. 136 entries (57 half notes, 8 rests); it plays for 49.1 s and ends on a bar
// of silence.
inline constexpr TuneEntry kTune8[] = {
    // First strain: the call and its answer, closing on D
    {782, 467}, {522, 198}, {586, 198},  // 1
    {658, 198}, {697, 198}, {782, 467},  // 2
    {522, 467}, {522, 467},  // 3
    {880, 198}, {782, 198}, {697, 198}, {658, 198},  // 4
    {697, 467}, {586, 198}, {658, 198},  // 5
    {697, 198}, {782, 198}, {880, 467},  // 6
    {782, 467}, {658, 198}, {522, 198},  // 7
    {586, 467}, {kRestTune8, 467},  // 8
    // The call again, an octave higher in bar 11, closing on C
    {782, 467}, {522, 198}, {586, 198},  // 9
    {658, 198}, {697, 198}, {782, 467},  // 10
    {1044, 467}, {1044, 467},  // 11
    {988, 198}, {880, 198}, {782, 198}, {697, 198},  // 12
    {658, 467}, {880, 198}, {782, 198},  // 13
    {697, 198}, {658, 198}, {586, 467},  // 14
    {658, 198}, {522, 198}, {586, 198}, {494, 198},  // 15
    {522, 467}, {kRestTune8, 467},  // 16
    // Second strain: the call in A minor, turning to G
    {658, 467}, {440, 198}, {494, 198},  // 17
    {522, 198}, {586, 198}, {658, 467},  // 18
    {440, 467}, {440, 467},  // 19
    {697, 198}, {658, 198}, {586, 198}, {522, 198},  // 20
    {494, 467}, {391, 198}, {494, 198},  // 21
    {586, 198}, {782, 198}, {697, 198}, {586, 198},  // 22
    {658, 467}, {522, 198}, {658, 198},  // 23
    {586, 467}, {kRestTune8, 467},  // 24
    // The call a third time, stepping down broadly to C
    {782, 467}, {522, 198}, {586, 198},  // 25
    {658, 198}, {697, 198}, {782, 467},  // 26
    {522, 467}, {522, 467},  // 27
    {880, 198}, {782, 198}, {697, 198}, {658, 198},  // 28
    {586, 467}, {988, 198}, {880, 198},  // 29
    {782, 467}, {697, 467},  // 30
    {658, 467}, {586, 467},  // 31
    {522, 467}, {kRestTune8, 467},  // 32
    // Trio in F, after a one-beat lead-in
    {522, 198},  // lead-in
    {697, 467}, {782, 198}, {880, 198},  // 33
    {932, 467}, {880, 198}, {782, 198},  // 34
    {880, 467}, {697, 467},  // 35
    {522, 198}, {586, 198}, {658, 198}, {697, 198},  // 36
    {782, 467}, {658, 198}, {522, 198},  // 37
    {586, 198}, {658, 198}, {697, 198}, {782, 198},  // 38
    {880, 467}, {782, 467},  // 39
    {697, 467}, {kRestTune8, 467},  // 40
    // Closing strain: the call at the top, a held pause on D, the last chord
    {782, 467}, {1044, 198}, {1172, 198},  // 41
    {1316, 467}, {1172, 198}, {1044, 198},  // 42
    {988, 467}, {782, 198}, {880, 198},  // 43
    {1172, 467}, {kRestTune8, 467},  // 44
    {1044, 467}, {782, 198}, {658, 198},  // 45
    {697, 467}, {586, 467},  // 46
    {1044, 467}, {522, 467},  // 47
    // The closing bar of silence
    {kRestTune8, 467}, {kRestTune8, 467},  // 48
    {-1, -1},
};

}  // namespace zt

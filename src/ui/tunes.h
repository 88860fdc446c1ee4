// The tune player of the PC speaker: the opening's tunes and the map's jingle. Owns no state.
#pragma once

namespace zt {

// Plays tune 1..8 `times` times; returns at the end or as soon as a key is waiting (then every
// waiting key is read).
void PlayTune(int tune, int times);
void Tone(int frequency, int durationMs);

}  // namespace zt

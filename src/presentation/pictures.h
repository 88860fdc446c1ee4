// The five full-screen pictures of ZT.IMG, the opening sequence and the tune player. Owns the
// picture buffer of the game state.
#pragma once
#include <array>
#include <cstdint>

#include "game_state.h"
#include "platform/graphics.h"

namespace zt {

// Packed length of each picture, built into the program (the file has no directory).
inline constexpr std::array<int, 6> kPicturePackedLength = {0, 6765, 9354, 7364, 8883, 5549};
inline constexpr int kPictureFileSize = 37915;

using PictureBuffer = decltype(GameState::pictureBuffer);
PictureBuffer& ThePictureBuffer();

// File offset of picture n (1..5).
int PictureOffset(int n);
// Unpacks picture n into the buffer; a missing ZT.IMG stops with the data-file stop.
void LoadPicture(int n, PictureBuffer& buffer);
void LoadPicture(int n);
// Shows the picture buffer; the caller has set the background colour.
void ShowPicture();
// Pictures 1 and 2 with tunes 8 and 1; leaves picture 3 in the buffer.
void PlayIntro();
// Plays tune 1..8 `times` times; returns at the end or as soon as a key is waiting (then every
// waiting key is read).
void PlayTune(int tune, int times);
void Tone(int frequency, int durationMs);

}  // namespace zt

// The five full-screen pictures of ZT.IMG: where each lies in the file, its unpacking into the
// picture buffer and its showing. Owns the picture buffer of the game state.
#pragma once
#include <array>
#include <cstdint>

#include "game_state.h"
#include "platform/graphics.h"

namespace zt {

// Packed length of each picture, built into the program (the file has no directory).
inline constexpr std::array<int, 6> kPicturePackedLength = {0, 6765, 9354, 7364, 8883, 5549};
inline constexpr int kPictureFileSize = 37915;

using PictureBuffer = decltype(GameState::Run::pictureBuffer);
PictureBuffer& ThePictureBuffer();

// File offset of picture n (1..5).
int PictureOffset(int n);
// Unpacks picture n into the buffer; a missing ZT.IMG stops with the data-file stop.
void LoadPicture(int n, PictureBuffer& buffer);
void LoadPicture(int n);
// Shows the picture buffer; the caller has set the background colour.
void ShowPicture();
}  // namespace zt

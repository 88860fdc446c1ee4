// ZT.IMG: the five pictures drawn, read back as CGA display memory, packed with the run-length
// codec and each padded to the packed length the game has built in. Owns no state; it draws on
// the screen of the graphics services, so a host must be set.
#pragma once
#include <optional>

#include "platform/graphics.h"
#include "zbuild/binary.h"
#include "zbuild/problems.h"
#include "zbuild/sprites.h"

namespace zt::zbuild {

inline constexpr int kPictureCount = 5;

// Clears the screen (SetGraphMode) and draws picture n, 1 to 5, with the sprites of `sprites`.
void DrawPicture(int n, const SpriteArt& sprites);

// Packs one picture's display memory and pads it with empty literal blocks (0x00, which decode to
// nothing) to exactly `length` bytes; false when it packs larger.
bool PackPadded(const std::uint8_t* memory, std::size_t length, Bytes& out);

// The whole ZT.IMG, 37,915 bytes; nothing, with a problem, when a picture packs too large.
std::optional<Bytes> PictureFile(const SpriteArt& sprites, Problems& problems);

}  // namespace zt::zbuild

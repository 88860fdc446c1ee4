// Zt.Fig from the sprite art: 59 sprites of 15 lines of 10 colour digits, each one FigureRecord
// (formats/figure_record.h). Owns no state.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "formats/figure_record.h"
#include "world/sprites.h"
#include "zbuild/binary.h"
#include "zbuild/problems.h"

namespace zt::zbuild {

// The art: lines starting with '#' and empty lines between sprites are ignored; each sprite is a
// header line "= N role", N from 0 to 58 in order, followed by 15 lines of exactly 10 digits '0'
// to '3'. Gives the whole Zt.Fig, or nothing after adding what is wrong to `problems`.
std::optional<Bytes> SpriteFile(const std::string& file, const std::vector<std::string>& lines,
                                Problems& problems);

// The sprite set as the builder draws from it, sprite 0 first.
using SpriteArt = std::array<FigureRecord, kSpriteCount>;
// The sprites of a Zt.Fig that SpriteFile made.
SpriteArt SpritesOfFile(const Bytes& fig);

}  // namespace zt::zbuild

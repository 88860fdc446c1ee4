// Zt.Fig from the sprite art: 59 sprites of 15 lines of 10 colour digits, each one record of 15
// PStrings. Owns no state.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "zbuild/binary.h"
#include "zbuild/problems.h"

namespace zt::zbuild {

inline constexpr int kSpriteCount = 59;
inline constexpr int kSpriteLines = 15;
inline constexpr int kSpriteWidth = 10;
inline constexpr int kFigureRecordSize = 165;

// The art: lines starting with '#' and empty lines between sprites are ignored; each sprite is a
// header line "= N role", N from 0 to 58 in order, followed by 15 lines of exactly 10 digits '0'
// to '3'. Gives the whole Zt.Fig, or nothing after adding what is wrong to `problems`.
std::optional<Bytes> SpriteFile(const std::string& file, const std::vector<std::string>& lines,
                                Problems& problems);

}  // namespace zt::zbuild

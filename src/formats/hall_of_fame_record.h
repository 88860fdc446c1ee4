// HallOfFameRecord (24 bytes), one winner in a base's hall of fame, NAME.SDF: the records one
// after another in the order of the victories, no header; a shorter tail is no entry. Owns no
// state.
//
//   offset width  field
//      0    13    name       PString[12], stored scrambled: the player's name
//     13    11    scoreText  PString[10], stored scrambled: the score in decimal, "-" first when negative
//
// Use: DecodeHallOfFameRecord gives both texts plain; EncodeHallOfFameRecord scrambles them, cuts
// them to 12 and 10 characters and writes zeros after them. HallOfFameScoreText makes the score's
// text as the game stores it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "formats/fields.h"

namespace zt {

inline constexpr std::size_t kHallOfFameRecordSize = 24;
inline constexpr int kHallNameMax = 12;
inline constexpr int kHallScoreMax = 10;

struct HallOfFameRecord {
    std::string name;       // plain, at most 12 characters
    std::string scoreText;  // plain, at most 10 characters
};

enum class HallOfFameField : std::size_t { Name, ScoreText };
inline constexpr std::array<FieldSpec, 2> kHallOfFameFields = {{
    TextField("name", 0, kHallNameMax, true),
    TextField("scoreText", 13, kHallScoreMax, true),
}};
static_assert(FieldsFill(kHallOfFameFields, kHallOfFameRecordSize));
constexpr const FieldSpec& Field(HallOfFameField f) { return kHallOfFameFields[static_cast<std::size_t>(f)]; }

using HallOfFameRecordBytes = std::array<std::uint8_t, kHallOfFameRecordSize>;

HallOfFameRecord DecodeHallOfFameRecord(std::span<const std::uint8_t, kHallOfFameRecordSize> bytes);
HallOfFameRecordBytes EncodeHallOfFameRecord(const HallOfFameRecord& record);
// The score as the record keeps it: decimal, no leading blanks or zeros, a minus sign when
// negative, cut to 10 characters.
std::string HallOfFameScoreText(std::int32_t score);

}  // namespace zt

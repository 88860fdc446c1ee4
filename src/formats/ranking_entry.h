// RankingEntry (13 bytes), one line of a base's top ten; NAME.rec holds exactly ten of them, best
// first. Owns no state.
//
//   offset width  field
//      0     9    name   PString[8], stored scrambled
//      9     4    score  int32, little-endian, signed
//
// Use: read a record's 13 bytes into a RankingEntryBytes and DecodeRankingEntry it; the entry's
// name is plain. EncodeRankingEntry gives the 13 bytes to write (the name scrambled, cut to 8,
// zeros after it). The placeholder of a new file is kRankingPlaceholder with score 0.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "formats/fields.h"

namespace zt {

inline constexpr std::size_t kRankingEntrySize = 13;
inline constexpr int kRankingNameMax = 8;
inline constexpr int kRankingEntries = 10;
inline constexpr char kRankingPlaceholder[] = "........";  // the name of each entry of a new file

struct RankingEntry {
    std::string name;  // plain, at most 8 characters
    std::int32_t score = 0;
};

enum class RankingField : std::size_t { Name, Score };
inline constexpr std::array<FieldSpec, 2> kRankingFields = {{
    TextField("name", 0, kRankingNameMax, true),
    IntegerField("score", 9, 4),
}};
static_assert(FieldsFill(kRankingFields, kRankingEntrySize));
constexpr const FieldSpec& Field(RankingField f) { return kRankingFields[static_cast<std::size_t>(f)]; }

using RankingEntryBytes = std::array<std::uint8_t, kRankingEntrySize>;

RankingEntry DecodeRankingEntry(std::span<const std::uint8_t, kRankingEntrySize> bytes);
RankingEntryBytes EncodeRankingEntry(const RankingEntry& entry);

}  // namespace zt

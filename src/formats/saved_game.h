// SavedGame (3,265 bytes), the one record of a saved game, NAME.CCL. Owns no state.
//
//   offset width  field
//      0    16    password  PString[15], stored scrambled
//     16     1    level     the labyrinth number (its low byte)
//     17     1    keys      keys held (low byte)
//     18     1    shots     shots held (low byte)
//     19     4    score     int32, little-endian, signed
//     23     2    timeUsed  16-bit, little-endian: time bar units used in this labyrinth
//     25  3240    grid      the 36 x 90 cell codes, row 1 first, 90 bytes a row
//
// Use: DecodeSavedGame of the file's 3,265 bytes gives the plain password and the values as
// stored; EncodeSavedGame gives the bytes to write (the password scrambled and cut to 15). The
// grid has the layout and the size of the game's Grid, so the two assign to each other. What a
// restore makes of the values (one key, one shot and 100 points less) is the restoring code's.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "formats/fields.h"

namespace zt {

inline constexpr std::size_t kSavedGameSize = 3265;
inline constexpr int kPasswordMax = 15;
inline constexpr std::size_t kSavedGridCells = 36 * 90;

struct SavedGame {
    std::string password;  // plain, at most 15 characters
    std::uint8_t level = 0;
    std::uint8_t keys = 0;
    std::uint8_t shots = 0;
    std::int32_t score = 0;
    std::uint16_t timeUsed = 0;
    std::array<std::uint8_t, kSavedGridCells> grid{};
};

enum class SavedGameField : std::size_t { Password, Level, Keys, Shots, Score, TimeUsed, Grid };
inline constexpr std::array<FieldSpec, 7> kSavedGameFields = {{
    TextField("password", 0, kPasswordMax, true),
    IntegerField("level", 16, 1),
    IntegerField("keys", 17, 1),
    IntegerField("shots", 18, 1),
    IntegerField("score", 19, 4),
    IntegerField("timeUsed", 23, 2),
    RawField("grid", 25, kSavedGridCells),
}};
static_assert(FieldsFill(kSavedGameFields, kSavedGameSize));
constexpr const FieldSpec& Field(SavedGameField f) { return kSavedGameFields[static_cast<std::size_t>(f)]; }

using SavedGameBytes = std::array<std::uint8_t, kSavedGameSize>;

SavedGame DecodeSavedGame(std::span<const std::uint8_t, kSavedGameSize> bytes);
SavedGameBytes EncodeSavedGame(const SavedGame& game);

}  // namespace zt

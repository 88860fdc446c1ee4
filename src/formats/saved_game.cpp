// The saved game's record, read and written through its field list.
#include "formats/saved_game.h"

#include <algorithm>

namespace zt {

SavedGame DecodeSavedGame(std::span<const std::uint8_t, kSavedGameSize> bytes) {
    SavedGame game;
    game.password = GetText(bytes, Field(SavedGameField::Password));
    game.level = static_cast<std::uint8_t>(GetUnsigned(bytes, Field(SavedGameField::Level)));
    game.keys = static_cast<std::uint8_t>(GetUnsigned(bytes, Field(SavedGameField::Keys)));
    game.shots = static_cast<std::uint8_t>(GetUnsigned(bytes, Field(SavedGameField::Shots)));
    game.score = GetSigned(bytes, Field(SavedGameField::Score));
    game.timeUsed = static_cast<std::uint16_t>(GetUnsigned(bytes, Field(SavedGameField::TimeUsed)));
    const RecordIn grid = GetRaw(bytes, Field(SavedGameField::Grid));
    std::copy(grid.begin(), grid.end(), game.grid.begin());
    return game;
}

SavedGameBytes EncodeSavedGame(const SavedGame& game) {
    SavedGameBytes bytes{};
    PutText(bytes, Field(SavedGameField::Password), game.password);
    PutInteger(bytes, Field(SavedGameField::Level), game.level);
    PutInteger(bytes, Field(SavedGameField::Keys), game.keys);
    PutInteger(bytes, Field(SavedGameField::Shots), game.shots);
    PutInteger(bytes, Field(SavedGameField::Score), game.score);
    PutInteger(bytes, Field(SavedGameField::TimeUsed), game.timeUsed);
    PutRaw(bytes, Field(SavedGameField::Grid), game.grid);
    return bytes;
}

}  // namespace zt

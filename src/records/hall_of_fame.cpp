// The hall of fame. Until its file is kept, the winner alone is listed in the mirror.
#include "records/hall_of_fame.h"

#include <string>

#include "game_state.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
// The list is typed into the mirror of the final challenge, which keeps its glass.
#include "finale/mirror.h"
#include "ui/windows.h"

namespace zt {

void HallOfFameEntry() {
    const GameState& s = State();
    SetColor(2);
    SetTextStyle(SmallFont, HorizDir, 4);
    RestoreMirror();
    OutTextXY(109, 30, "SALON DE LA FAMA:");
    SetTextStyle(SmallFont, HorizDir, 3);
    SetColor(1);
    const std::string line = (s.playerName + " --> " + std::to_string(s.score)).substr(0, 24);
    TypeText(109, 50, 1, 50, line);
}

}  // namespace zt

// The wandering figure. Until it walks, it stands unseen where PlaceFigure put it, and meeting it
// only takes it out of the player's way.
#include "world/figure.h"

#include "game_state.h"
#include "world/sectors.h"

namespace zt {

void FigureTimers(std::uint16_t, std::uint16_t) {}
void FigureStep() {}
void AnimateFigure(int, int) {}

void FigureEncounter() {
    GameState& s = State();
    SetCell(s.figRow, s.figCol, Floor);
    if (s.figRow >= 1 && s.figRow <= kSectorRows && s.figCol >= 1 && s.figCol <= kSectorCols)
        s.occupancy[s.figRow][s.figCol] = 0;
}

}  // namespace zt

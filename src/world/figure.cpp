// The wandering figure. Until it walks, it stands unseen where PlaceFigure put it, and meeting it
// only takes it out of the player's way. Writes the figure's place, figState and occupancy in the
// game state.
#include "world/figure.h"

#include "game_state.h"
#include "platform/services.h"
#include "world/sectors.h"

namespace zt {

void PlaceFigure() {
    GameState& s = State();
    bool freeCell = false;
    for (int row = 1; row <= kSectorRows; ++row)
        for (int col = 1; col <= kSectorCols; ++col) {
            const bool free = CellIs(row, col, Floor) || CellIs(row, col, PlayerCell);
            s.occupancy[row][col] = free ? 0 : 2;
            if (free && row <= kSectorRows - 1) freeCell = true;
        }
    Randomize();
    // The old game drew random cells until it hit a free one, and so hung for ever in a sector
    // whose rows 1 to 11 hold none; such a sector now simply has no figure.
    if (!freeCell) {
        s.figRow = kNoFigureRow;
        s.figCol = 0;
        s.figState = kNoFigureState;
        return;
    }
    do {
        s.figRow = static_cast<std::int16_t>(Random(kSectorRows - 1) + 1);
        s.figCol = static_cast<std::int16_t>(Random(kSectorCols) + 1);
    } while (s.occupancy[s.figRow][s.figCol] != 0);
    SetCell(s.figRow, s.figCol, Figure);
    s.occupancy[s.figRow][s.figCol] = 1;
    s.figState = 0;
}

bool FigureInSector() { return State().figRow != kNoFigureRow; }

void FigureTimers(std::uint16_t, std::uint16_t) {}
void FigureStep() {}
void AnimateFigure(int, int) {}

void FigureEncounter() {
    GameState& s = State();
    SetCell(s.figRow, s.figCol, Floor);
    if (InsideSector(s.figRow, s.figCol)) s.occupancy[s.figRow][s.figCol] = 0;
}

}  // namespace zt

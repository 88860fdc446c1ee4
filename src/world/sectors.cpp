// Sector-relative access to the grid.
#include "world/sectors.h"

#include "game_state.h"

namespace zt {
namespace {

// The grid byte behind a sector-relative position, or null outside the limits.
std::uint8_t* CellPtr(int row, int col) {
    if (col < 1 || col > 44 || row < 1 || row > 17) return nullptr;
    GameState& s = State();
    const SectorRect& r = SectorTable[s.labyrinth.sector < 10 ? s.labyrinth.sector : 0];
    int R = r.rowOrigin + row, C = r.colOrigin + col;
    if (R < 1 || R > kGridRows || C < 1 || C > kGridCols) return nullptr;
    return &GridCell(s.labyrinth.grid, R, C);
}

}  // namespace

bool CellIs(int row, int col, CellCode code) {
    const std::uint8_t* p = CellPtr(row, col);
    return p && *p == code;
}

void SetCell(int row, int col, CellCode code) {
    if (std::uint8_t* p = CellPtr(row, col)) *p = code;
}

CellCode CellAt(int row, int col) {
    const std::uint8_t* p = CellPtr(row, col);
    return p ? *p : 0;
}

int SectorOf(int gridRow, int gridCol) {
    for (int s = 1; s <= 9; ++s) {
        const SectorRect& r = SectorTable[s];
        if (gridRow >= r.rowMin && gridRow <= r.rowMax && gridCol >= r.colMin && gridCol <= r.colMax) return s;
    }
    return 0;
}

}  // namespace zt

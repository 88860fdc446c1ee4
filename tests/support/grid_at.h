// The labyrinth's cells by sector, for the tests of the world: the cell (row, col) of `sector`,
// counted from 1 within the sector, read and set in the game state's grid.
#pragma once
#include "game_state.h"
#include "formats/grid.h"
#include "world/sectors.h"

namespace zt::test {

inline CellCode GridAt(int sector, int row, int col) {
    return GridCell(State().labyrinth.grid, SectorTable[sector].rowOrigin + row, SectorTable[sector].colOrigin + col);
}

inline void SetGridAt(int sector, int row, int col, CellCode code) {
    GridCell(State().labyrinth.grid, SectorTable[sector].rowOrigin + row, SectorTable[sector].colOrigin + col) = code;
}

}  // namespace zt::test

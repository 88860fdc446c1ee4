// The nine sectors of the grid, the tables that place them, and the two sector-relative cell
// operations every part of the game uses. Owns no state (the grid and `sector` are game state).
#pragma once
#include <array>
#include <cstdint>

#include "formats/grid.h"

namespace zt {

struct SectorRect {
    std::int16_t rowMin, rowMax, colMin, colMax;  // Grid rows and columns the sector covers
    std::int16_t rowOrigin, colOrigin;            // Grid row = rowOrigin + row, column = colOrigin + col
};

//                                         rowMin rowMax colMin colMax rowOrigin colOrigin
inline constexpr std::array<SectorRect, 10> SectorTable = {{
    {0, 0, 0, 0, 0, 0},  // (no sector 0)
    {1, 12, 1, 30, 0, 0},
    {1, 12, 31, 60, 0, 30},
    {1, 12, 61, 90, 0, 60},
    {13, 24, 1, 30, 12, 0},
    {13, 24, 31, 60, 12, 30},
    {13, 24, 61, 90, 12, 60},
    {25, 36, 1, 30, 24, 0},
    {25, 36, 31, 60, 24, 30},
    {25, 36, 61, 90, 24, 60},
}};

// The sector reached by leaving a sector in a direction; 0 where the labyrinth ends.
//                                                       up  ur   r  dr   d  dl   l  ul
inline constexpr std::array<std::array<std::int16_t, 8>, 10> SectorNeighbours = {{
    {0, 0, 0, 0, 0, 0, 0, 0},  // (no sector 0)
    {0, 0, 2, 5, 4, 0, 0, 0},
    {0, 0, 3, 6, 5, 4, 1, 0},
    {0, 0, 0, 0, 6, 5, 2, 0},
    {1, 2, 5, 8, 7, 0, 0, 0},
    {2, 3, 6, 9, 8, 7, 4, 1},
    {3, 0, 0, 0, 9, 8, 5, 2},
    {4, 5, 8, 0, 0, 0, 0, 0},
    {5, 6, 9, 0, 0, 0, 7, 4},
    {6, 0, 0, 0, 0, 0, 8, 5},
}};

// Grid rows 13 and 25 and columns 31 and 61: ordinary cells, but never a random prisoner's, and
// left out of the map.
constexpr bool IsSeamRow(int row) { return row == 13 || row == 25; }
constexpr bool IsSeamCol(int col) { return col == 31 || col == 61; }

// Whether the sector-relative (row, col) is one of the sector's own 12 x 30 cells.
constexpr bool InsideSector(int row, int col) { return row >= 1 && row <= kSectorRows && col >= 1 && col <= kSectorCols; }

// Whether the cell at the sector-relative (row, col) of the sector on screen holds `code`. The
// limits reach one sector beyond the right and bottom edges (up to row 17, column 44), so a step
// or a shot can look at the first row or column of the neighbouring sector.
bool CellIs(int row, int col, CellCode code);
void SetCell(int row, int col, CellCode code);
// The code at a sector-relative position, or 0 outside the limits.
CellCode CellAt(int row, int col);

// The first sector whose rectangle holds the Grid cell.
int SectorOf(int gridRow, int gridCol);

}  // namespace zt

// The labyrinth grid: 36 rows by 90 columns of one-byte cell codes, seen one sector of 12 x 30 at a
// time, and the sector tables. The grid itself lives in the game state.
#pragma once
#include <array>
#include <cstdint>

namespace zt {

inline constexpr int kGridRows = 36;
inline constexpr int kGridCols = 90;
inline constexpr int kGridCells = kGridRows * kGridCols;  // 3,240
inline constexpr int kSectorRows = 12;
inline constexpr int kSectorCols = 30;

// Row by row: cell (row r, column c), both from 1, is byte (r - 1) * 90 + (c - 1).
using Grid = std::array<std::uint8_t, kGridCells>;

using CellCode = std::uint8_t;
inline constexpr CellCode Floor = '0';
inline constexpr CellCode Wall = '1';
inline constexpr CellCode ShotItem = '2';
inline constexpr CellCode Exit = '3';
inline constexpr CellCode OneTryDoor = '4';
inline constexpr CellCode PlayerCell = '5';
inline constexpr CellCode KeyItem = '6';
inline constexpr CellCode TimeItem = '7';
inline constexpr CellCode RetryDoor = '8';
inline constexpr CellCode QuietWall = '9';
inline constexpr CellCode Prisoner = 'E';
inline constexpr CellCode Figure = 'M';

// Directions, clockwise from up; the player's `facing` is one.
enum Direction : int { Up = 0, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft };

inline std::uint8_t& GridCell(Grid& grid, int row, int col) { return grid[(row - 1) * kGridCols + (col - 1)]; }
inline std::uint8_t GridCell(const Grid& grid, int row, int col) { return grid[(row - 1) * kGridCols + (col - 1)]; }

}  // namespace zt

// ZT.LAB: the packed labyrinths, one record after the other, each a 16-bit length and the packed
// grid. Owns no state; LoadLabyrinth fills the grid it is given.
#pragma once
#include <cstdint>

#include "formats/grid.h"

namespace zt {

inline constexpr int kMaxPackedLabyrinth = 3290;

// Fills `grid` with labyrinth n (0 and 1 both give the first). A missing file stops the program
// with the data-file stop; a record that cannot be read (the number is beyond the last record, or
// it is cut short) with the run-time error report; a damaged record with the data-file stop.
void LoadLabyrinth(int n, Grid& grid);

}  // namespace zt

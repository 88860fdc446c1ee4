// ZT.LAB from the text maps: each map is checked, packed with the run-length codec and becomes one
// record (length word, packed grid). Owns no state.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "formats/grid.h"
#include "zbuild/binary.h"
#include "zbuild/problems.h"

namespace zt::zbuild {

// A map: optional leading comment lines starting with '#', then 36 lines of 90 cell codes '0' to
// '9', with exactly one start cell and at least one exit. Empty lines at the very end are allowed.
// Gives the grid, or nothing after adding what is wrong to `problems` (`file` names the map there).
std::optional<Grid> ParseLabyrinth(const std::string& file, const std::vector<std::string>& lines,
                                   Problems& problems);

// The ZT.LAB record of a grid: the 16-bit little-endian packed length, then the packed bytes.
// Nothing, and a problem for `file`, when the grid packs to more than the game's 3,290-byte record
// buffer holds.
std::optional<Bytes> LabyrinthRecord(const std::string& file, const Grid& grid, Problems& problems);

}  // namespace zt::zbuild

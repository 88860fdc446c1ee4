// The data builder: reads the assets, checks and converts all of them, and only when nothing is
// wrong writes the game files. Owns no state.
#pragma once
#include <filesystem>
#include <iosfwd>

namespace zt::zbuild {

// From ASSETS_DIR:
//   labyrinths/lab*.txt (in name order) -> ZT.LAB
//   sprites/sprites.txt                 -> Zt.Fig
//   the picture drawings (with sprites) -> ZT.IMG
//   help/ayuda.txt                      -> ZT.HLP (none, with a warning, without help/)
//   questions/NAME.txt                  -> NAME.pgs and NAME.AUT
// into `out` (created when missing). Writes one line per file to `log`; every problem found goes
// to `err`, and then nothing is written and the result is 1. The result is 0 on success.
// The pictures are drawn with the graphics services, so a host must be set.
int BuildGameFiles(const std::filesystem::path& assets, const std::filesystem::path& out, std::ostream& log,
                   std::ostream& err);

}  // namespace zt::zbuild

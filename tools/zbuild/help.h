// ZT.HLP from the help text: the UTF-8 lines of the assets as the game's text file, in code page
// 437, each line ended by CR LF and the whole text by a Ctrl-Z. Owns no state.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "zbuild/binary.h"
#include "zbuild/problems.h"

namespace zt::zbuild {

// The help viewer shows 50 characters of a line; a longer line would lose its end on screen.
inline constexpr int kHelpLineMax = 50;

// Every line of the source is one line of help, shown as it stands (the viewer turns pages of 17
// lines). A line longer than 50 characters, a character code page 437 lacks, a control character
// or broken UTF-8 is refused with its file and line. Gives the whole ZT.HLP, or nothing after
// adding what is wrong to `problems`.
std::optional<Bytes> HelpFile(const std::string& file, const std::vector<std::string>& lines, Problems& problems);

}  // namespace zt::zbuild

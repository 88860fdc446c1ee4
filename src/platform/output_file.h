// Writing a file the program makes for the person who runs it (a screenshot, the tone log): the
// whole file or nothing. Owns no state.
#pragma once
#include <string>
#include <string_view>

namespace zt {

// Writes `bytes` as the file `path` (any path, not only the current directory). The bytes go to a
// new file beside it that takes the name once all of them are written, so a full disk or a folder
// that cannot be written leaves what stood under the name before, and never a part of the file.
// A path naming something other than a plain file (a pipe, a terminal) is written into directly.
// False, with `error` saying why, when the file could not be written.
bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace zt

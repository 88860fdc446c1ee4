// Reading the text assets as lines, the same way for every kind of asset. Owns no state.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace zt::zbuild {

// The lines of a text file without their line ends. A carriage return before a line end and a
// UTF-8 byte-order mark at the start are dropped, so files saved by any editor read alike.
// False when the file cannot be read.
bool ReadAssetLines(const std::filesystem::path& path, std::vector<std::string>& lines);

// The same cut into lines, for text already in memory.
std::vector<std::string> SplitLines(const std::string& text);

// A byte as an author would want it named in a message: 'x' for a printable character, otherwise
// its value in hexadecimal.
std::string DescribeByte(char ch);

}  // namespace zt::zbuild

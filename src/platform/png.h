// Writing the screen as a PNG file, through libpng.
#pragma once
#include <string>

namespace zt {

// The screen as it is shown now (colour 0 in the background colour), as an indexed image of its
// four colours, compressed: a few kilobytes. False when it cannot be written (and then no file is
// left behind).
bool WriteScreenPng(const std::string& path);

}  // namespace zt

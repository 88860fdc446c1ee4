// Writing the screen as a PNG file, without any image library.
#pragma once
#include <string>

namespace zt {

// The screen as it is shown now (colour 0 in the background colour). False when it cannot be written.
bool WriteScreenPng(const std::string& path);

}  // namespace zt

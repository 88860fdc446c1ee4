// The builder's problems in its own English, as zbuild and labcheck print them. Owns no state.
#pragma once
#include <string>

#include "zbuild/problems.h"

namespace zt::zbuild {

// What is wrong, without the place: "the map has no exit ('3')".
std::string ProblemText(const Problem& p);
// With the place: "FILE:LINE: what", or "FILE: what" when no line is to blame.
std::string ProblemMessage(const Problem& p);

// The values as every language writes them: "U+00E9" for a code point, "0xFF" for a byte.
std::string CodePointName(int cp);
std::string HexByte(int b);

}  // namespace zt::zbuild

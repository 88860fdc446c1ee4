// The bytes of a game file as the builder makes them; the records inside are written through the
// game's own field lists (src/formats/). Owns no state.
#pragma once
#include <cstdint>
#include <vector>

namespace zt::zbuild {

using Bytes = std::vector<std::uint8_t>;

}  // namespace zt::zbuild

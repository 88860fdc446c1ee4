// The reversible text transform.
#include "formats/text_scrambler.h"

namespace zt {

std::string TextScrambler(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        auto c = static_cast<std::uint8_t>(ch);
        if (c >= kScrambleLow && c <= kScrambleHigh) ch = static_cast<char>(kScrambleLow + kScrambleHigh - c);
    }
    return out;
}

}  // namespace zt

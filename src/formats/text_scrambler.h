// The reversible transform that keeps texts from reading as plain text: the names, passwords,
// score texts and credits the game stores in its files, and the few texts it carries hidden in
// the program. Owns no state.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

// Mirrors every code from '0' (0x30) to 'z' (0x7A) within that range (digits, capitals and small
// letters, with the few signs between them); every other byte, the blank among them, stays.
// Applying it twice gives the text back.
inline constexpr std::uint8_t kScrambleLow = 0x30;
inline constexpr std::uint8_t kScrambleHigh = 0x7A;
std::string TextScrambler(std::string_view text);

}  // namespace zt

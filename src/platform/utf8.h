// The one UTF-8 decoder of the program, strict: it takes a character only when its lead byte,
// its continuation bytes and its value are all right (no overlong forms, no surrogates, nothing
// beyond U+10FFFF). Used by the code page conversion, by typed text and by the data tools, so
// that all of them agree on what is a character. Owns no state.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

enum class Utf8Fault : std::uint8_t {
    None,
    NotUtf8Byte,  // a byte that starts no character (a stray continuation byte, 0xC0, 0xC1, 0xF5 to 0xFF)
    Cut,          // the text ends inside a character
    Broken,       // a continuation byte missing, an overlong form, a surrogate or a value past U+10FFFF
};

struct Utf8Char {
    char32_t cp = 0;       // the character; 0 with a fault
    std::size_t size = 1;  // bytes taken: the character's, or with a fault its lead byte and the
                           // continuation bytes that follow it (at most three)
    Utf8Fault fault = Utf8Fault::None;
};

// The character at the start of `text`, which is not empty.
Utf8Char DecodeUtf8(std::string_view text);

// `cp` (a character, not a surrogate) written in UTF-8 at the end of `out`.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace zt

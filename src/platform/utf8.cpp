// The strict UTF-8 decoder.
#include "platform/utf8.h"

namespace zt {
namespace {

bool IsContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// A fault: the lead byte and the continuation bytes right after it, so that the rest of a broken
// character is not read as characters of its own.
Utf8Char Fault(std::string_view text, std::size_t expected, Utf8Fault fault) {
    // Starting at 1 takes the lead byte whatever follows, so a caller that steps by `size` moves
    // on. For E2 82 41 with three expected this stops at 2, and the 'A' is decoded next as itself.
    std::size_t size = 1;
    while (size < expected && size < text.size() && IsContinuation(static_cast<std::uint8_t>(text[size]))) ++size;
    return {0, size, fault};
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view text) {
    const auto b = static_cast<std::uint8_t>(text[0]);
    if (b < 0x80) return {b, 1, Utf8Fault::None};
    std::size_t size;
    char32_t cp, least;
    // 0xC0 and 0xC1 are left out because they could only spell values below 0x80.
    if (b >= 0xC2 && b <= 0xDF) {
        size = 2, cp = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        size = 3, cp = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        size = 4, cp = b & 0x07, least = 0x10000;
    } else {
        return {0, 1, Utf8Fault::NotUtf8Byte};
    }
    for (std::size_t k = 1; k < size; ++k) {
        // Tested before the byte is read, which keeps the index inside `text`.
        if (k == text.size()) return Fault(text, size, Utf8Fault::Cut);
        const auto c = static_cast<std::uint8_t>(text[k]);
        if (!IsContinuation(c)) return Fault(text, size, Utf8Fault::Broken);
        // Six bits per byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Needed because the lead byte alone lets through E0 80 80 (0), ED A0 80 (0xD800) and F4 90 80
    // 80 (0x110000). Their continuation bytes all matched, so the fault spans the whole sequence.
    if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return Fault(text, size, Utf8Fault::Broken);
    return {cp, size, Utf8Fault::None};
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp >= 0x10000) {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        // 0x20AC gives E2, then 82 and AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace zt

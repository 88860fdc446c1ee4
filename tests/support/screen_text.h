// Texts on the screen as the game draws them, for the scenario tests: a text checked glyph by
// glyph in the game's own fonts, as OutTextXY writes it and as TypeText types it.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/fonts.h"
#include "platform/graphics.h"

namespace zt::test {

using Screen = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

// Whether `text` stands on `screen` with its top-left corner at (x, y) in `colour`: every ink
// pixel of its glyphs has that colour and no other pixel of their cells has it.
inline bool TextShownIn(const Screen& screen, int x, int y, std::string_view text, int colour,
                        int font = DefaultFont, int size = 1) {
    const int height = FontHeight(font, size);
    for (char ch : text) {
        const Glyph& glyph = FindGlyph(font, size, static_cast<std::uint8_t>(ch));
        for (int gy = 0; gy < height; ++gy)
            for (int gx = 0; gx < glyph.advance; ++gx) {
                const int sx = x + gx, sy = y + gy;
                if (sx < 0 || sy < 0 || sx >= kScreenWidth || sy >= kScreenHeight) return false;
                const bool ink = gx < glyph.width && gy < glyph.height && glyph.Ink(gx, gy);
                if ((screen[sy * kScreenWidth + sx] == colour) != ink) return false;
            }
        x += glyph.advance;
    }
    return true;
}

// The same on the screen as it is now.
inline bool TextShown(int x, int y, std::string_view text, int colour, int font = DefaultFont, int size = 1) {
    return TextShownIn(Framebuffer(), x, y, text, colour, font, size);
}

// Whether `text` stands on `screen` at (x, y) in `colour` as TypeText types it in the small font
// with `spacing`: every ink pixel of each glyph in that colour and no other pixel of the glyph's
// cell in it; a blank moves the pen 5 pixels and the spacing.
inline bool TypedTextShownIn(const Screen& screen, int x, int y, std::string_view text, int colour, int size = 3,
                             int spacing = 1) {
    const int height = FontHeight(SmallFont, size);
    for (char ch : text) {
        const Glyph& glyph = FindGlyph(SmallFont, size, static_cast<std::uint8_t>(ch));
        for (int gy = 0; gy < height; ++gy)
            for (int gx = 0; gx < glyph.advance; ++gx) {
                const bool ink = gx < glyph.width && gy < glyph.height && glyph.Ink(gx, gy);
                if ((screen[(y + gy) * kScreenWidth + x + gx] == colour) != ink) return false;
            }
        x += ch == ' ' ? spacing + 5 : spacing + glyph.advance;
    }
    return true;
}

inline bool TypedTextShown(int x, int y, std::string_view text, int colour, int size = 3, int spacing = 1) {
    return TypedTextShownIn(Framebuffer(), x, y, text, colour, size, spacing);
}

}  // namespace zt::test

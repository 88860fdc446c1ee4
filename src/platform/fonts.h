// The game's three fonts, drawn by us as glyph art: the 8 x 8 default font, the small font at
// sizes 3 and 4, and the triplex font at size 1. Owns only constant glyph tables.
#pragma once
#include <cstdint>

namespace zt {

enum FontId : int { DefaultFont = 0, TriplexFont = 1, SmallFont = 2 };

// One glyph: `height` rows of `width` pixels, row-major, 1 = ink. `advance` is how far the pen
// moves after the glyph (what TextWidth adds up); it may be larger than `width`.
struct Glyph {
    int width = 0;
    int height = 0;
    int advance = 0;
    const std::uint8_t* bits = nullptr;
    bool Ink(int x, int y) const { return bits[y * width + x] != 0; }
};

// The glyph of a code-page-437 character in a font at a size. Sizes are mapped to the faces we
// have: the default font is drawn at size 1 and scaled by the caller for larger sizes; the small
// font has faces for sizes 3 and 4 (smaller sizes use 3, larger 4); the triplex font has one face.
// A character the face has no glyph for gives the face's blank-box glyph, never nullptr.
const Glyph& FindGlyph(int font, int size, std::uint8_t code);

// Whether the face draws `code` itself (not the blank box).
bool HasGlyph(int font, int size, std::uint8_t code);

// TextHeight of the face: the height of its glyph cell in pixels (8 for the default font).
int FontHeight(int font, int size);

}  // namespace zt

// Glyph lookup for the game's three fonts. The glyph art in font_default.inc, font_small3.inc and
// font_small4.inc is checked when compiling and turned into bit tables once, on first use; the
// triplex face is the default face made taller and bolder. Owns those constant tables only.
#include "fonts.h"

#include <array>
#include <cstddef>

namespace zt {
namespace {

// ---------------------------------------------------------------------------------------------
// Glyph art: a character code and its rows of '#' (ink) and '.' (paper), top row first.

constexpr int kMaxArtRows = 9;

struct GlyphArt {
    int code;  // 0..255, or kMissingCode for the box drawn for characters the face lacks
    const char* rows[kMaxArtRows];
};

constexpr int kMissingCode = -1;

#define G(code, ...) GlyphArt{code, {__VA_ARGS__}},
#define MISSING(...) GlyphArt{kMissingCode, {__VA_ARGS__}},

constexpr GlyphArt kDefaultArt[] = {
#include "font_default.inc"
};

constexpr GlyphArt kSmall4Art[] = {
#include "font_small4.inc"
};

constexpr GlyphArt kSmall3Art[] = {
#include "font_small3.inc"
};

#undef G
#undef MISSING

constexpr int RowLength(const char* row) {
    int n = 0;
    while (row[n] != '\0') ++n;
    return n;
}

constexpr int RowCount(const GlyphArt& art) {
    int n = 0;
    while (n < kMaxArtRows && art.rows[n] != nullptr) ++n;
    return n;
}

constexpr int ArtWidth(const GlyphArt& art) { return art.rows[0] == nullptr ? 0 : RowLength(art.rows[0]); }

// True when every glyph of the face has exactly `height` rows of one width between minWidth and
// maxWidth made of '#' and '.', every code appears once, and there is exactly one box for
// missing characters.
template <std::size_t N>
constexpr bool ArtIsSound(const GlyphArt (&face)[N], int height, int minWidth, int maxWidth) {
    bool seen[256] = {};
    int missing = 0;
    for (const GlyphArt& art : face) {
        if (art.code == kMissingCode) {
            ++missing;
        } else {
            if (art.code < 0 || art.code > 255 || seen[art.code]) return false;
            seen[art.code] = true;
        }
        if (RowCount(art) != height) return false;
        const int width = ArtWidth(art);
        if (width < minWidth || width > maxWidth) return false;
        for (int y = 0; y < height; ++y) {
            if (RowLength(art.rows[y]) != width) return false;
            for (int x = 0; x < width; ++x) {
                if (art.rows[y][x] != '#' && art.rows[y][x] != '.') return false;
            }
        }
    }
    return missing == 1;
}

// Cell heights and widths of the faces.
constexpr int kDefaultHeight = 8;   // every glyph 8 x 8, the gap drawn into the art
constexpr int kSmall4Height = 9;    // capitals 7 tall, 1 row for accents above, 1 for descenders
constexpr int kSmall3Height = 7;    // capitals 5 tall, accents on row 0, descenders on row 6
constexpr int kSmall4MaxWidth = 5;  // + 1 px gap: about 6 px a character
constexpr int kSmall3MaxWidth = 3;  // + 1 px gap: 4 px a character

static_assert(ArtIsSound(kDefaultArt, kDefaultHeight, 8, 8), "default font art is malformed");
static_assert(ArtIsSound(kSmall4Art, kSmall4Height, 1, kSmall4MaxWidth), "small font (4) art is malformed");
static_assert(ArtIsSound(kSmall3Art, kSmall3Height, 1, kSmall3MaxWidth), "small font (3) art is malformed");

// The triplex face: each default glyph with rows 1 and 4 drawn twice (the rows between the
// strokes of most letters, so bars keep their thickness) and every stroke thickened by one pixel
// to the right wherever a gap of two or more pixels follows it, so strokes never run together.
constexpr int kTriplexHeight = 10;
constexpr int kTriplexWidth = 9;
constexpr int kTriplexAdvance = 9;
constexpr int kTriplexSourceRow[kTriplexHeight] = {0, 1, 1, 2, 3, 4, 4, 5, 6, 7};

template <std::size_t N>
constexpr std::size_t ArtArea(const GlyphArt (&face)[N]) {
    std::size_t area = 0;
    for (const GlyphArt& art : face) area += static_cast<std::size_t>(RowCount(art) * ArtWidth(art));
    return area;
}

constexpr std::size_t kBitsTotal = ArtArea(kDefaultArt) + ArtArea(kSmall4Art) + ArtArea(kSmall3Art) +
                                   std::size(kDefaultArt) * kTriplexWidth * kTriplexHeight;

// ---------------------------------------------------------------------------------------------
// The built tables.

struct Face {
    std::array<Glyph, 256> drawn{};          // the glyphs the face has
    Glyph missing{};                         // its box for missing characters
    std::array<const Glyph*, 256> glyphs{};  // per code: into drawn, or the box
    int height = 0;
};

void LinkGlyphs(Face& face) {
    for (std::size_t code = 0; code < 256; ++code) {
        face.glyphs[code] = face.drawn[code].bits != nullptr ? &face.drawn[code] : &face.missing;
    }
}

struct Faces {
    std::array<std::uint8_t, kBitsTotal> bits{};
    std::size_t used = 0;
    Face defaultFace, small4, small3, triplex;
};

std::uint8_t* Take(Faces& all, std::size_t count) {
    std::uint8_t* block = all.bits.data() + all.used;
    all.used += count;
    return block;
}

// `gap` is the paper the pen leaves after each glyph (the default art has its gap drawn in).
template <std::size_t N>
void BuildFace(Faces& all, Face& face, const GlyphArt (&arts)[N], int height, int gap) {
    face.height = height;
    for (const GlyphArt& art : arts) {
        const int width = ArtWidth(art);
        std::uint8_t* bits = Take(all, static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) bits[y * width + x] = art.rows[y][x] == '#' ? 1 : 0;
        }
        const Glyph glyph{width, height, width + gap, bits};
        if (art.code == kMissingCode) {
            face.missing = glyph;
        } else {
            face.drawn[static_cast<std::size_t>(art.code)] = glyph;
        }
    }
    LinkGlyphs(face);
}

Glyph Embolden(Faces& all, const Glyph& source) {
    std::uint8_t* bits = Take(all, kTriplexWidth * kTriplexHeight);
    auto ink = [&](int x, int y) { return x >= 0 && x < source.width && source.Ink(x, y); };
    for (int y = 0; y < kTriplexHeight; ++y) {
        const int sy = kTriplexSourceRow[y];
        for (int x = 0; x < kTriplexWidth; ++x) {
            const bool on = ink(x, sy) || (ink(x - 1, sy) && !ink(x + 1, sy));
            bits[y * kTriplexWidth + x] = on ? 1 : 0;
        }
    }
    return Glyph{kTriplexWidth, kTriplexHeight, kTriplexAdvance, bits};
}

void BuildTriplex(Faces& all) {
    all.triplex.height = kTriplexHeight;
    all.triplex.missing = Embolden(all, all.defaultFace.missing);
    for (std::size_t code = 0; code < 256; ++code) {
        const Glyph& source = all.defaultFace.drawn[code];
        if (source.bits != nullptr) all.triplex.drawn[code] = Embolden(all, source);
    }
    LinkGlyphs(all.triplex);
}

const Faces& AllFaces() {
    static const Faces* const faces = [] {
        static Faces built;
        BuildFace(built, built.defaultFace, kDefaultArt, kDefaultHeight, 0);
        BuildFace(built, built.small4, kSmall4Art, kSmall4Height, 1);
        BuildFace(built, built.small3, kSmall3Art, kSmall3Height, 1);
        BuildTriplex(built);
        return &built;
    }();
    return *faces;
}

// Sizes map onto the faces we have: the small font has faces for 3 and 4 (smaller sizes use 3,
// larger ones 4); the default face is scaled by the caller; the triplex face has one size. An
// unknown font id falls back to the default face.
const Face& FaceFor(int font, int size) {
    const Faces& all = AllFaces();
    switch (font) {
        case SmallFont: return size <= 3 ? all.small3 : all.small4;
        case TriplexFont: return all.triplex;
        default: return all.defaultFace;
    }
}

}  // namespace

const Glyph& FindGlyph(int font, int size, std::uint8_t code) { return *FaceFor(font, size).glyphs[code]; }

bool HasGlyph(int font, int size, std::uint8_t code) { return FaceFor(font, size).drawn[code].bits != nullptr; }

int FontHeight(int font, int size) { return FaceFor(font, size).height; }

}  // namespace zt

// FigureRecord (165 bytes), one sprite of ZT.FIG ("Zt.Fig"); the file is these records one after
// another with no header, record 1 being sprite 0. Owns no state.
//
//   offset      width  field
//   11 (k - 1)    1    line k's length byte (k = 1..15, top line first): ignored by the game
//   11 (k - 1)+1 10    line k's pixels, left to right, each its colour as a digit '0' to '3'
//
// Each line is a PString of 10 whose length byte the game never looks at: it reads the ten
// pixel bytes whatever the length says. Encode writes 10 there.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/fields.h"

namespace zt {

inline constexpr std::size_t kFigureRecordSize = 165;
inline constexpr int kFigureLines = 15;
inline constexpr int kFigureLineWidth = 10;

struct FigureRecord {
    // [line 0..14][pixel 0..9]: the pixel bytes as stored, digits '0' to '3' in a good file.
    std::array<std::array<std::uint8_t, kFigureLineWidth>, kFigureLines> pixels{};
};

inline constexpr std::array<FieldSpec, 2 * kFigureLines> kFigureFields = [] {
    std::array<FieldSpec, 2 * kFigureLines> fields{};
    for (std::size_t k = 0; k < kFigureLines; ++k) {
        const std::size_t at = k * (kFigureLineWidth + 1);
        fields[2 * k] = IntegerField("line length", at, 1);
        fields[2 * k + 1] = RawField("line pixels", at + 1, kFigureLineWidth);
    }
    return fields;
}();
static_assert(FieldsFill(kFigureFields, kFigureRecordSize));

using FigureRecordBytes = std::array<std::uint8_t, kFigureRecordSize>;

FigureRecord DecodeFigureRecord(std::span<const std::uint8_t, kFigureRecordSize> bytes);
FigureRecordBytes EncodeFigureRecord(const FigureRecord& figure);

// The colour a pixel byte stands for. The four-colour mode keeps only the two low bits of a
// colour, so a digit 4 to 9 draws its value mod 4 (4 and 8 draw 0, 5 and 9 draw 1, and so on), as
// it did on the old display; a byte that is no digit draws 0.
constexpr int FigurePixelColour(std::uint8_t b) { return b < '0' || b > '9' ? 0 : (b - '0') % 4; }

}  // namespace zt

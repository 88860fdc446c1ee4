// The sprite record of ZT.FIG, read and written through its field list.
#include "formats/figure_record.h"

#include <algorithm>

namespace zt {

FigureRecord DecodeFigureRecord(std::span<const std::uint8_t, kFigureRecordSize> bytes) {
    FigureRecord figure;
    for (std::size_t k = 0; k < kFigureLines; ++k) {
        const RecordIn line = GetRaw(bytes, kFigureFields[2 * k + 1]);
        std::copy(line.begin(), line.end(), figure.pixels[k].begin());
    }
    return figure;
}

FigureRecordBytes EncodeFigureRecord(const FigureRecord& figure) {
    FigureRecordBytes bytes{};
    for (std::size_t k = 0; k < kFigureLines; ++k) {
        PutInteger(bytes, kFigureFields[2 * k], kFigureLineWidth);
        PutRaw(bytes, kFigureFields[2 * k + 1], figure.pixels[k]);
    }
    return bytes;
}

}  // namespace zt

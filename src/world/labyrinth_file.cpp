// Loading a labyrinth from ZT.LAB.
#include "world/labyrinth_file.h"

#include <array>
#include <cstring>

#include "platform/files.h"
#include "platform/services.h"
#include "ui/stops.h"
#include "world/rle.h"

namespace zt {
namespace {

std::uint16_t ReadLength(RecordFile& f) {
    std::uint8_t b[2];
    f.Read(&b[0]);
    f.Read(&b[1]);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

}  // namespace

void LoadLabyrinth(int n, Grid& grid) {
    RecordFile f;
    f.Assign("ZT.LAB");
    f.Reset(1, false);
    if (f.IoResult() != IoOk) FatalFileError("ZT.LAB");

    // Skip the records before the wanted one by their length words.
    std::int64_t position = 0;
    for (int i = 1; i < n; ++i) {
        std::uint16_t len = ReadLength(f);
        position += len + 2;
        f.Seek(position);
    }
    std::uint16_t len = ReadLength(f);
    // A length beyond the largest record is a damaged file; the old game read it into a buffer
    // too small for it.
    if (len > kMaxPackedLabyrinth) FatalFileError("ZT.LAB");
    std::array<std::uint8_t, kMaxPackedLabyrinth> packed{};
    if (f.BlockRead(packed.data(), len) != len) RunError(IoDiskReadError);
    f.Close();

    std::array<std::uint8_t, kMaxPackedLabyrinth> unpacked{};
    bool complete = false;
    std::size_t got = RleUnpack(packed.data(), unpacked.data(), len, unpacked.size(), &complete);
    // A block reaching past the record, more than the 3,290 bytes a record may unpack to, or too
    // few cells for a whole grid: the file is damaged. (The old loader unpacked into its buffer
    // whatever the blocks said, past its end too.)
    if (!complete || got < static_cast<std::size_t>(kGridCells)) FatalFileError("ZT.LAB");
    std::memcpy(grid.data(), unpacked.data(), kGridCells);
}

}  // namespace zt

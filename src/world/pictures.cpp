// The five full-screen pictures packed in ZT.IMG, unpacked into the picture buffer and shown.
// Owns the picture buffer of the game state, which holds one unpacked picture (picture 3, the
// progress board, from the end of the opening on).
#include "world/pictures.h"

#include "platform/files.h"
#include "platform/services.h"
#include "ui/stops.h"
#include "world/rle.h"

namespace zt {

PictureBuffer& ThePictureBuffer() { return State().run.pictureBuffer; }

int PictureOffset(int n) {
    int offset = 0;
    for (int i = 1; i < n && i <= 5; ++i) offset += kPicturePackedLength[i];
    return offset;
}

void LoadPicture(int n, PictureBuffer& buffer) {
    // Only pictures 1 to 5 exist; any other number leaves the buffer alone (the old loader read
    // from wherever its sum of lengths led).
    if (n < 1 || n > 5) return;
    RecordFile f;
    f.Assign("ZT.IMG");
    f.Reset(1, false);
    if (f.IoResult() != IoOk) FatalFileError("ZT.IMG");
    std::array<std::uint8_t, kPictureBytes> packed{};
    // A file that is merely too short is read as far as it goes: a picture that starts beyond its
    // end reads nothing, and the buffer keeps what it held there. A read that fails after the
    // file was opened stops the program with the run-time error report.
    f.Seek(PictureOffset(n), false);
    const int len = kPicturePackedLength[n];
    const std::int64_t got = f.IoResult() == IoOk ? f.BlockRead(packed.data(), len) : 0;
    f.Close();
    RleUnpack(packed.data(), buffer.data(), static_cast<std::size_t>(got), buffer.size());
}

void LoadPicture(int n) { LoadPicture(n, ThePictureBuffer()); }

void ShowPicture() { ShowDisplayMemory(ThePictureBuffer().data()); }

}  // namespace zt

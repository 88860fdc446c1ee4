// The five full-screen pictures packed in ZT.IMG, the opening sequence that shows the first two,
// and the tune player with its tone. Owns the picture buffer of the game state, which holds one
// unpacked picture (picture 3, the progress board, from the end of the opening on).
#include "presentation/pictures.h"

#include <span>

#include "platform/files.h"
#include "platform/services.h"
#include "presentation/tune_tables.h"
#include "ui/stops.h"
#include "world/rle.h"

namespace zt {
namespace {

std::span<const TuneEntry> TuneOf(int tune) {
    switch (tune) {
        case 1: return kTune1;
        case 3: return kTune3;
        case 8: return kTune8;
        default: return {};  // the tunes no screen plays
    }
}

}  // namespace

PictureBuffer& ThePictureBuffer() { return State().pictureBuffer; }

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

void PlayIntro() {
    ClearDevice();
    SetBkColor(1);
    ShowPicture();
    LoadPicture(2);
    PlayTune(8, 1);
    SetBkColor(0);
    ShowPicture();
    LoadPicture(3);
    PlayTune(1, 10);
}

void Tone(int frequency, int durationMs) {
    Sound(frequency);
    Delay(durationMs);
    NoSound();
}

void PlayTune(int tune, int times) {
    std::span<const TuneEntry> notes = TuneOf(tune);
    // The tunes no screen plays have no notes here; a call for one plays nothing, without the
    // pauses that would follow its playings.
    if (notes.empty()) return;
    for (int t = 0; t < times; ++t) {
        for (const TuneEntry& e : notes) {
            if (KeyPressed()) {
                while (KeyPressed()) ReadKey();
                return;
            }
            if (e.frequency == -1) break;
            Tone(e.frequency, e.durationMs);
            Tone(kRest, 50);
        }
        if (times > 1) Delay(1000);
    }
}

}  // namespace zt

// The tune player: each note of a table sounded for its length and followed by a short rest, the
// whole tune as often as asked, until a key comes. Owns no state.
#include "ui/tunes.h"

#include <span>

#include "platform/services.h"
#include "ui/tune_tables.h"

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

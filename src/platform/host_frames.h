// The frame watcher of the hosts that show the screen: what the player was last shown, and whether
// the screen has really moved on from it. The game draws over the same pixels all the time (the
// time bar at every pass of play, a window put back as it was), which is no reason to show a frame
// again. Owns a copy of the frame last shown.
#pragma once
#include <array>
#include <cstdint>

#include "platform/graphics.h"

namespace zt {

// The four colours of the screen as they are now, each 0x00RRGGBB.
std::array<std::uint32_t, 4> ScreenColours();

// Screen rows `first` to `last`; none when `first` is -1.
struct ScreenRows {
    int first = -1, last = -1;
    bool None() const { return first < 0; }
};

class FrameWatch {
public:
    // The screen differs from the frame last shown, in a pixel or in one of its four colours;
    // always true while nothing has been shown.
    bool Changed();
    // The rows that differ from the frame last shown: all of them when a colour changed or
    // nothing has been shown.
    ScreenRows ChangedRows() const;
    // The screen as it is now is what the player sees.
    void Shown();
    // The player sees nothing of the screen any more: the next frame is shown whole.
    void Forget() { valid_ = false; }

private:
    bool valid_ = false;
    std::uint64_t version_ = 0;  // the screen's count of changes when it was last compared
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels_{};
    std::array<std::uint32_t, 4> colours_{};
};

// Whether a pass of a loop did anything but look at the keys: read the game's clock, wait for a
// deadline, sound a tone, read an attached stick (each counted with Work) or change the screen. A
// wait for a key after a pass that did nothing else would find the same at every pass until
// something comes from outside, so the hosts let it sleep until then.
class PassWatch {
public:
    void Work() { ++work_; }
    // True when nothing but looks at the keys happened since the previous call.
    bool Quiet() {
        const std::uint64_t version = FrameVersion();
        const bool quiet = work_ == lastWork_ && version == lastVersion_;
        lastWork_ = work_;
        lastVersion_ = version;
        return quiet;
    }

private:
    std::uint64_t work_ = 0, lastWork_ = 0, lastVersion_ = 0;
};

}  // namespace zt

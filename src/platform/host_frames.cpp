// The frame watcher: the screen compared with the frame last shown.
#include "platform/host_frames.h"

#include <cstring>

namespace zt {

std::array<std::uint32_t, 4> ScreenColours() {
    std::array<std::uint32_t, 4> colours;
    for (int i = 0; i < 4; ++i) {
        const Rgb c = PaletteColour(i);
        colours[static_cast<std::size_t>(i)] =
            (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
    }
    return colours;
}

bool FrameWatch::Changed() {
    if (!valid_) return true;
    const std::uint64_t version = FrameVersion();
    if (version == version_) return false;
    if (Framebuffer() == pixels_ && ScreenColours() == colours_) {
        // Drawn over with what was there: nothing to show, and nothing to compare again until
        // the screen is drawn on once more.
        version_ = version;
        return false;
    }
    return true;
}

ScreenRows FrameWatch::ChangedRows() const {
    if (!valid_ || ScreenColours() != colours_) return {0, kScreenHeight - 1};
    const auto& screen = Framebuffer();
    ScreenRows rows;
    for (int y = 0; y < kScreenHeight; ++y) {
        const std::size_t at = static_cast<std::size_t>(y * kScreenWidth);
        if (std::memcmp(&screen[at], &pixels_[at], kScreenWidth) == 0) continue;
        if (rows.first < 0) rows.first = y;
        rows.last = y;
    }
    return rows;
}

void FrameWatch::Shown() {
    valid_ = true;
    version_ = FrameVersion();
    pixels_ = Framebuffer();
    colours_ = ScreenColours();
}

}  // namespace zt

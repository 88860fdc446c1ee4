// Window arithmetic and the screen scaler of the SDL host.
#include "platform/host_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace zt {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// The largest 4:3 area, centred.
PixelRect FourByThree(int width, int height) {
    PixelRect r;
    if (width * 3 <= height * 4) {
        r.w = width;
        r.h = std::max(1, width * 3 / 4);
    } else {
        r.h = height;
        r.w = std::max(1, height * 4 / 3);
    }
    r.x = (width - r.w) / 2;
    r.y = (height - r.h) / 2;
    return r;
}

// The rows of a screen pixel `across` real pixels wide: 6/5 of it, to whole numbers, is 4:3.
int WholeRows(int across) { return (6 * across + 2) / 5; }

// `a` blended with `b`, which has `weight` parts of 256.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t rb = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    const std::uint32_t g = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

}  // namespace

PixelRect FitScreen(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const int scale = std::min(width / kWidth, height / 240);
    if (scale < 1) return FourByThree(width, height);
    PixelRect r{0, 0, kWidth * scale, 240 * scale};
    r.x = (width - r.w) / 2;
    r.y = (height - r.h) / 2;
    return r;
}

PixelRect PictureArea(int width, int height, ScreenScaling scaling) {
    if (width <= 0 || height <= 0) return {};
    if (scaling == ScreenScaling::Whole) {
        for (int across = width / kWidth; across >= 1; --across) {
            const int down = WholeRows(across);
            if (kHeight * down > height) continue;
            PixelRect r{0, 0, kWidth * across, kHeight * down};
            r.x = (width - r.w) / 2;
            r.y = (height - r.h) / 2;
            return r;
        }
        // Smaller than the screen itself: no whole scale fits, so the picture is scaled down.
    }
    return FourByThree(width, height);
}

std::vector<ScaleTap> ScaleTaps(int screenSize, int outSize, ScreenScaling scaling) {
    std::vector<ScaleTap> taps(static_cast<std::size_t>(std::max(outSize, 0)));
    if (screenSize <= 0 || outSize <= 0) return taps;
    const auto last = static_cast<std::uint16_t>(screenSize - 1);
    if (scaling == ScreenScaling::Whole) {
        const int block = std::max(1, outSize / screenSize);
        for (int i = 0; i < outSize; ++i) taps[static_cast<std::size_t>(i)].first = std::min(last, static_cast<std::uint16_t>(i / block));
        return taps;
    }
    if (outSize < screenSize) {
        // Smaller than the screen (the window never is): the nearest screen pixel.
        for (int i = 0; i < outSize; ++i)
            taps[static_cast<std::size_t>(i)].first = static_cast<std::uint16_t>((2 * i + 1) * screenSize / (2 * outSize));
        return taps;
    }
    // Real pixel i covers [i, i + 1) * screen / out of the screen's pixels, less than one: it shows
    // the screen pixel it starts in and, when it reaches over that one's edge, the next one in the
    // share it covers. This is what scaling up by whole blocks and averaging the blocks down to
    // the output gives, worked out at once: every screen pixel covers out / screen real pixels.
    const std::int64_t screen = screenSize, out = outSize;
    for (std::int64_t i = 0; i < out; ++i) {
        ScaleTap& t = taps[static_cast<std::size_t>(i)];
        const std::int64_t first = i * screen / out;
        t.first = static_cast<std::uint16_t>(first);
        const std::int64_t over = (i + 1) * screen - (first + 1) * out;  // in 1/out of a screen pixel
        if (over <= 0) continue;
        const std::int64_t weight = (over * 256 + screen / 2) / screen;
        if (weight >= 256) t.first = static_cast<std::uint16_t>(first + 1);
        else t.weight = static_cast<std::uint16_t>(weight);
    }
    return taps;
}

void ScreenScaler::Resize(int width, int height, ScreenScaling scaling) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    columns_ = ScaleTaps(kWidth, width_, scaling);
    rows_ = ScaleTaps(kHeight, height_, scaling);
    lines_.assign(static_cast<std::size_t>(width_) * kHeight, 0);
    linesValid_ = false;
}

RowSpan ScreenScaler::Draw(const std::uint8_t* screen, const std::array<std::uint32_t, 4>& colours, std::uint32_t* out,
                           int pitch, int first, int last) {
    if (width_ == 0 || height_ == 0) return {};
    if (!linesValid_ || colours != lineColours_) {
        first = 0;
        last = kHeight - 1;
    }
    first = std::clamp(first, 0, kHeight - 1);
    last = std::clamp(last, first, kHeight - 1);
    lineColours_ = colours;
    linesValid_ = true;
    std::array<std::uint32_t, 4> lut;
    for (int i = 0; i < 4; ++i) lut[static_cast<std::size_t>(i)] = 0xFF000000u | colours[static_cast<std::size_t>(i)];
    const auto w = static_cast<std::size_t>(width_);
    // The screen rows across first, then the real rows down: a row that is no pixel's edge is a copy.
    for (int y = first; y <= last; ++y) {
        const std::uint8_t* src = screen + y * kWidth;
        std::uint32_t* line = &lines_[static_cast<std::size_t>(y) * w];
        for (std::size_t x = 0; x < w; ++x) {
            const ScaleTap t = columns_[x];
            const std::uint32_t a = lut[src[t.first] & 3];
            line[x] = t.weight == 0 ? a : Mix(a, lut[src[t.first + 1] & 3], t.weight);
        }
    }
    RowSpan span{height_, 0};
    for (int y = 0; y < height_; ++y) {
        const ScaleTap t = rows_[static_cast<std::size_t>(y)];
        const int lastShown = t.first + (t.weight != 0 ? 1 : 0);
        if (lastShown < first || t.first > last) continue;
        span.from = std::min(span.from, y);
        span.to = y + 1;
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
        const std::uint32_t* a = &lines_[t.first * w];
        if (t.weight == 0) {
            std::memcpy(row, a, w * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t* b = a + w;
        for (std::size_t x = 0; x < w; ++x) row[x] = a[x] == b[x] ? a[x] : Mix(a[x], b[x], t.weight);
    }
    return span.to > span.from ? span : RowSpan{};
}

int WindowScale(int desktopWidth, int desktopHeight) {
    int scale = 3;
    // Leave room for the desktop's panels and the window's frame.
    while (scale > 1 && (320 * scale > desktopWidth * 9 / 10 || 240 * scale > desktopHeight * 9 / 10)) --scale;
    return scale;
}

std::string NextScreenshotName(const std::string& directory) {
    for (int n = 0; n < 1000; ++n) {
        char name[20];
        std::snprintf(name, sizeof name, "zantiro%03d.png", n);
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::path(directory) / name, ec) && !ec) return name;
    }
    return {};
}

}  // namespace zt

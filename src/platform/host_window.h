// The hosts' window arithmetic, kept free of SDL: where the 4:3 picture of the 320 x 200 screen
// goes inside the window's real pixels, how each real pixel is made from the screen's, how large a
// window to open, and the name of the next F12 screenshot. The scaler owns its tables and lines.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zt {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// How the screen's 320 x 200 pixels become the window's.
enum class ScreenScaling {
    // The largest 4:3 area, every screen pixel covering the same share of it (2.4 real rows at a
    // height of 480): a real pixel that a screen pixel's edge crosses blends the two in the shares
    // it has of each, as scaling up by whole blocks and filtering down to the output would.
    Smooth,
    // Each screen pixel a block of a x b real pixels, whole numbers as near 4:3 as they go (2 x 2,
    // 3 x 4, 4 x 5, 5 x 6, ...), the largest that fits, black borders round it. No blending at all.
    Whole,
};

// The picture in an output of `width` x `height` real pixels as the SDL host scales it, centred;
// the rest is the black border.
PixelRect PictureArea(int width, int height, ScreenScaling scaling);

// The picture at 4:3, centred, at a whole multiple of 320 x 240 when one fits, else the largest 4:3
// area that fits (the browser's page sizes its canvas so, and lets the browser scale it).
PixelRect FitScreen(int width, int height);

// One real column (or row) of the picture: the screen column (row) it shows and the share, out of
// 256, that the next screen column (row) has in it. The share is 0 except on a pixel's edge.
struct ScaleTap {
    std::uint16_t first = 0;
    std::uint16_t weight = 0;
};

// The taps of `outSize` real pixels showing `screenSize` screen pixels.
std::vector<ScaleTap> ScaleTaps(int screenSize, int outSize, ScreenScaling scaling);

// The real rows [from, to) of a picture.
struct RowSpan {
    int from = 0, to = 0;
};

// Draws the 320 x 200 colour numbers into a picture of real pixels (0xAARRGGBB, alpha opaque).
class ScreenScaler {
public:
    void Resize(int width, int height, ScreenScaling scaling);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Draws the real rows that show screen rows `first` to `last` and gives them back; the other
    // rows of `out` must still hold the previous picture of the same size and colours (all rows
    // are drawn when the colours changed since then). `colours` are the RGB of the four colour
    // numbers (0x00RRGGBB); `out` has `pitch` pixels a row.
    RowSpan Draw(const std::uint8_t* screen, const std::array<std::uint32_t, 4>& colours, std::uint32_t* out,
                 int pitch, int first = 0, int last = 199);

private:
    int width_ = 0, height_ = 0;
    std::vector<ScaleTap> columns_, rows_;
    std::vector<std::uint32_t> lines_;  // each screen row scaled across, width_ pixels apiece
    std::array<std::uint32_t, 4> lineColours_{};
    bool linesValid_ = false;
};

// The scale of the window opened with --window: 3 (960 x 720) unless the desktop is too small for
// it, then the largest that leaves a margin, at least 1.
int WindowScale(int desktopWidth, int desktopHeight);

// "zantiroNNN.png" with the first number from 000 whose file does not exist in `directory`; empty
// when all thousand are taken.
std::string NextScreenshotName(const std::string& directory = ".");

}  // namespace zt

// The SDL host's window arithmetic, kept free of SDL: where the 4:3 picture of the 320 x 200 screen
// goes inside the window's real pixels, how large a window to open, and the name of the next F12
// screenshot. Owns no state.
#pragma once
#include <string>

namespace zt {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The picture in an output of `width` x `height` real pixels: 4:3, centred, at a whole multiple of
// 320 x 240 when one fits, else the largest 4:3 area that fits; the rest is the black border.
PixelRect FitScreen(int width, int height);

// The scale of the window opened with --window: 3 (960 x 720) unless the desktop is too small for
// it, then the largest that leaves a margin, at least 1.
int WindowScale(int desktopWidth, int desktopHeight);

// "zantiroNNN.png" with the first number from 000 whose file does not exist in `directory`; empty
// when all thousand are taken.
std::string NextScreenshotName(const std::string& directory = ".");

}  // namespace zt

// Window arithmetic of the SDL host.
#include "platform/host_window.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace zt {

PixelRect FitScreen(int width, int height) {
    PixelRect r;
    if (width <= 0 || height <= 0) return r;
    const int scale = std::min(width / 320, height / 240);
    if (scale >= 1) {
        r.w = 320 * scale;
        r.h = 240 * scale;
    } else if (width * 3 <= height * 4) {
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

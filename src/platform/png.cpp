// The screen as a PNG: its colour numbers are the image's, its four colours of the moment the
// palette, so the file holds the screen exactly as shown, at two bits a pixel before compression.
#include "platform/png.h"

#include <png.h>

#include <array>
#include <cstdint>

#include "platform/graphics.h"

namespace zt {

bool WriteScreenPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kScreenWidth;
    image.height = kScreenHeight;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 4;
    std::array<std::uint8_t, 4 * 3> colours{};
    for (int i = 0; i < 4; ++i) {
        const Rgb c = PaletteColour(i);
        colours[static_cast<std::size_t>(i * 3)] = c.r;
        colours[static_cast<std::size_t>(i * 3 + 1)] = c.g;
        colours[static_cast<std::size_t>(i * 3 + 2)] = c.b;
    }
    // libpng writes a colour map of four entries at two bits a pixel; a failure removes the file.
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, Framebuffer().data(), kScreenWidth,
                                           colours.data());
    png_image_free(&image);
    return ok != 0;
}

}  // namespace zt

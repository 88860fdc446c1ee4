// The screen as a PNG: its colour numbers are the image's, its four colours of the moment the
// palette, so the file holds the screen exactly as shown, at two bits a pixel before compression.
#include "platform/png.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <png.h>
#endif

#include "platform/graphics.h"
#include "platform/output_file.h"

namespace zt {

#ifndef __EMSCRIPTEN__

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
    // libpng makes the file in memory (a colour map of four entries is written at two bits a
    // pixel), and it is written whole or not at all.
    const std::uint8_t* pixels = Framebuffer().data();
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, kScreenWidth, colours.data())) {
        png_image_free(&image);
        return false;
    }
    std::vector<std::uint8_t> bytes(size);
    const bool made = png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, kScreenWidth,
                                                colours.data()) != 0;
    png_image_free(&image);
    if (!made) return false;
    std::string error;
    return WriteOutputFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), size), error);
}

#else

// The browser edition has no image library, and nothing in it writes a screenshot file: the page
// shows the screen on its own canvas.
bool WriteScreenPng(const std::string&) { return false; }

#endif

}  // namespace zt

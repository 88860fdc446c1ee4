// What the shell's scenario tests share: sprites that can be told apart on screen and labyrinth
// files made from grids (with the watching host and the checks of a text on screen of
// tests/support).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "formats/grid.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/headless_host.h"
#include "support/screen_text.h"
#include "support/watching_host.h"
#include "formats/grid.h"
#include "world/rle.h"
#include "world/sprites.h"

namespace zt::test {

// Sprite `index` as a picture that names it: the first six pixels of its top row spell the index
// in binary (colour 3 a one, colour 1 a zero, lowest bit first), every other pixel is colour 2.
inline std::uint8_t SignedSpritePixel(int index, int x, int y) {
    if (y == 0 && x < 6) return ((index >> x) & 1) ? 3 : 1;
    return 2;
}

inline Image SignedSprite(int index) {
    Image image;
    image.width = kSpriteWidth;
    image.height = kSpriteHeight;
    for (int y = 0; y < kSpriteHeight; ++y)
        for (int x = 0; x < kSpriteWidth; ++x) image.pixels.push_back(SignedSpritePixel(index, x, y));
    return image;
}

inline void GiveSignedSprites() {
    for (int i = 0; i < kSpriteCount; ++i) Sprites()[i] = SignedSprite(i);
}

// The same 59 pictures as a ZT.FIG: 15 lines of a length byte and ten colour digits each.
inline std::vector<std::uint8_t> SignedFigFile() {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < kSpriteCount; ++i)
        for (int y = 0; y < kSpriteHeight; ++y) {
            bytes.push_back(10);
            for (int x = 0; x < kSpriteWidth; ++x)
                bytes.push_back(static_cast<std::uint8_t>('0' + SignedSpritePixel(i, x, y)));
        }
    return bytes;
}

// The index of the signed sprite shown in the sector cell (row, col) of the play field, or -1.
inline int SpriteShownAt(int row, int col) {
    const int x0 = 1 + (col - 1) * kSpriteWidth, y0 = 1 + (row - 1) * kSpriteHeight;
    int index = 0;
    for (int y = 0; y < kSpriteHeight; ++y)
        for (int x = 0; x < kSpriteWidth; ++x) {
            const int p = Framebuffer()[(y0 + y) * kScreenWidth + x0 + x];
            if (y == 0 && x < 6) {
                if (p == 3) index |= 1 << x;
                else if (p != 1) return -1;
            } else if (p != 2) {
                return -1;
            }
        }
    return index;
}

// A ZT.LAB holding `grids` in order, each packed as the game packs them.
inline std::vector<std::uint8_t> LabyrinthFile(const std::vector<Grid>& grids) {
    std::vector<std::uint8_t> file;
    for (const Grid& grid : grids) {
        std::vector<std::uint8_t> packed(RlePackBound(grid.size()));
        packed.resize(RlePack(grid.data(), packed.data(), grid.size()));
        file.push_back(static_cast<std::uint8_t>(packed.size() & 0xFF));
        file.push_back(static_cast<std::uint8_t>(packed.size() >> 8));
        file.insert(file.end(), packed.begin(), packed.end());
    }
    return file;
}

}  // namespace zt::test

// What the shell's scenario tests share: a headless host that lets a test act at every pacing
// step and every wait on the clock, sprites that can be told apart on screen, labyrinth files
// made from grids, and a check of a text on screen.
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
#include "world/rle.h"
#include "world/sprites.h"

namespace zt::test {

// The headless host with two more places for a test to look at the game or change its input.
class HookedHost : public HeadlessHost {
public:
    std::function<void()> onIdle;   // after every pacing step (once per pass of the in-play loop)
    std::function<void()> onDelay;  // as a wait on the clock begins (every Delay)

    void Idle(int ms) override {
        HeadlessHost::Idle(ms);
        if (onIdle) onIdle();
    }
    void WaitUntil(std::int64_t us) override {
        if (onDelay) onDelay();
        HeadlessHost::WaitUntil(us);
    }
    double Seconds() { return static_cast<double>(NowUs()) / 1e6; }
};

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

using Screen = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

// Whether `text` stands on `screen` with its top-left corner at (x, y) in `colour`: every ink
// pixel of its glyphs has that colour and no other pixel of their cells has it.
inline bool TextShownIn(const Screen& screen, int x, int y, std::string_view text, int colour,
                        int font = DefaultFont, int size = 1) {
    const int height = FontHeight(font, size);
    for (char ch : text) {
        const Glyph& glyph = FindGlyph(font, size, static_cast<std::uint8_t>(ch));
        for (int gy = 0; gy < height; ++gy)
            for (int gx = 0; gx < glyph.advance; ++gx) {
                const int sx = x + gx, sy = y + gy;
                if (sx < 0 || sy < 0 || sx >= kScreenWidth || sy >= kScreenHeight) return false;
                const bool ink = gx < glyph.width && gy < glyph.height && glyph.Ink(gx, gy);
                if ((screen[sy * kScreenWidth + sx] == colour) != ink) return false;
            }
        x += glyph.advance;
    }
    return true;
}

// The same on the screen as it is now.
inline bool TextShown(int x, int y, std::string_view text, int colour, int font = DefaultFont, int size = 1) {
    return TextShownIn(Framebuffer(), x, y, text, colour, font, size);
}

}  // namespace zt::test

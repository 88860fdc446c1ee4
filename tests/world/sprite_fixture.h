// Test sprites that tell themselves apart on screen, and reading back which one a cell shows.
#pragma once
#include "support/test_support.h"
#include <algorithm>

#include "formats/grid.h"
#include "game_state.h"
#include "platform/graphics.h"
#include "world/sprites.h"

namespace zt::test {

// Sprite i has its number in base 3 (digits as colours 1 to 3) along its top line and colour 3
// everywhere else, so no pixel is 0 and no two sprites are alike.
inline Image CodedSprite(int index) {
    Image image;
    image.width = kSpriteWidth;
    image.height = kSpriteHeight;
    image.pixels.assign(kSpriteWidth * kSpriteHeight, 3);
    for (int x = 0, n = index; x < 6; ++x, n /= 3) image.pixels[x] = static_cast<std::uint8_t>(n % 3 + 1);
    return image;
}

inline void UseCodedSprites() {
    for (int i = 0; i < kSpriteCount; ++i) Sprites()[i] = CodedSprite(i);
}

using Screen = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

// The 10 x 15 pixels of the screen (or of a copy of it) whose top-left corner is play-field pixel
// (x, y).
inline Image ScreenArea(int x, int y, const Screen& screen = Framebuffer()) {
    Image image;
    image.width = kSpriteWidth;
    image.height = kSpriteHeight;
    for (int iy = 0; iy < kSpriteHeight; ++iy)
        for (int ix = 0; ix < kSpriteWidth; ++ix) {
            int ax = 1 + x + ix, ay = 1 + y + iy;
            bool on = ax >= 0 && ay >= 0 && ax < kScreenWidth && ay < kScreenHeight;
            image.pixels.push_back(on ? screen[ay * kScreenWidth + ax] : 0);
        }
    return image;
}

inline constexpr int kBlankCell = -1;  // every pixel 0
inline constexpr int kOtherPicture = -2;

// Which coded sprite the play-field area at (x, y) shows.
inline int SpriteAtPixel(int x, int y, const Screen& screen = Framebuffer()) {
    Image area = ScreenArea(x, y, screen);
    if (std::all_of(area.pixels.begin(), area.pixels.end(), [](std::uint8_t p) { return p == 0; }))
        return kBlankCell;
    for (int i = 0; i < kSpriteCount; ++i)
        if (Sprites()[i].pixels == area.pixels) return i;
    return kOtherPicture;
}

// Which coded sprite the sector-relative cell (row, col) shows.
inline int SpriteAtCell(int row, int col, const Screen& screen = Framebuffer()) {
    return SpriteAtPixel(10 * col - 10, 15 * row - 15, screen);
}

// Graphics open with the play field as the viewport, the way a labyrinth is played.
inline void OpenPlayField() {
    InitGraph(CgaDriver, CgaMode1, "");
    SetViewPort(1, 1, 300, 180, ClipOn);
}

// A test on the play field: the viewport open, the coded sprites loaded, a grid of floor.
class PlayFieldTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        OpenPlayField();
        UseCodedSprites();
        State().labyrinth.grid.fill(Floor);
    }
    void TearDown() override {
        FreeSprites();
        GameTest::TearDown();
    }
};

}  // namespace zt::test

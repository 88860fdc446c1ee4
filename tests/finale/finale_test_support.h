// What the final challenge's tests share: the game's own pictures and sprites in the test
// directory, with the watching host, and, when ZT_FINALE_SHOTS names a folder, screenshots of
// the steps.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/headless_host.h"
#include "platform/png.h"
#include "shell/shell_test_support.h"
#include "support/screen_text.h"
#include "support/test_support.h"
#include "world/pictures.h"
#include "support/watching_host.h"
#include "world/sprites.h"

namespace zt::test {

class FinaleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetCurrentHost(&game);
        InitGraph(CgaDriver, CgaMode1, "");
        CopyGameFile("ZT.IMG");
        CopyGameFile("Zt.Fig");
        int noDelay = 0;
        LoadSprites(noDelay);
        ClearDevice();
    }

    // Picture 5 on screen as the challenge shows it, with its mirror kept.
    void ShowPicture5() {
        LoadPicture(5);
        SetBkColor(0);
        ShowPicture();
    }

    // With ZT_FINALE_SHOTS set, the screen as it is now into that folder as NAME.png.
    static void Shot(const std::string& name) {
        if (const char* folder = std::getenv("ZT_FINALE_SHOTS")) WriteScreenPng(std::string(folder) + "/" + name + ".png");
    }

    static int Pixel(int x, int y) { return Framebuffer()[y * kScreenWidth + x]; }

    // Whether sprite `index` stands whole with its top-left corner at (x, y).
    static bool SpriteAt(int index, int x, int y) {
        const Image& sprite = Sprites()[index];
        for (int row = 0; row < sprite.height; ++row)
            for (int col = 0; col < sprite.width; ++col)
                if (Pixel(x + col, y + row) != sprite.pixels[row * sprite.width + col]) return false;
        return true;
    }

    WatchingHost game;
};

}  // namespace zt::test

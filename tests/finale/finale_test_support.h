// What the final challenge's tests share: a headless host that lets a test act at every pacing
// step, tone and wait; the game's own pictures and sprites in the test directory; a check of a
// text as TypeText types it; and, when ZT_FINALE_SHOTS names a folder, screenshots of the steps.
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
#include "support/test_support.h"
#include "world/pictures.h"
#include "world/sprites.h"

namespace zt::test {

class FinaleHost : public HeadlessHost {
public:
    std::function<void()> onIdle;        // after every pacing step
    std::function<void(int hz)> onTone;  // at every change of the speaker
    std::function<void()> onDelay;       // as every wait on the clock begins

    void Idle(int ms) override {
        HeadlessHost::Idle(ms);
        if (onIdle) onIdle();
    }
    void SetTone(int hz) override {
        HeadlessHost::SetTone(hz);
        if (onTone) onTone(hz);
    }
    void WaitUntil(std::int64_t us) override {
        if (onDelay) onDelay();
        HeadlessHost::WaitUntil(us);
    }
    double Seconds() { return static_cast<double>(NowUs()) / 1e6; }
};

// Whether `text` stands on `screen` at (x, y) in `colour` as TypeText types it with `spacing`:
// every ink pixel of each glyph in that colour and no other pixel of the glyph's cell in it.
inline bool TypedTextShownIn(const Screen& screen, int x, int y, std::string_view text, int colour, int size = 3,
                             int spacing = 1) {
    const int height = FontHeight(SmallFont, size);
    for (char ch : text) {
        const Glyph& glyph = FindGlyph(SmallFont, size, static_cast<std::uint8_t>(ch));
        for (int gy = 0; gy < height; ++gy)
            for (int gx = 0; gx < glyph.advance; ++gx) {
                const bool ink = gx < glyph.width && gy < glyph.height && glyph.Ink(gx, gy);
                if ((screen[(y + gy) * kScreenWidth + x + gx] == colour) != ink) return false;
            }
        x += ch == ' ' ? spacing + 5 : spacing + glyph.advance;
    }
    return true;
}

inline bool TypedTextShown(int x, int y, std::string_view text, int colour, int size = 3, int spacing = 1) {
    return TypedTextShownIn(Framebuffer(), x, y, text, colour, size, spacing);
}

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

    FinaleHost game;
};

}  // namespace zt::test

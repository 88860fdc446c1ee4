// The drawing services the game relies on: viewports, bars, images, the background colour and
// the CGA display-memory layout.
#include <gtest/gtest.h>

#include <array>

#include "platform/graphics.h"
#include "support/test_support.h"

namespace zt::test {
namespace {

class GraphicsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitGraph(CgaDriver, CgaMode1, "");
    }
};

TEST_F(GraphicsTest, ViewportMakesCoordinatesRelativeAndClips) {
    SetViewPort(1, 1, 300, 180, ClipOn);
    SetFillStyle(SolidFill, 2);
    Bar(290, 165, 299, 179);  // the last cell of a sector
    EXPECT_EQ(ScreenPixel(291, 166), 2);
    EXPECT_EQ(ScreenPixel(300, 180), 2);
    Bar(295, 175, 320, 190);  // runs past the viewport
    EXPECT_EQ(ScreenPixel(300, 180), 2);
    EXPECT_EQ(ScreenPixel(301, 181), 0);
    EXPECT_EQ(GetPixel(0, 0), 0);
    PutPixel(0, 0, 3);
    EXPECT_EQ(ScreenPixel(1, 1), 3);
}

TEST_F(GraphicsTest, BarIncludesCornersAndEmptyFillPaintsColourZero) {
    SetFillStyle(SolidFill, 1);
    Bar(10, 10, 12, 11);
    for (int y = 10; y <= 11; ++y)
        for (int x = 10; x <= 12; ++x) EXPECT_EQ(ScreenPixel(x, y), 1);
    EXPECT_EQ(ScreenPixel(13, 10), 0);
    EXPECT_EQ(ScreenPixel(10, 12), 0);
    SetFillStyle(EmptyFill, 3);
    Bar(10, 10, 12, 11);
    EXPECT_EQ(ScreenPixel(11, 11), 0);
}

TEST_F(GraphicsTest, InterleaveFillMixesFillColourAndBackground) {
    SetFillStyle(InterleaveFill, 2);
    Bar(0, 0, 10, 15);
    int inked = 0;
    for (int y = 0; y <= 15; ++y)
        for (int x = 0; x <= 10; ++x) inked += ScreenPixel(x, y) == 2;
    EXPECT_GT(inked, 40);
    EXPECT_LT(inked, 11 * 16 - 40);
}

TEST_F(GraphicsTest, GetImagePutImageRestoresExactly) {
    for (int i = 0; i < 200; ++i) PutPixel((i * 37) % 320, (i * 11) % 200, i % 4);
    auto before = Framebuffer();
    Image saved;
    GetImage(40, 30, 200, 120, saved);
    SetFillStyle(SolidFill, 3);
    Bar(40, 30, 200, 120);
    PutImage(40, 30, saved, NormalPut);
    EXPECT_EQ(Framebuffer(), before);
    EXPECT_EQ(ImageSize(1, 1, 10, 15), 4u + 3u * 15u);
}

TEST_F(GraphicsTest, BackgroundColourRecoloursTheWholeScreenAtOnce) {
    PutPixel(5, 5, 1);
    std::vector<Rgb> rgb;
    SetBkColor(1);
    RenderRgb(rgb);
    EXPECT_EQ(rgb[0].b, 170);
    EXPECT_EQ(rgb[5 * 320 + 5].g, 255);  // colour 1 stays light cyan
    SetBkColor(4);
    RenderRgb(rgb);
    EXPECT_EQ(rgb[0].r, 170);
    EXPECT_EQ(rgb[0].b, 0);
}

// The hosts present a new frame by the version: drawing the same pixels again (the time bar at
// every pass of play) is no new frame, any changed pixel or a new background colour is.
TEST_F(GraphicsTest, OnlyAChangeOfWhatIsShownMakesANewVersion) {
    SetFillStyle(SolidFill, 2);
    Bar(10, 10, 40, 20);
    std::uint64_t v = FrameVersion();
    struct Case {
        const char* what;
        void (*draw)();
        bool changes;
    };
    const Case cases[] = {
        {"the same bar again", [] { Bar(10, 10, 40, 20); }, false},
        {"a bar inside it in its colour", [] { Bar(12, 12, 20, 15); }, false},
        {"a pixel drawn in its own colour", [] { PutPixel(10, 10, 2); }, false},
        {"one pixel of another colour", [] { PutPixel(40, 20, 3); }, true},
        {"text on the bar", [] { SetColor(1); OutTextXY(12, 12, "A"); }, true},
        {"a new background colour", [] { SetBkColor(4); }, true},
        {"a cleared screen", [] { ClearDevice(); }, true},
    };
    for (const Case& c : cases) {
        c.draw();
        EXPECT_EQ(FrameVersion() != v, c.changes) << c.what;
        v = FrameVersion();
    }
}

TEST_F(GraphicsTest, DisplayMemoryLayout) {
    std::array<std::uint8_t, kPictureBytes> mem{};
    // (5, 3): odd row 3 is at 8192 + 80, x 5 is byte 1, its pixel in bits 5 and 4.
    mem[8273] = 0x20;
    EXPECT_EQ(DisplayMemoryPixel(mem.data(), 5, 3), 2);
    mem[0] = 0xC0;  // leftmost pixel of row 0 in the two highest bits
    ShowDisplayMemory(mem.data());
    EXPECT_EQ(ScreenPixel(0, 0), 3);
    EXPECT_EQ(ScreenPixel(5, 3), 2);
    EXPECT_EQ(ScreenPixel(1, 0), 0);
    std::array<std::uint8_t, kPictureBytes> back{};
    ReadDisplayMemory(back.data());
    EXPECT_EQ(back, mem);
}

TEST_F(GraphicsTest, DefaultFontAdvancesEightPixels) {
    SetTextStyle(DefaultFont, HorizDir, 1);
    EXPECT_EQ(TextWidth("ABCDEFGHIJKLMNOPQRST"), 160);
    EXPECT_EQ(TextHeight("A"), 8);
    OutTextXY(0, 0, "A");
    int ink = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ink += ScreenPixel(x, y) != 0;
    EXPECT_GT(ink, 6);
    EXPECT_EQ(ScreenPixel(9, 3), 0);
}

TEST_F(GraphicsTest, SetGraphModeClearsAndResetsSettings) {
    SetViewPort(10, 10, 20, 20, ClipOn);
    SetColor(1);
    PutPixel(0, 0, 2);
    SetGraphMode(CgaMode1);
    EXPECT_EQ(ScreenPixel(10, 10), 0);
    EXPECT_EQ(GetColor(), 3);
    PutPixel(0, 0, 1);
    EXPECT_EQ(ScreenPixel(0, 0), 1);
}

}  // namespace
}  // namespace zt::test

// Screenshots: the PNG written of the screen reads back, through libpng, as exactly the pixels
// shown, in a file of a few kilobytes; a file that cannot be written is said and left out.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <vector>

#include "platform/graphics.h"
#include "platform/png.h"
#include "support/test_support.h"

namespace zt::test {
namespace {

class PngTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitGraph(CgaDriver, CgaMode1, "");
    }
};

// A screen like the game's: frames, bars of every colour and fill, a circle and text, on a
// background colour other than black.
void DrawBusyScreen() {
    SetBkColor(9);
    for (int c = 1; c <= 3; ++c) {
        SetFillStyle(c == 2 ? InterleaveFill : SolidFill, c);
        Bar(10 + 60 * c, 20, 50 + 60 * c, 120);
        SetColor(c);
        Rectangle(5 * c, 5 * c, 319 - 5 * c, 199 - 5 * c);
        Circle(160, 100, 20 * c);
    }
    SetColor(3);
    OutTextXY(20, 150, "CREDITOS DE LA BASE ACTIVA");
    SetTextStyle(SmallFont, HorizDir, 4);
    OutTextXY(20, 170, "Departamento de Ciencias");
}

TEST_F(PngTest, ScreenshotReadsBackExactlyAsShownAndIsSmall) {
    DrawBusyScreen();
    ASSERT_TRUE(WriteScreenPng("shot.png"));
    EXPECT_LT(std::filesystem::file_size("shot.png"), 8000u) << "compressed, not stored";

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, "shot.png"), 0) << image.message;
    EXPECT_EQ(image.width, 320u);
    EXPECT_EQ(image.height, 200u);
    EXPECT_NE(image.format & PNG_FORMAT_FLAG_COLORMAP, 0u) << "an indexed image";
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> read(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr), 0) << image.message;

    std::vector<Rgb> shown;
    RenderRgb(shown);
    int wrong = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        wrong += read[i * 3] != shown[i].r || read[i * 3 + 1] != shown[i].g || read[i * 3 + 2] != shown[i].b;
    EXPECT_EQ(wrong, 0);
}

TEST_F(PngTest, UnwritableFileIsAFailureAndLeavesNothing) {
    DrawBusyScreen();
    EXPECT_FALSE(WriteScreenPng("no_such_folder/shot.png"));
    std::filesystem::create_directory("taken.png");  // a folder where the file would go
    EXPECT_FALSE(WriteScreenPng("taken.png"));
    EXPECT_TRUE(std::filesystem::is_directory("taken.png"));
}

}  // namespace
}  // namespace zt::test

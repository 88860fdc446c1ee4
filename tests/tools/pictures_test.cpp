// The five pictures of ZT.IMG as the screens that draw over them need them: each packs within the
// length the game reads; the progress board leaves the frames, the arrow and the corner bar of
// the progress screen on plain background; the mirror picture has six identical candles whose
// flames sink without a trail and a dark glass for the riddles; the face has skin all round the
// place where the open mouth is drawn; and the walking strip at the bottom is free.
//
// The dump test writes picture1.png ... picture5.png, each on its own background colour, and three
// screens drawn over them as PNG files: into ZT_PICTURE_PNG_DIR when it is set, to look at, else
// into the test's own folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "platform/png.h"
#include "quiz/exit_sequence.h"
#include "support/test_support.h"
#include "tools/bundled_sprites.h"
#include "world/pictures.h"
#include "world/rle.h"
#include "zbuild/picture_file.h"

namespace zt::test {
namespace {

// The pictures as the builder draws them, with the game's own sprites.
void DrawPicture(int n) { zbuild::DrawPicture(n, BundledSprites()); }

class PicturesTest : public GameTest {};

// The background colour each picture is shown on.
constexpr std::array<int, 6> kBackground = {0, 1, 0, 1, 0, 0};

std::size_t PackedSize(int n) {
    DrawPicture(n);
    std::array<std::uint8_t, kPictureBytes> memory{};
    ReadDisplayMemory(memory.data());
    std::vector<std::uint8_t> packed(RlePackBound(kPictureBytes));
    return RlePack(memory.data(), packed.data(), kPictureBytes);
}

int Pixel(int x, int y) { return Framebuffer()[y * kScreenWidth + x]; }

// The colours of the w x h block at (x, y), row by row.
std::vector<int> Block(int x, int y, int w, int h) {
    std::vector<int> b;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) b.push_back(Pixel(x + c, y + r));
    return b;
}

// The pixels of the rectangle (x1, y1)-(x2, y2), inclusive, that are not colour 0.
int InkIn(int x1, int y1, int x2, int y2) {
    int ink = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) ink += Pixel(x, y) != 0;
    return ink;
}

// The pixels of a rectangle's outline that are not colour 0.
int InkOnOutline(int x1, int y1, int x2, int y2) {
    return InkIn(x1, y1, x2, y1) + InkIn(x1, y2, x2, y2) + InkIn(x1, y1 + 1, x1, y2 - 1) +
           InkIn(x2, y1 + 1, x2, y2 - 1);
}

// The open mouth of the speaking face, drawn with its zeros at (155, 59).
constexpr std::array<std::string_view, 6> kOpenMouth = {"111100000001111", "110033333330011", "100300000003001",
                                                        "110000000000011", "111000222000111", "111110000011111"};
// The spent candle's cap, drawn with its zeros over a flame.
constexpr std::array<std::string_view, 11> kSpentCandle = {
    "00000000000", "00000000000", "00000000000", "00000000000", "00000000000", "00000000000",
    "00000000000", "00000000000", "00033333000", "03300000330", "30000000003"};

TEST_F(PicturesTest, EveryPicturePacksWithinTheLengthTheGameReads) {
    for (int n = 1; n <= 5; ++n)
        EXPECT_LE(PackedSize(n), static_cast<std::size_t>(kPicturePackedLength[n])) << "picture " << n;
}

// The opening title shows the game's figures as the sprite set has them: its key is sprite 15,
// drawn at (111, 124), and a key drawn otherwise in the art is drawn otherwise in the picture.
TEST_F(PicturesTest, TheTitleShowsTheFiguresOfTheSpriteSet) {
    constexpr int kKey = 15, kX = 111, kY = 124;
    zbuild::SpriteArt sprites = BundledSprites();
    zbuild::DrawPicture(1, sprites);
    int inked = 0;
    for (int k = 0; k < kFigureLines; ++k)
        for (int j = 0; j < kFigureLineWidth; ++j) {
            const int colour = sprites[kKey].pixels[k][j] - '0';
            if (colour == 0) continue;  // the art's zeros leave the picture as it was
            ++inked;
            EXPECT_EQ(Pixel(kX + j, kY + k), colour) << "line " << k << ", pixel " << j;
        }
    EXPECT_GT(inked, 20);

    for (auto& line : sprites[kKey].pixels) line.fill('3');
    zbuild::DrawPicture(1, sprites);
    EXPECT_EQ(Block(kX, kY, kFigureLineWidth, kFigureLines), std::vector<int>(kFigureLineWidth * kFigureLines, 3));
}

// The progress screen frames box i at (px - 4, py - 4)-(px + 44, py + 34) in colour 2 (colour 3 for
// the blinking next box), draws the 13 x 11 arrow, zeros included, over (px - 19, py + 10)-(px - 7,
// py + 20) left of the next box, and blanks (0, 0)-(10, 3).
TEST_F(PicturesTest, ProgressBoardLeavesFramesAndArrowsOnPlainBackground) {
    DrawPicture(3);
    EXPECT_EQ(InkIn(0, 0, 10, 3), 0) << "the corner the progress screen blanks";
    std::vector<std::vector<int>> places;
    for (int i = 1; i <= 15; ++i) {
        const int px = ProgressBoxes[i].x, py = ProgressBoxes[i].y;
        // The frame line and the lines just outside and inside it are background, so that a frame
        // in either colour stands out all round.
        for (int d = -1; d <= 1; ++d)
            EXPECT_EQ(InkOnOutline(px - 4 - d, py - 4 - d, px + 44 + d, py + 34 + d), 0)
                << "box " << i << ", ring " << d;
        // Inside the frame the place shows something: its number.
        EXPECT_GT(InkIn(px - 2, py - 2, px + 42, py + 32), 200) << "box " << i;
        places.push_back(Block(px - 2, py - 2, 45, 35));
        // Where the arrow goes when this box is next: nothing there for its zeros to cut into.
        if (i >= 2) {
            EXPECT_EQ(InkIn(px - 19, py + 10, px - 7, py + 20), 0) << "arrow before box " << i;
        }
    }
    for (int i = 0; i < 15; ++i)
        for (int j = i + 1; j < 15; ++j) EXPECT_NE(places[i], places[j]) << "boxes " << i + 1 << " and " << j + 1;
}

// The challenge keeps the first candle's 11 x 15 flame block at (40, 74) and puts it one pixel lower
// at a time over the burning candle, whichever it is; a spent candle gets kSpentCandle over it.
TEST_F(PicturesTest, MirrorPictureHasSixLikeCandlesThatBurnDownCleanly) {
    DrawPicture(5);
    const std::vector<int> flame = Block(40, 74, 11, 15);
    for (int x : {40, 53, 66, 244, 257, 270}) {
        SCOPED_TRACE("candle at x " + std::to_string(x));
        EXPECT_EQ(Block(x, 74, 11, 15), flame) << "every candle looks like the one whose flame is copied";
        EXPECT_EQ(InkIn(x, 74, x + 10, 74), 0) << "the block's top row is dark, so the sinking flame leaves no trail";
        EXPECT_GT(InkIn(x, 75, x + 10, 81), 15) << "a flame burns above the candle";
        // Rows 8 to 10 of the block are the cap the spent candle keeps, so nothing jumps when it goes out.
        for (int row = 8; row <= 10; ++row)
            for (int c = 0; c < 11; ++c)
                EXPECT_EQ(Pixel(x + c, 74 + row), kSpentCandle[row][c] - '0') << "cap row " << row << ", column " << c;
        // Below the block the body goes on as the block's last row, for as far as the flame sinks.
        const std::vector<int> body = Block(x, 88, 11, 1);
        for (int y = 89; y <= 102; ++y) EXPECT_EQ(Block(x, y, 11, 1), body) << "body row at y " << y;
        EXPECT_GT(InkIn(x, 88, x + 10, 88), 0) << "the candle has a body";
    }
    // The glass is dark where the riddles, the answers' verdicts and the hall of fame are typed and
    // the riddles' figures are drawn: from x 100 (109 for the challenge's own texts) as far as the
    // longest lines reach in the game's small font, and down past the lowest figure.
    EXPECT_EQ(InkIn(100, 26, 232, 166), 0);
    EXPECT_EQ(InkIn(100, 167, 222, 174), 0);
    EXPECT_GT(InkOnOutline(90, 20, 230, 180), 400) << "the mirror has a frame";
    // The floor where the hero walks in and stands, right of the mirror, is dark.
    EXPECT_EQ(InkIn(240, 185, 319, 199), 0);
    // The answer is written in black at (105, 185), and each key whitens only the width the text
    // had before it: the plate under the answer line is white wherever its 19 characters can go.
    for (int y = 185; y <= 194; ++y)
        for (int x = 105; x <= 105 + 19 * 6; ++x) EXPECT_EQ(Pixel(x, y), 3) << "answer plate at " << x << "," << y;
}

// The open mouth is drawn, zeros included, at (155, 59)-(169, 64) and put back with what the picture
// has there; its edge pixels are colour 1, the face's skin.
TEST_F(PicturesTest, FacePictureHasSkinRoundTheMouthAndAFreeFloor) {
    DrawPicture(4);
    int notSkin = 0;
    for (int x = 154; x <= 170; ++x) notSkin += (Pixel(x, 58) != 1) + (Pixel(x, 65) != 1);
    for (int y = 59; y <= 64; ++y) notSkin += (Pixel(154, y) != 1) + (Pixel(170, y) != 1);
    EXPECT_EQ(notSkin, 0) << "the skin round the mouth, so the open mouth sits in the face without a seam";
    std::vector<int> open;
    for (std::string_view row : kOpenMouth)
        for (char c : row) open.push_back(c - '0');
    const std::vector<int> closed = Block(155, 59, 15, 6);
    EXPECT_NE(closed, open);
    int lips = 0;
    for (int v : closed) lips += v != 1;
    EXPECT_GT(lips, 5) << "the closed mouth shows";
    // The face is above the text window (20, 70)-(300, 130) that opens while it speaks.
    EXPECT_GT(InkIn(120, 20, 204, 69), 3000);
    // The floor strip where the hero walks in, stands and leaves.
    EXPECT_EQ(InkIn(0, 185, 319, 199), 0);
}

void PutPattern(int x, int y, std::span<const std::string_view> rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            PutPixel(x + static_cast<int>(c), y + static_cast<int>(r), rows[r][c] - '0');
}

// Picture 5 as the challenge shows it: the first candle spent after sinking 11 pixels, the second
// burning 5 pixels down, a riddle typed in the glass and an answer on its bar.
void DrawChallengeOver() {
    Image flame;
    GetImage(40, 74, 50, 88, flame);
    for (int y = 75; y <= 85; ++y) PutImage(40, y, flame, NormalPut);
    PutPattern(40, 85, kSpentCandle);
    for (int y = 75; y <= 79; ++y) PutImage(53, y, flame, NormalPut);
    SetTextStyle(SmallFont, HorizDir, 3);
    SetColor(1);
    const std::array<std::string_view, 6> lines = {"CADA UNO DE  LOS 3 DIBU-", "JOS MUESTRA UNA BALANZA ",
                                                   "EN EQUILIBRIO USANDO DI-", "VERSOS OBJETOS. CUANTOS ",
                                                   "CUADRADOS  EQUILIBRAN UN", "CIRCULO ?"};
    for (std::size_t k = 0; k < lines.size(); ++k) OutTextXY(100, 28 + 7 * static_cast<int>(k), lines[k]);
    SetColor(3);
    for (int b : {160, 130, 100}) {
        Line(120, b, 205, b);
        Line(163, b - 5, 163, b + 5);
    }
    SetTextStyle(SmallFont, HorizDir, 4);
    SetFillStyle(SolidFill, 3);
    Bar(105, 185, 105 + TextWidth("SEIS"), 185 + TextHeight("SEIS"));
    SetColor(0);
    OutTextXY(105, 185, "SEIS");
}

// Picture 4 while the face speaks: the text window and the open mouth.
void DrawSpeakingOver() {
    SetFillStyle(SolidFill, 3);
    Bar(20, 70, 300, 130);
    SetColor(0);
    Rectangle(20, 70, 300, 130);
    Rectangle(23, 73, 297, 127);
    SetTextStyle(SmallFont, HorizDir, 4);
    OutTextXY(30, 75, "HAS DEMOSTRADO UN ALTO NIVEL DE PREPARACION ");
    OutTextXY(30, 85, "PERO  EL  RETO ES AHORA AUN MAYOR, TE QUEDA ");
    PutPattern(155, 59, kOpenMouth);
}

TEST_F(PicturesTest, DumpsPngs) {
    const char* asked = std::getenv("ZT_PICTURE_PNG_DIR");
    const std::string dir = asked ? asked : this->dir.string();
    for (int n = 1; n <= 5; ++n) {
        const std::size_t size = PackedSize(n);
        SetBkColor(kBackground[n]);
        const std::string path = std::string(dir) + "/picture" + std::to_string(n) + ".png";
        EXPECT_TRUE(WriteScreenPng(path)) << path;
        if (asked) std::printf("picture %d: %zu of %d bytes -> %s\n", n, size, kPicturePackedLength[n], path.c_str());
    }
    // The board as the progress screen shows it after the seventh labyrinth.
    DrawPicture(3);
    ReadDisplayMemory(ThePictureBuffer().data());
    PushKey(27);
    ProgressScreen(7);
    EXPECT_TRUE(WriteScreenPng(std::string(dir) + "/progress.png"));
    DrawPicture(4);
    DrawSpeakingOver();
    SetBkColor(0);
    EXPECT_TRUE(WriteScreenPng(std::string(dir) + "/speaking.png"));
    DrawPicture(5);
    DrawChallengeOver();
    SetBkColor(0);
    EXPECT_TRUE(WriteScreenPng(std::string(dir) + "/challenge.png"));
}

}  // namespace
}  // namespace zt::test

// The five pictures of ZT.IMG, drawn with the game's graphics services and the helpers of
// picture_drawing. Owns no state.
//
// Colours: 0 is the background the game shows each picture on (blue for 1 and 3, black for the
// others), 1 light cyan, 2 light magenta, 3 white. The pictures are stored run-length packed, so
// they are made of flat areas and horizontal runs; see picture_drawing.h.
#include "zbuild/pictures.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/graphics.h"
#include "zbuild/picture_drawing.h"

namespace zt::zbuild {
namespace {

void FullScreen() { SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn); }

// A few of the game's own figures, 10 x 15, as the labyrinth shows them.
constexpr std::array<std::string_view, 15> kPlayerRight = {
    "0000000000", "0022222000", "0222222200", "0222333300", "0222331300", "0223333330", "0023333000", "0011111000",
    "0011111000", "0011111000", "0011311000", "0002220000", "0000220000", "0000333000", "0000000000"};
constexpr std::array<std::string_view, 15> kKey = {
    "0000000000", "0003333000", "0033003300", "0030000300", "0033003300", "0003333000", "0000330000", "0000330000",
    "0000333300", "0000330000", "0000333000", "0000330000", "0000333300", "0000330000", "0000000000"};
constexpr std::array<std::string_view, 15> kQuestionDoor = {
    "3333333333", "3111111113", "3111111113", "3111111113", "3111221113", "3112112113", "3111112113", "3111121113",
    "3111211113", "3111111113", "3111211113", "3111111113", "3111111113", "3111111113", "3111111113"};
constexpr std::array<std::string_view, 15> kFrozenPrisoner = {
    "0000000000", "0333333330", "0312222110", "0322222210", "0323333210", "0332332310", "0313223110", "0322222210",
    "0322222210", "0322222210", "0332222310", "0312222110", "0312112110", "0333113310", "0000000000"};

// --- picture 1: the title -----------------------------------------------------------------------

void DrawTitleFrame() {
    SetColor(1);
    Rectangle(1, 1, 318, 198);
    SetColor(3);
    Rectangle(3, 3, 316, 196);
}

}  // namespace

void DrawPicture1() {
    FullScreen();
    DrawTitleFrame();
    TitleStyle style;
    style.scale = 4;
    style.depth = 4;
    style.face = SolidTile(3);
    style.side = 2;
    style.edge = 1;
    const int w = TitleWidth("ZANTIRO", style);
    DrawTitle((320 - w) / 2 / 4 * 4, 24, "ZANTIRO", style);
    SetTextStyle(DefaultFont, HorizDir, 1);
    CentredText(160, 86, "UN LABERINTO DE PREGUNTAS", 3, 2);
    auto plan = MakeLabyrinth(13, 4, 7);
    plan[1][0] = '.';
    plan[7][26] = '.';
    DrawPlan(28, 100, plan, 4, 16, 16, SolidTile(2));
    auto cell = [](int c, int r, std::span<const std::string_view> art) { DrawArt(31 + 20 * c, 104 + 20 * r, art, 1, false); };
    cell(0, 0, kPlayerRight);
    cell(4, 1, kKey);
    cell(8, 0, kQuestionDoor);
    cell(11, 2, kFrozenPrisoner);
    cell(2, 3, kFrozenPrisoner);
}

void DrawPicture2() {
    FullScreen();
    SetColor(3);
    Rectangle(0, 0, 319, 199);
}

namespace {

// --- picture 3: the progress board -----------------------------------------------------------------
// The progress screen frames box i (1 to 15, five to a row) at (px - 4, py - 4)-(px + 44, py + 34),
// with px = 20, 80, ... 260 and py = 10, 60, 110, and draws its arrow just left of the next box,
// over (px - 19, py + 10)-(px - 7, py + 20). Each place is a plate at (px, py)-(px + 39, py + 30)
// that keeps clear of the frame line by a ring of background on both sides, and of the arrow.

constexpr int BoxX(int i) { return 60 * ((i - 1) % 5 + 1) - 40; }
constexpr int BoxY(int i) { return 50 * ((i - 1) / 5 + 1) - 40; }

// Text with a one-pixel outline of `outline` all round.
[[maybe_unused]] void OutlinedText(int x, int y, std::string_view text, int colour, int outline) {
    SetColor(outline);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) OutTextXY(x + dx, y + dy, text);
    SetColor(colour);
    OutTextXY(x, y, text);
}

void DrawPlace(int i) {
    const int px = BoxX(i), py = BoxY(i);
    const int x1 = px, y1 = py, x2 = px + 39, y2 = py + 30;
    FillRect(x1, y1, x2, y2, 1);
    FillRect(x1, y1, x2, y1, 3);
    FillRect(x1, y1, x1, y2, 3);
    FillRect(x1 + 1, y2, x2, y2, 2);
    FillRect(x2, y1 + 1, x2, y2, 2);
    SetTextStyle(DefaultFont, HorizDir, 2);
    const std::string number = std::to_string(i);
    const int tx = px + 20 - TextWidth(number) / 2, ty = py + 8;
    SetColor(3);
    OutTextXY(tx + 1, ty + 1, number);
    SetColor(0);
    OutTextXY(tx, ty, number);
}

}  // namespace

void DrawPicture3() {
    FullScreen();
    for (int i = 1; i <= 15; ++i) DrawPlace(i);
    TitleStyle style;
    style.scale = 2;
    style.gap = 4;
    style.depth = 2;
    style.face = SolidTile(3);
    style.side = 2;
    style.edge = 1;
    const int w = TitleWidth("LABERINTOS", style);
    DrawTitle(160 - w / 2, 158, "LABERINTOS", style);
}

void DrawPicture4() {
    FullScreen();
    SetColor(3);
    Rectangle(30, 30, 289, 169);
}

void DrawPicture5() {
    FullScreen();
    SetColor(3);
    Rectangle(40, 40, 279, 159);
}

}  // namespace zt::zbuild

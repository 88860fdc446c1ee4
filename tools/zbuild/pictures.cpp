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
#include "quiz/exit_sequence.h"
#include "formats/sprite_roles.h"
#include "zbuild/picture_drawing.h"

namespace zt::zbuild {
namespace {

void FullScreen() { SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn); }

// The game's own figures that the pictures show, as the labyrinth shows them (their roles in the
// sprite set).
constexpr int kPlayerFacingDown = sprite::PlayerDown;
constexpr int kPlayerFacingRight = sprite::PlayerRight;
constexpr int kKeySprite = sprite::Key;
constexpr int kOneTryDoorSprite = sprite::OneTryDoor;
constexpr int kFigureFacingDown = sprite::FigureDown;
constexpr int kPrisonerSprite = sprite::PrisonerFrozen;

// A sprite's pixel lines as digit art.
std::array<std::string_view, kFigureLines> Art(const SpriteArt& sprites, int index) {
    std::array<std::string_view, kFigureLines> rows;
    for (int k = 0; k < kFigureLines; ++k)
        rows[k] = std::string_view(reinterpret_cast<const char*>(sprites[index].pixels[k].data()), kFigureLineWidth);
    return rows;
}

// --- picture 1: the title -----------------------------------------------------------------------

void DrawTitleFrame() {
    SetColor(1);
    Rectangle(1, 1, 318, 198);
    SetColor(3);
    Rectangle(3, 3, 316, 196);
}

}  // namespace

void DrawPicture1(const SpriteArt& sprites) {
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
    auto cell = [&sprites](int c, int r, int sprite) {
        DrawArt(31 + 20 * c, 104 + 20 * r, Art(sprites, sprite), 1, false);
    };
    cell(0, 0, kPlayerFacingRight);
    cell(4, 1, kKeySprite);
    cell(8, 0, kOneTryDoorSprite);
    cell(11, 2, kPrisonerSprite);
    cell(2, 3, kPrisonerSprite);
    // The way out.
    FillPolygon({{294, 169}, {300, 169}, {300, 165}, {307, 172}, {300, 179}, {300, 175}, {294, 175}}, 3);
}

namespace {

// --- picture 2: the labyrinth and its frozen prisoners -----------------------------------------------
// The labyrinth seen from above and in front: every wall place of a plan is a block with a white
// top and a brick front, drawn row by row from the back, and the figures standing in the ways are
// drawn with their row so that the walls nearer the viewer hide their feet.

// The hero standing, the frame the final challenge ends its walks with, which shows no face: here
// it stands at the way in, looking into the labyrinth.
constexpr std::array<std::string_view, 15> kHeroStanding = {
    "0002222000", "0022222200", "0222222220", "0222222220", "0222222220", "0032222300", "0003333000", "0000330000",
    "0011111100", "0311111130", "0301111030", "0302222030", "0000220000", "0000220000", "0001111000"};

struct MazeView {
    int x = 0, y = 0;      // screen place of the plan's top-left corner, on the floor
    int wallW = 8, wayW = 32;
    int wallD = 8, wayD = 26;
    int height = 14;  // how far a wall rises above the floor
    int ColX(int c) const { return x + (c / 2) * (wallW + wayW) + (c % 2 ? wallW : 0); }
    int ColW(int c) const { return c % 2 ? wayW : wallW; }
    int RowY(int r) const { return y + (r / 2) * (wallD + wayD) + (r % 2 ? wallD : 0); }
    int RowD(int r) const { return r % 2 ? wayD : wallD; }
};

// One wall block: its top at the height of the walls, its front face of bricks when the place in
// front of it is a way.
void DrawWallBlock(const MazeView& v, int r, int c, bool frontShows) {
    const int x1 = v.ColX(c), x2 = x1 + v.ColW(c) - 1;
    const int floorY = v.RowY(r) + v.RowD(r);  // the front edge on the floor
    const int top1 = v.RowY(r) - v.height, top2 = floorY - v.height - 1;
    FillRect(x1, top1, x2, top2, 3);
    if (!frontShows) return;
    FillRect(x1, top2 + 1, x2, floorY - 1, 2);
    // Courses of bricks: cyan mortar every fourth row, joints staggered course by course.
    for (int y = top2 + 4, course = 0; y < floorY; y += 4, ++course) {
        FillRect(x1, y, x2, y, 1);
        for (int x = x1 + (course % 2 ? 4 : 12); x < x2; x += 16) FillRect(x, y - 3, x, y - 1, 1);
    }
    FillRect(x1, top2 + 1, x2, top2 + 1, 1);
}

// A question door standing in a way: a block like a wall, its front a door with a question mark.
void DrawDoorBlock(const MazeView& v, int r, int c) {
    const int x1 = v.ColX(c), x2 = x1 + v.ColW(c) - 1;
    const int floorY = v.RowY(r) + v.RowD(r);
    const int top1 = v.RowY(r) - v.height, top2 = floorY - v.height - 1;
    FillRect(x1, top1, x2, top2, 3);
    FillRect(x1, top2 + 1, x2, floorY - 1, 1);
    SetColor(3);
    Rectangle(x1 + 2, top2 + 1, x2 - 2, floorY - 1);
    constexpr std::array<std::string_view, 9> kQuestion = {"0222220", "2200022", "0000022", "0000220", "0002200",
                                                           "0002200", "0000000", "0002200", "0002200"};
    DrawArt(x1 + v.ColW(c) / 2 - 3, top2 + 4, kQuestion, 1, false);
}

// A prisoner frozen in a block of ice standing on the floor with its feet at (x, floorY): the
// player's own figure (`person`), facing the viewer.
void DrawFrozen(int x, int floorY, std::span<const std::string_view> person) {
    const int w = 24, h = 34, top = floorY - h;
    // The back and top of the block, then the figure seen through the ice, then its front edges.
    FillPolygon({{x, top}, {x + 5, top - 5}, {x + w + 5, top - 5}, {x + w, top}}, CheckerTile(3, 1));
    FillPolygon({{x + w, top}, {x + w + 5, top - 5}, {x + w + 5, floorY - 5}, {x + w, floorY}}, CheckerTile(1, 0));
    FillRect(x, top, x + w - 1, floorY - 1, CheckerTile(1, 0));
    // The figure seen through frosted ice: one pixel in four of it is the ice's colour.
    for (std::size_t r = 0; r < person.size(); ++r)
        for (std::size_t c = 0; c < person[r].size(); ++c) {
            const int colour = person[r][c] - '0';
            if (colour == 0) continue;
            for (int sy = 0; sy < 2; ++sy)
                for (int sx = 0; sx < 2; ++sx) {
                    const int px = x + 2 + 2 * static_cast<int>(c) + sx, py = top + 3 + 2 * static_cast<int>(r) + sy;
                    Plot(px, py, (px % 2 || py % 2) ? colour : (colour == 1 ? 3 : 1));
                }
        }
    SetColor(3);
    Rectangle(x, top, x + w - 1, floorY - 1);
    Line(x + 3, top + 3, x + 3, top + 12);
    Line(x + 5, top + 3, x + 5, top + 6);
    Line(x + w - 4, floorY - 8, x + w - 4, floorY - 4);
}

}  // namespace

void DrawPicture2(const SpriteArt& sprites) {
    FullScreen();
    MazeView v;
    v.x = 20;
    v.y = 16;
    auto plan = MakeLabyrinth(7, 4, 3);
    plan[8][7] = '.';  // the way in, at the front
    constexpr int kDoorRow = 2, kDoorCol = 5;
    // What stands in the ways (plan places with a way in front, so that no wall hides them).
    enum Kind { Prisoner, Hunter, Key };
    struct Figure {
        int r, c;
        Kind kind;
    };
    const std::array<Figure, 6> figures = {
        {{1, 7, Prisoner}, {3, 13, Prisoner}, {5, 1, Prisoner}, {5, 9, Prisoner}, {3, 3, Hunter}, {7, 11, Key}}};
    // The floor of the ways: rows of faint dots.
    for (int r = 0; r < static_cast<int>(plan.size()); ++r)
        for (int c = 0; c < static_cast<int>(plan[r].size()); ++c)
            if (plan[r][c] != '#')
                for (int y = v.RowY(r); y < v.RowY(r) + v.RowD(r); ++y)
                    if (y % 8 == 4)
                        for (int x = v.ColX(c); x < v.ColX(c) + v.ColW(c); ++x)
                            if (x % 4 == 2) Plot(x, y, 1);
    for (int r = 0; r < static_cast<int>(plan.size()); ++r) {
        for (int c = 0; c < static_cast<int>(plan[r].size()); ++c) {
            if (plan[r][c] != '#') continue;
            const bool frontShows = r + 1 >= static_cast<int>(plan.size()) || plan[r + 1][c] != '#';
            DrawWallBlock(v, r, c, frontShows);
        }
        if (r == kDoorRow) DrawDoorBlock(v, kDoorRow, kDoorCol);
        for (const Figure& f : figures) {
            if (f.r != r) continue;
            const int x = v.ColX(f.c), floorY = v.RowY(r) + v.RowD(r);
            if (f.kind == Prisoner) DrawFrozen(x + 4, floorY - 4, Art(sprites, kPlayerFacingDown));
            if (f.kind == Hunter) DrawArt(x + 6, floorY - 32, Art(sprites, kFigureFacingDown), 2, false);
            if (f.kind == Key) DrawArt(x + 11, v.RowY(r) - 2, Art(sprites, kKeySprite), 1, false);
        }
    }
    // The hero at the way in, looking into the labyrinth.
    DrawArt(v.ColX(7) + 6, v.RowY(9) - 8, kHeroStanding, 2, false);
    SetTextStyle(DefaultFont, HorizDir, 1);
    CentredText(160, 189, "LIBERA A LOS PRISIONEROS", 1, 2);
}

namespace {

// --- picture 3: the progress board -----------------------------------------------------------------
// The progress screen frames box i (1 to 15, five to a row) at (px - 4, py - 4)-(px + 44, py + 34),
// (px, py) being the box's place in the game's table, and draws its arrow just left of the next
// box, over (px - 19, py + 10)-(px - 7, py + 20). Each place is a plate at (px, py)-(px + 39,
// py + 30) that keeps clear of the frame line by a ring of background on both sides, and of the
// arrow. The corner (0, 0)-(10, 3), which the progress screen blanks, stays background too.

void DrawPlace(int i) {
    const int px = ProgressBoxes[i].x, py = ProgressBoxes[i].y;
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
    // Two little labyrinths either side of the heading, with their ways open towards it.
    auto left = MakeLabyrinth(5, 3, 21), right = MakeLabyrinth(5, 3, 22);
    left[3][10] = '.';
    right[3][0] = '.';
    DrawPlan(16, 156, left, 2, 6, 6, SolidTile(1));
    DrawPlan(262, 156, right, 2, 6, 6, SolidTile(1));
}

namespace {

// --- picture 4: the face that speaks ---------------------------------------------------------------
// While it speaks the final challenge opens its text window over (20, 70)-(300, 130) and draws the
// open mouth, 15 x 6 pixels edged in colour 1, at (155, 59); the closed mouth is what the picture
// has there. So the face is above the window, its skin is colour 1 all round the mouth, and the
// beard and the robe go on below the window. The strip from y 185 down is the floor the hero walks
// along, left dark.

constexpr int kMouthX = 155, kMouthY = 59;
constexpr std::array<std::string_view, 6> kClosedMouth = {
    "111111111111111",
    "111111111111111",
    "112000000000211",
    "111222222222111",
    "111111111111111",
    "111111111111111",
};

void Star(int x, int y, int colour) {
    Plot(x, y, 3);
    Plot(x - 1, y, colour);
    Plot(x + 1, y, colour);
    Plot(x, y - 1, colour);
    Plot(x, y + 1, colour);
}

void DrawSky() {
    constexpr std::array<Point, 20> kStars = {{{14, 12}, {70, 44}, {64, 10}, {22, 78}, {50, 96}, {12, 130},
                                              {40, 150}, {84, 66}, {100, 24}, {226, 8}, {270, 6}, {300, 16},
                                              {286, 60}, {306, 100}, {282, 136}, {300, 166}, {212, 48}, {28, 176},
                                              {110, 112}, {290, 92}}};
    for (const Point& s : kStars) Star(s.x, s.y, 1);
    // A crescent moon.
    FillEllipse(34, 34, 11, 11, 3);
    FillEllipse(39, 30, 10, 10, 0);
}

void DrawRobe() {
    FillPolygon({{62, 183}, {80, 120}, {108, 88}, {140, 74}, {184, 74}, {216, 88}, {244, 120}, {262, 183}}, 2);
    // Shadow down the left side, the collar's trim, a few stars on the cloth.
    FillPolygon({{62, 183}, {80, 120}, {108, 88}, {116, 88}, {92, 124}, {78, 183}}, CheckerTile(2, 0));
    SetColor(3);
    Line(62, 183, 80, 120);
    Line(80, 120, 108, 88);
    Line(108, 88, 140, 74);
    Line(184, 74, 216, 88);
    Line(216, 88, 244, 120);
    Line(244, 120, 262, 183);
    for (const Point& s : std::array<Point, 6>{{{96, 150}, {112, 110}, {210, 104}, {226, 160}, {108, 172}, {206, 140}}})
        Star(s.x, s.y, 3);
    FillRect(0, 184, 319, 184, 2);
}

void DrawBeard() {
    FillPolygon({{128, 54}, {146, 66}, {178, 66}, {196, 54}, {204, 88}, {200, 124}, {190, 154}, {176, 174},
                 {162, 182}, {148, 174}, {134, 154}, {124, 124}, {120, 88}},
                3);
    SetColor(1);
    // Strands.
    Line(140, 80, 146, 150);
    Line(184, 80, 178, 150);
    Line(152, 72, 156, 168);
    Line(172, 72, 168, 168);
    Line(162, 74, 162, 176);
    Line(130, 90, 136, 140);
    Line(194, 90, 188, 140);
}

void DrawFace() {
    // Ears and the face, with rosy cheeks.
    FillEllipse(130, 44, 5, 9, 1);
    FillEllipse(194, 44, 5, 9, 1);
    FillEllipse(162, 44, 31, 26, 1);
    FillEllipse(142, 50, 6, 4, CheckerTile(1, 2));
    FillEllipse(182, 50, 6, 4, CheckerTile(1, 2));
    // The moustache sweeps out above the mouth and down beside it.
    FillPolygon({{162, 51}, {176, 52}, {188, 56}, {196, 70}, {184, 64}, {174, 57}, {162, 56}, {150, 57}, {140, 64},
                 {128, 70}, {136, 56}, {148, 52}},
                3);
    SetColor(1);
    Line(152, 54, 142, 59);
    Line(172, 54, 182, 59);
    DrawArt(kMouthX, kMouthY, kClosedMouth, 1, true);
    // The nose, lit from the left.
    SetColor(3);
    Line(160, 38, 157, 48);
    SetColor(2);
    Line(166, 40, 168, 49);
    SetColor(0);
    Line(157, 51, 159, 52);
    Line(167, 51, 165, 52);
    // The eyes, under heavy white brows.
    for (int side = -1; side <= 1; side += 2) {
        const int ex = 162 + 14 * side;
        FillEllipse(ex, 38, 6, 3, 3);
        FillRect(ex - 2, 36, ex + 1, 40, 0);
        Plot(ex - 1, 37, 3);
        FillPolygon({{ex - 9 * side, 27}, {ex + 8 * side, 31}, {ex + 9 * side, 34}, {ex - 8 * side, 33}}, 3);
    }
}

void DrawHat() {
    FillPolygon({{130, 19}, {146, 5}, {160, 0}, {176, 1}, {194, 5}, {212, 12}, {192, 11}, {194, 19}}, 2);
    FillEllipse(162, 20, 48, 4, 2);
    FillRect(128, 15, 196, 17, 3);
    for (const Point& s : std::array<Point, 3>{{{150, 9}, {172, 7}, {186, 11}}}) Star(s.x, s.y, 3);
    FillEllipse(161, 10, 3, 3, 1);
    FillEllipse(162, 9, 2, 2, 2);
    // The bent tip's shadow.
    SetColor(0);
    Line(190, 7, 202, 11);
}

void DrawStaff() {
    ThickLine(250, 44, 250, 183, 3, 1);
    SetColor(3);
    Line(249, 44, 249, 183);
    FillEllipse(250, 34, 9, 9, 1);
    FillEllipse(249, 33, 6, 6, 3);
    Line(250, 16, 250, 20);
    Line(232, 34, 236, 34);
    Line(264, 34, 268, 34);
    Line(237, 21, 239, 23);
    Line(263, 21, 261, 23);
    Line(237, 47, 239, 45);
    Line(263, 47, 261, 45);
    // The sleeve and the hand that holds it.
    FillPolygon({{214, 88}, {236, 104}, {252, 114}, {252, 130}, {236, 130}, {214, 118}}, 2);
    SetColor(3);
    Line(214, 88, 236, 104);
    Line(236, 104, 244, 110);
    FillEllipse(250, 121, 6, 6, 1);
    SetColor(0);
    Line(244, 118, 247, 118);
    Line(244, 121, 247, 121);
    Line(244, 124, 247, 124);
    SetColor(3);
    Line(249, 115, 253, 115);
}

// A crystal ball on a stand beside the wizard.
void DrawCrystalBall() {
    FillPolygon({{30, 183}, {34, 174}, {58, 174}, {62, 183}}, 2);
    FillRect(30, 182, 62, 183, 3);
    FillRect(36, 171, 56, 174, 3);
    FillEllipse(46, 156, 14, 14, CheckerTile(1, 3));
    EllipseRing(46, 156, 14, 14, 3);
    FillEllipse(40, 150, 4, 3, 3);
    SetColor(3);
    Line(46, 130, 46, 134);
    Line(24, 142, 27, 144);
    Line(68, 142, 65, 144);
}

}  // namespace

void DrawPicture4() {
    FullScreen();
    DrawSky();
    DrawRobe();
    DrawStaff();
    DrawCrystalBall();
    DrawBeard();
    DrawFace();
    DrawHat();
}

namespace {

// --- picture 5: the mirror and the candles -------------------------------------------------------
// The final challenge keeps the mirror (90, 20)-(230, 180) and puts it back before each text; it
// types its texts and draws its figures into the glass from x 100 and y 28 on, so the glass is
// plain dark where they go. Each candle's flame is the 11 x 15 block with its top-left at (x, 74): the game takes
// the first candle's block and puts it one pixel lower at a time over the burning candle, then
// draws the spent candle's cap over it. So every candle is the same, the block's top row is dark
// (the flame leaves no trail as it sinks), its rows 8 to 10 are the cap the spent candle keeps,
// and below the block the body goes on as its last rows.

constexpr std::array<int, 6> kCandleX = {40, 53, 66, 244, 257, 270};
constexpr int kFlameTop = 74;
constexpr int kCandleBottom = 127;

constexpr std::array<std::string_view, 15> kCandleTop = {
    "00000000000",  // the block's top row: dark
    "00000200000",  // the flame
    "00002220000",
    "00022322000",
    "00023332000",
    "00233333200",
    "00233333200",
    "00021112000",
    "00033333000",  // the cap, as the spent candle keeps it
    "03300000330",
    "30000000003",
    "33333331133",  // the body
    "33333331133",
    "33333331133",
    "33333331133",
};

void DrawCandle(int x) {
    DrawArt(x, kFlameTop, kCandleTop, 1, true);
    for (int y = kFlameTop + 15; y <= kCandleBottom; ++y) DrawArt(x, y, std::span(&kCandleTop[14], 1), 1, true);
}

// Three candles on a candlestick: the drip cups, the arm, the stem and the foot.
void DrawCandlestick(int firstX) {
    const int left = firstX - 3, right = firstX + 2 * 13 + 10 + 3, mid = firstX + 13 + 5;
    for (int k = 0; k < 3; ++k) {
        const int x = firstX + 13 * k;
        DrawCandle(x);
        FillRect(x - 2, kCandleBottom + 1, x + 12, kCandleBottom + 3, 1);
        FillRect(x - 2, kCandleBottom + 1, x + 12, kCandleBottom + 1, 3);
        FillRect(x + 1, kCandleBottom + 4, x + 9, kCandleBottom + 5, 1);
    }
    FillRect(left, kCandleBottom + 6, right, kCandleBottom + 8, 1);
    FillRect(left, kCandleBottom + 6, right, kCandleBottom + 6, 3);
    FillRect(mid - 3, kCandleBottom + 9, mid + 3, 172, 1);
    FillRect(mid - 2, kCandleBottom + 9, mid - 1, 172, 3);
    FillEllipse(mid, 152, 6, 3, 1);
    FillRect(mid - 5, 151, mid - 2, 153, 3);
    FillPolygon({{mid - 4, 172}, {mid + 5, 172}, {mid + 13, 183}, {mid - 12, 183}}, 1);
    FillRect(mid - 12, 181, mid + 12, 182, 3);
}

// A curtain gathered into the top corner on the side `dir` (1 from the left edge, -1 from the
// right), its tail hanging down the edge of the screen.
void DrawCurtain(int dir) {
    auto px = [dir](int x) { return dir > 0 ? x : 319 - x + 1; };
    std::vector<Contour> swag = {{{px(0), 0}, {px(84), 0}, {px(72), 6}, {px(54), 13}, {px(34), 19}, {px(16), 24},
                                  {px(12), 30}, {px(14), 60}, {px(18), 100}, {px(22), 140}, {px(14), 146},
                                  {px(0), 148}}};
    FillPolygon(swag, FoldTile(2, 0));
}

// The glass runs from x 92 to 232: the riddles are typed from x 100, the challenge's texts from
// x 109, and with the game's small font their longest lines end at x 226, the right-aligned
// signature of the victory at x 231. The game keeps and gives back only (90, 20)-(230, 180), so
// the frame on that side is narrow and the glass goes on past the kept block to x 232: the one
// column of the signature beyond it is then drawn on dark glass and left there, which shows less
// than a letter cut by the frame.
void DrawMirror() {
    // The frame: a white outer edge, a magenta body with a white bead line and cyan studs, a cyan
    // edge round the glass.
    FillRect(84, 14, 238, 182, 3);
    FillRect(85, 15, 237, 181, 2);
    SetColor(3);
    Rectangle(87, 17, 235, 179);
    FillRect(90, 21, 234, 177, 1);
    FillRect(92, 23, 232, 175, 0);
    // A glint in the glass's lower right corner, below the texts and the figures (the longest
    // riddle ends at y 133, the figures at y 165).
    SetColor(1);
    Line(224, 172, 229, 167);
    Line(227, 172, 229, 170);
    for (const Point& c : std::array<Point, 4>{{{87, 17}, {235, 17}, {87, 179}, {235, 179}}}) {
        FillEllipse(c.x, c.y, 3, 3, 3);
        FillEllipse(c.x, c.y, 1, 1, 1);
    }
    for (int y = 40; y <= 160; y += 40) {
        FillRect(85, y - 1, 89, y + 1, 1);
        FillRect(233, y - 1, 237, y + 1, 1);
    }
    for (int x = 121; x <= 201; x += 40) {
        FillRect(x - 1, 15, x + 1, 20, 1);
        FillRect(x - 1, 178, x + 1, 181, 1);
    }
    // The crest over the frame.
    FillEllipse(161, 14, 18, 10, 3);
    FillEllipse(161, 14, 17, 9, 2);
    FillRect(141, 15, 181, 20, 2);
    FillEllipse(161, 11, 4, 4, 1);
    FillEllipse(161, 11, 2, 2, 3);
}

// The plate at the mirror's foot that the answer is typed on. The game writes the answer in black
// at (105, 185) in the small font at size 4, at most 19 characters (114 pixels, 9 high), and
// whitens only the width of the text as it stood before each key, so the character just typed
// stands on the picture: the plate is white wherever a character can go.
void DrawAnswerPlate() {
    FillRect(104, 184, 219, 195, 3);
}

}  // namespace

void DrawPicture5() {
    FullScreen();
    DrawCurtain(1);
    DrawCurtain(-1);
    DrawMirror();
    DrawCandlestick(kCandleX[0]);
    DrawCandlestick(kCandleX[3]);
    FillRect(0, 183, 319, 183, 2);
    DrawAnswerPlate();
}

}  // namespace zt::zbuild

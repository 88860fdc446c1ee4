// Drawing helpers for the full-screen pictures, on top of the game's graphics services: filled
// polygons and ellipses with colour tiles, digit art, the large title lettering and centred text.
// All coordinates are screen pixels; every helper draws with the whole screen as viewport. Owns no
// state.
//
// The pictures are stored run-length packed, byte by byte, four pixels a byte, row after row. A
// tile repeats every four pixels across, so each of its rows packs to a run; edges that fall on a
// multiple of four pixels cost least.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zt::zbuild {

struct Point {
    int x;
    int y;
};

// A 4 x 4 block of colours laid over the screen like a tiled floor (anchored to the screen, not to
// the shape), top row first. The pixel (x, y) of a filled shape takes tile[y % 4][x % 4].
using Tile = std::array<std::array<std::uint8_t, 4>, 4>;

constexpr Tile SolidTile(int c) {
    const auto v = static_cast<std::uint8_t>(c);
    return {{{v, v, v, v}, {v, v, v, v}, {v, v, v, v}, {v, v, v, v}}};
}
// Alternate pixels of a and b, shifted by one on every other row: an even half-tone.
constexpr Tile CheckerTile(int a, int b) {
    const auto p = static_cast<std::uint8_t>(a), q = static_cast<std::uint8_t>(b);
    return {{{p, q, p, q}, {q, p, q, p}, {p, q, p, q}, {q, p, q, p}}};
}
// Rows of a and rows of b in turn: fine horizontal lines.
constexpr Tile StripeTile(int a, int b) {
    const auto p = static_cast<std::uint8_t>(a), q = static_cast<std::uint8_t>(b);
    return {{{p, p, p, p}, {q, q, q, q}, {p, p, p, p}, {q, q, q, q}}};
}
// Columns: three of a, then one of b, all the way down: folds of cloth, light and cheap to store.
constexpr Tile FoldTile(int a, int b) {
    const auto p = static_cast<std::uint8_t>(a), q = static_cast<std::uint8_t>(b);
    return {{{p, p, p, q}, {p, p, p, q}, {p, p, p, q}, {p, p, p, q}}};
}
// Mostly a, with one pixel of b in every 4 x 2 cell: a light sprinkle.
constexpr Tile SprinkleTile(int a, int b) {
    const auto p = static_cast<std::uint8_t>(a), q = static_cast<std::uint8_t>(b);
    return {{{q, p, p, p}, {p, p, p, p}, {p, p, q, p}, {p, p, p, p}}};
}

// One closed outline of a polygon; corners in pixel-edge coordinates, so the square (0,0) (4,0)
// (4,4) (0,4) covers the pixels 0 to 3 in both directions.
using Contour = std::vector<Point>;

void Plot(int x, int y, int colour);
// The pixels x1..x2, y1..y2 (both ends included).
void FillRect(int x1, int y1, int x2, int y2, const Tile& tile);
inline void FillRect(int x1, int y1, int x2, int y2, int colour) { FillRect(x1, y1, x2, y2, SolidTile(colour)); }
// Even-odd fill of one or more contours (a contour inside another makes a hole), sampled at the
// pixel centres.
void FillPolygon(std::span<const Contour> contours, const Tile& tile);
void FillPolygon(std::initializer_list<Point> corners, const Tile& tile);
inline void FillPolygon(std::initializer_list<Point> corners, int colour) { FillPolygon(corners, SolidTile(colour)); }
// The pixels whose centres lie inside the ellipse centred on the pixel (cx, cy).
void FillEllipse(int cx, int cy, int rx, int ry, const Tile& tile);
inline void FillEllipse(int cx, int cy, int rx, int ry, int colour) { FillEllipse(cx, cy, rx, ry, SolidTile(colour)); }
// A one-pixel ring just inside that ellipse's edge.
void EllipseRing(int cx, int cy, int rx, int ry, int colour);
// A straight line in a colour, `thickness` pixels across (a square pen).
void ThickLine(int x1, int y1, int x2, int y2, int thickness, int colour);

// Digit art, one digit 0-3 per pixel, rows top first, each pixel drawn as a scale x scale square.
// With `zeroShows` false the zeros leave the screen as it is.
void DrawArt(int x, int y, std::span<const std::string_view> rows, int scale, bool zeroShows);

// The large title lettering: the capitals the pictures need (A B E I L N O R S T Z; any other
// character leaves a gap as wide as a letter), built from polygons in a box 32 wide and 44 high at
// scale 4 (8 x 11 at scale 1; I is half as wide). Each letter is raised: its face in `face`, a solid
// extrusion of `depth` pixels towards the lower right in `side`, and, when `edge` is not negative,
// a one-pixel line of `edge` along the face's top and left edges. Letters stand `gap` pixels
// apart. Gives the width drawn.
struct TitleStyle {
    int scale = 4;
    int gap = 4;
    int depth = 4;
    Tile face = SolidTile(3);
    int side = 2;
    int edge = -1;
};
int TitleWidth(std::string_view text, const TitleStyle& style);
int DrawTitle(int x, int y, std::string_view text, const TitleStyle& style);

// A labyrinth of cols x rows cells, made by a walk that never crosses its own path (the same seed
// gives the same labyrinth). The result is its plan as rows of '#' (wall) and '.' (way), 2 cols + 1
// wide and 2 rows + 1 high: walls stand on the even rows and columns, cells on the odd ones.
std::vector<std::string> MakeLabyrinth(int cols, int rows, unsigned seed);
// Draws such a plan with walls `wall` pixels thick around ways `wayWidth` pixels wide and
// `wayHeight` high, wall places in `wallTile`, way places left as they are.
void DrawPlan(int x, int y, const std::vector<std::string>& plan, int wall, int wayWidth, int wayHeight,
              const Tile& wallTile);

// Text in the current font and size, centred on column cx; with `shadowColour` not negative it is
// first drawn one pixel to the lower right in that colour.
void CentredText(int cx, int y, std::string_view text, int colour, int shadowColour = -1);

}  // namespace zt::zbuild

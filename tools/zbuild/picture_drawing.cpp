// The drawing helpers of the pictures.
#include "zbuild/picture_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/graphics.h"

namespace zt::zbuild {
namespace {

struct FPoint {
    double x;
    double y;
};
using FContour = std::vector<FPoint>;

// Even-odd scanline fill at the pixel centres; `paint` gets every pixel inside.
template <typename Paint>
void ScanFill(std::span<const FContour> contours, Paint paint) {
    double top = 1e9, bottom = -1e9;
    for (const FContour& c : contours)
        for (const FPoint& p : c) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    if (top > bottom) return;
    const int y1 = std::max(0, static_cast<int>(std::floor(top)));
    const int y2 = std::min(kScreenHeight - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<double> crossings;
    for (int y = y1; y <= y2; ++y) {
        const double sy = y + 0.5;
        crossings.clear();
        for (const FContour& c : contours) {
            for (std::size_t i = 0; i < c.size(); ++i) {
                const FPoint& a = c[i];
                const FPoint& b = c[(i + 1) % c.size()];
                if ((a.y <= sy) == (b.y <= sy)) continue;  // the edge does not cross this row
                crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int xa = static_cast<int>(std::ceil(crossings[i] - 0.5));
            const int xb = static_cast<int>(std::ceil(crossings[i + 1] - 0.5)) - 1;
            for (int x = std::max(0, xa); x <= std::min(kScreenWidth - 1, xb); ++x) paint(x, y);
        }
    }
}

FContour ToF(const Contour& c) {
    FContour f;
    f.reserve(c.size());
    for (const Point& p : c) f.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    return f;
}

int TileColour(const Tile& tile, int x, int y) {
    return tile[static_cast<unsigned>(y) & 3][static_cast<unsigned>(x) & 3];
}

// --- the title letters ---------------------------------------------------------------------------
// Drawn on a grid of half units, 16 wide and 22 high (I is 8 wide); at scale s a half unit is s / 2
// pixels. A letter is a list of shapes, each filled on its own (even-odd, so an inner contour is a
// hole); the shapes together make the letter.

using Shape = std::vector<Contour>;
struct Letter {
    char ch;
    int width;  // in half units
    std::vector<Shape> shapes;
};

Shape Box(int x1, int y1, int x2, int y2) { return {{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}}; }

const std::vector<Letter>& Letters() {
    static const std::vector<Letter> letters = {
        {'A', 16,
         {{{{6, 0}, {10, 0}, {4, 22}, {0, 22}}},
          {{{6, 0}, {10, 0}, {16, 22}, {12, 22}}},
          Box(3, 13, 13, 17)}},
        {'B', 16,
         {{{{0, 0}, {13, 0}, {15, 2}, {15, 8}, {14, 11}, {16, 13}, {16, 20}, {14, 22}, {0, 22}},
           {{4, 4}, {11, 4}, {11, 9}, {4, 9}},
           {{4, 13}, {12, 13}, {12, 18}, {4, 18}}}}},
        {'E', 16, {Box(0, 0, 4, 22), Box(0, 0, 16, 4), Box(0, 9, 13, 13), Box(0, 18, 16, 22)}},
        {'I', 8, {Box(2, 0, 6, 22), Box(0, 0, 8, 4), Box(0, 18, 8, 22)}},
        {'L', 16, {Box(0, 0, 4, 22), Box(0, 18, 16, 22)}},
        {'N', 16, {Box(0, 0, 4, 22), Box(12, 0, 16, 22), {{{0, 0}, {4, 0}, {16, 22}, {12, 22}}}}},
        {'O', 16,
         {{{{2, 0}, {14, 0}, {16, 2}, {16, 20}, {14, 22}, {2, 22}, {0, 20}, {0, 2}},
           {{4, 4}, {12, 4}, {12, 18}, {4, 18}}}}},
        {'R', 16,
         {Box(0, 0, 4, 22),
          {{{0, 0}, {14, 0}, {16, 2}, {16, 10}, {14, 12}, {0, 12}}, {{4, 4}, {12, 4}, {12, 8}, {4, 8}}},
          {{{6, 12}, {10, 12}, {16, 22}, {12, 22}}}}},
        {'S', 16,
         {{{{2, 0},
            {16, 0},
            {16, 4},
            {4, 4},
            {4, 9},
            {14, 9},
            {16, 11},
            {16, 20},
            {14, 22},
            {0, 22},
            {0, 18},
            {12, 18},
            {12, 13},
            {2, 13},
            {0, 11},
            {0, 2}}}}},
        {'T', 16, {Box(0, 0, 16, 4), Box(6, 0, 10, 22)}},
        {'Z', 16, {Box(0, 0, 16, 4), Box(0, 18, 16, 22), {{{12, 4}, {16, 4}, {4, 18}, {0, 18}}}}},
    };
    return letters;
}

const Letter* FindLetter(char ch) {
    for (const Letter& l : Letters())
        if (l.ch == ch) return &l;
    return nullptr;
}

// Width in pixels of one letter (a blank, or a letter we have no shape for, is as wide as most).
int LetterWidth(char ch, int scale) {
    const Letter* l = FindLetter(ch);
    return (l ? l->width : 16) * scale / 2;
}

}  // namespace

void Plot(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
    PutPixel(x, y, colour);
}

void FillRect(int x1, int y1, int x2, int y2, const Tile& tile) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) Plot(x, y, TileColour(tile, x, y));
}

void FillPolygon(std::span<const Contour> contours, const Tile& tile) {
    std::vector<FContour> f;
    for (const Contour& c : contours) f.push_back(ToF(c));
    ScanFill(f, [&](int x, int y) { Plot(x, y, TileColour(tile, x, y)); });
}

void FillPolygon(std::initializer_list<Point> corners, const Tile& tile) {
    const Contour c(corners);
    FillPolygon(std::span<const Contour>(&c, 1), tile);
}

void FillEllipse(int cx, int cy, int rx, int ry, const Tile& tile) {
    if (rx < 0 || ry < 0) return;
    const double a = rx + 0.5, b = ry + 0.5;
    for (int y = cy - ry; y <= cy + ry; ++y) {
        const double dy = (y - cy) / b;
        const double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        for (int x = cx - rx; x <= cx + rx; ++x)
            if (std::abs(x - cx) <= half) Plot(x, y, TileColour(tile, x, y));
    }
}

void EllipseRing(int cx, int cy, int rx, int ry, int colour) {
    const double a = rx + 0.5, b = ry + 0.5;
    auto inside = [&](int x, int y) {
        const double dx = (x - cx) / a, dy = (y - cy) / b;
        return dx * dx + dy * dy <= 1.0;
    };
    for (int y = cy - ry; y <= cy + ry; ++y)
        for (int x = cx - rx; x <= cx + rx; ++x)
            if (inside(x, y) && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)))
                Plot(x, y, colour);
}

void ThickLine(int x1, int y1, int x2, int y2, int thickness, int colour) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    const int lo = -(thickness - 1) / 2, hi = thickness / 2;
    int err = dx + dy;
    for (;;) {
        for (int oy = lo; oy <= hi; ++oy)
            for (int ox = lo; ox <= hi; ++ox) Plot(x1 + ox, y1 + oy, colour);
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void DrawArt(int x, int y, std::span<const std::string_view> rows, int scale, bool zeroShows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const int colour = rows[r][c] - '0';
            if (colour < 0 || colour > 3 || (colour == 0 && !zeroShows)) continue;
            const int px = x + static_cast<int>(c) * scale, py = y + static_cast<int>(r) * scale;
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx) Plot(px + sx, py + sy, colour);
        }
}

int TitleWidth(std::string_view text, const TitleStyle& style) {
    int w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) w += LetterWidth(text[i], style.scale) + (i ? style.gap : 0);
    return w + style.depth;
}

int DrawTitle(int x, int y, std::string_view text, const TitleStyle& style) {
    // The letters are first rendered into a mask of the area they cover, so that the extrusion, the
    // face and its edge line can be told apart pixel by pixel.
    const int width = TitleWidth(text, style);
    const int height = 11 * style.scale + style.depth;
    std::vector<std::uint8_t> face(static_cast<std::size_t>(width * height), 0);
    const double half = style.scale / 2.0;
    int pen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i) pen += style.gap;
        if (const Letter* l = FindLetter(text[i])) {
            for (const Shape& shape : l->shapes) {
                std::vector<FContour> f;
                for (const Contour& c : shape) {
                    FContour fc;
                    for (const Point& p : c) fc.push_back({pen + p.x * half, p.y * half});
                    f.push_back(fc);
                }
                ScanFill(f, [&](int px, int py) {
                    if (px < width && py < height) face[static_cast<std::size_t>(py * width + px)] = 1;
                });
            }
        }
        pen += LetterWidth(text[i], style.scale);
    }
    auto at = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < width && py < height && face[static_cast<std::size_t>(py * width + px)];
    };
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            if (at(px, py)) {
                const bool rim = style.edge >= 0 && (!at(px - 1, py) || !at(px, py - 1));
                Plot(x + px, y + py, rim ? style.edge : TileColour(style.face, x + px, y + py));
                continue;
            }
            for (int d = 1; d <= style.depth; ++d)
                if (at(px - d, py - d)) {
                    Plot(x + px, y + py, style.side);
                    break;
                }
        }
    return width;
}

std::vector<std::string> MakeLabyrinth(int cols, int rows, unsigned seed) {
    const std::string wall(static_cast<std::size_t>(2 * cols + 1), '#');
    std::vector<std::string> plan(static_cast<std::size_t>(2 * rows + 1), wall);
    std::uint32_t state = seed * 2654435761u + 12345u;
    auto next = [&](int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(n));
    };
    std::vector<Point> path = {{0, 0}};
    plan[1][1] = '.';
    constexpr std::array<Point, 4> kSteps = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    while (!path.empty()) {
        const Point at = path.back();
        std::vector<Point> open;
        for (const Point& s : kSteps) {
            const int cx = at.x + s.x, cy = at.y + s.y;
            if (cx >= 0 && cy >= 0 && cx < cols && cy < rows && plan[2 * cy + 1][2 * cx + 1] == '#') open.push_back(s);
        }
        if (open.empty()) {
            path.pop_back();
            continue;
        }
        const Point s = open[static_cast<std::size_t>(next(static_cast<int>(open.size())))];
        plan[2 * at.y + 1 + s.y][2 * at.x + 1 + s.x] = '.';
        plan[2 * (at.y + s.y) + 1][2 * (at.x + s.x) + 1] = '.';
        path.push_back({at.x + s.x, at.y + s.y});
    }
    return plan;
}

void DrawPlan(int x, int y, const std::vector<std::string>& plan, int wall, int wayWidth, int wayHeight,
              const Tile& wallTile) {
    int py = y;
    for (std::size_t r = 0; r < plan.size(); ++r) {
        const int h = r % 2 ? wayHeight : wall;
        int px = x;
        for (std::size_t c = 0; c < plan[r].size(); ++c) {
            const int w = c % 2 ? wayWidth : wall;
            if (plan[r][c] == '#') FillRect(px, py, px + w - 1, py + h - 1, wallTile);
            px += w;
        }
        py += h;
    }
}

void CentredText(int cx, int y, std::string_view text, int colour, int shadowColour) {
    const int x = cx - TextWidth(text) / 2;
    if (shadowColour >= 0) {
        SetColor(shadowColour);
        OutTextXY(x + 1, y + 1, text);
    }
    SetColor(colour);
    OutTextXY(x, y, text);
}

}  // namespace zt::zbuild

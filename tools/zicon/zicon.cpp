// zicon: the desktop icon of the installed game, drawn from the game's own sprite art.
//
//   zicon SPRITES.txt OUT.svg
//
// The icon is a piece of labyrinth as the game draws it: the player facing right between a key
// and a question door, walls all round, on the play field's blue, in a rounded square of that blue. Each pixel of the 10 x 15 cells
// is a rectangle 1.2 times as tall as it is wide, as the 320 x 200 screen shows it on a 4:3
// display, so the piece (50 x 45 pixels) is about square. The sprite art is read with the data
// builder's own reader; exit code 1 when it is refused or the icon cannot be written, 2 for a
// wrong command line.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/sprite_roles.h"
#include "platform/graphics.h"
#include "zbuild/sprites.h"
#include "zbuild/text_lines.h"
#include "zbuild/wording.h"

namespace {

using namespace zt;

// The piece of labyrinth, one sprite per cell, top row first.
constexpr int kRows = 3;
constexpr int kCols = 5;
constexpr std::array<std::array<int, kCols>, kRows> kPiece = {{
    {sprite::Wall, sprite::Wall, sprite::Wall, sprite::Wall, sprite::Wall},
    {sprite::Wall, sprite::Key, sprite::PlayerRight, sprite::OneTryDoor, sprite::Wall},
    {sprite::Wall, sprite::Wall, sprite::Wall, sprite::Wall, sprite::Wall},
}};
constexpr int kPlayFieldBlue = 1;  // the background colour a labyrinth starts with

constexpr double kMargin = 3;

// A pixel's height in units of its width on a 4:3 display: (3 / 200) / (4 / 320).
constexpr double kPixelHeight = 1.2;

std::string Hex(Rgb c) {
    char s[8];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", c.r, c.g, c.b);
    return s;
}

// Runs of one colour along each pixel row become one rectangle each.
std::string Svg(const zbuild::SpriteArt& art) {
    SetBkColor(kPlayFieldBlue);
    const int width = kCols * kSpriteWidth;
    const int height = kRows * kSpriteHeight;
    const double tall = height * kPixelHeight;
    // A margin of the play field's blue all round, the corners rounded as desktop icons are.
    const double side = std::max<double>(width, tall) + 2 * kMargin;
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 " << side << " "
        << side << "\" shape-rendering=\"crispEdges\">\n"
        << "  <title>ZANTIRO</title>\n"
        << "  <rect width=\"" << side << "\" height=\"" << side << "\" rx=\"" << kMargin + 1 << "\" fill=\""
        << Hex(PaletteColour(0)) << "\"/>\n"
        << "  <g transform=\"translate(" << (side - width) / 2 << " " << (side - tall) / 2 << ") scale(1 "
        << kPixelHeight << ")\">\n";
    for (int y = 0; y < height; ++y) {
        auto colourAt = [&](int x) {
            const FigureRecord& cell = art[kPiece[y / kSpriteHeight][x / kSpriteWidth]];
            const int digit = cell.pixels[y % kSpriteHeight][x % kSpriteWidth] - '0';
            return digit >= 0 && digit <= 3 ? digit : 0;
        };
        for (int x = 0; x < width;) {
            const int colour = colourAt(x);
            int end = x + 1;
            while (end < width && colourAt(end) == colour) ++end;
            svg << "    <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                << "\" height=\"1\" fill=\"" << Hex(PaletteColour(colour)) << "\"/>\n";
            x = end;
        }
    }
    svg << "  </g>\n</svg>\n";
    return svg.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zicon SPRITES.txt OUT.svg\n";
        return 2;
    }
    std::vector<std::string> lines;
    if (!zbuild::ReadAssetLines(argv[1], lines)) {
        std::cerr << "zicon: cannot read " << argv[1] << "\n";
        return 1;
    }
    zbuild::Problems problems;
    const auto fig = zbuild::SpriteFile(argv[1], lines, problems);
    if (!fig) {
        for (const zbuild::Problem& p : problems.found) std::cerr << zbuild::ProblemMessage(p) << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << Svg(zbuild::SpritesOfFile(*fig));
    out.close();
    if (!out) {
        std::cerr << "zicon: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}

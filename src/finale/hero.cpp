// The walking hero of the final challenge.
#include "finale/hero.h"

#include <array>
#include <string_view>

#include "platform/graphics.h"
#include "platform/services.h"

namespace zt {
namespace {

constexpr int kStandingFrame = 3;
constexpr int kWalkFrames = 3;
constexpr int kClickHz = 200, kClickMs = 15;
constexpr int kStepMs = 40;

// Frames 0 to 2 walk, in profile facing left; frame 3 stands facing the viewer. One digit a
// pixel, the digit its colour; 0 lets the background show through. The rightmost column is 0 in
// every frame, so each step leaves the column behind it to the background.
using HeroFrame = std::array<std::string_view, kHeroHeight>;
constexpr std::array<HeroFrame, 4> kHeroFrames = {{
    {"0022222000", "0222222200", "0333222220", "3303322220", "0333323220", "0003333220", "0033332200",
     "0000330000", "0001111000", "0001311000", "0001311000", "0002322000", "0000220000", "0000220000",
     "0001110000"},
    {"0022222000", "0222222200", "0333222220", "3303322220", "0333323220", "0003333220", "0033332200",
     "0000330000", "0331111100", "0001111130", "0001111030", "0102222000", "0122222200", "0122002200",
     "0000011100"},
    {"0022222000", "0222222200", "0333222220", "3303322220", "0333323220", "0003333220", "0033332200",
     "0000330000", "0001111100", "0331111330", "0001110300", "0100222000", "0122222200", "0100000210",
     "0000000010"},
    {"0002222000", "0022222200", "0222222220", "0222222220", "0222222220", "0032222300", "0003333000",
     "0000330000", "0011111100", "0311111130", "0301111030", "0302222030", "0000220000", "0000220000",
     "0001111000"},
}};

// The background under the figure's place, as the screen showed it before the figure came.
using Background = std::array<std::array<int, kHeroWidth>, kHeroHeight>;

void RecordBackground(int x, int y, Background& under) {
    for (int row = 0; row < kHeroHeight; ++row)
        for (int col = 0; col < kHeroWidth; ++col) under[row][col] = GetPixel(x + col, y + row);
}

// The frame drawn at (x, y) over the recorded background.
void DrawFrame(int frame, int x, int y, const Background& under) {
    for (int row = 0; row < kHeroHeight; ++row)
        for (int col = 0; col < kHeroWidth; ++col) {
            const int digit = HeroPixel(frame, col, row);
            PutPixel(x + col, y + row, digit == 0 ? under[row][col] : digit);
        }
}

// The record moves one pixel to the left with the figure: each row loses its rightmost pixel,
// which the figure no longer covers, and takes in front the pixel now on screen at column x - 1.
void ShiftBackgroundLeft(int x, int y, Background& under) {
    for (int row = 0; row < kHeroHeight; ++row) {
        for (int col = kHeroWidth - 1; col > 0; --col) under[row][col] = under[row][col - 1];
        under[row][0] = GetPixel(x - 1, y + row);
    }
}

}  // namespace

int HeroPixel(int frame, int col, int row) { return kHeroFrames[frame][row][col] - '0'; }

void WalkHero(int xFrom, int xTo, int y) {
    if (xFrom < xTo) return;
    Background under{};
    RecordBackground(xFrom, y, under);
    int frame = 0;
    for (int x = xFrom;; --x) {
        if (frame == 0) {
            Sound(kClickHz);
            Delay(kClickMs);
            NoSound();
        }
        DrawFrame(frame, x, y, under);
        frame = (frame + 1) % kWalkFrames;
        Delay(kStepMs);
        if (x == xTo) break;
        ShiftBackgroundLeft(x, y, under);
    }
    // The old walk moved its record on once more after the last step and so stood the figure on
    // the background of the place to its left, one column off; the figure stands on its own.
    DrawFrame(kStandingFrame, xTo, y, under);
}

}  // namespace zt

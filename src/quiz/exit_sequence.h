// Reaching the exit: the dance, the time bonus, the progress board and the wager question.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace zt {

// The player walked into the Exit cell: the dance, the time left turned into points, the progress
// board, then the wager question; sets levelDone. The player stays on its cell.
void ExitSequence();
// The progress board after labyrinth `labyrinth`: the finished boxes framed, the arrow left of the
// next box and that box blinking, until Esc (or a joystick button). Returns with the board still
// on screen and the whole screen as the viewport.
void ProgressScreen(int labyrinth);

// The fifteen boxes of the board, five to a row. A box's reference point is the top-left corner of
// its place on the picture; its frame is (x - 4, y - 4)-(x + 44, y + 34).
struct ProgressBox {
    std::int16_t x, y;
};
inline constexpr std::array<ProgressBox, 16> ProgressBoxes = {{
    {0, 0},  // there is no box 0
    {20, 10}, {80, 10}, {140, 10}, {200, 10}, {260, 10},    // boxes 1 to 5
    {20, 60}, {80, 60}, {140, 60}, {200, 60}, {260, 60},    // boxes 6 to 10
    {20, 110}, {80, 110}, {140, 110}, {200, 110}, {260, 110},  // boxes 11 to 15
}};

// The arrow that points at the next box: 11 rows of 13 pixels, each digit the colour of one pixel,
// top row first. Its top-left pixel lands at (x - 19, y + 10) of the next box.
inline constexpr std::array<std::string_view, 11> ProgressArrow = {
    "0000000000000",  // 1
    "0000000030000",  // 2
    "0000000033000",  // 3
    "3333333333300",  // 4
    "3333333332230",  // 5
    "3322222222223",  // 6
    "3222222222230",  // 7
    "3333333332300",  // 8
    "0000000033000",  // 9
    "0000000030000",  // 10
    "0000000000000",  // 11
};

}  // namespace zt

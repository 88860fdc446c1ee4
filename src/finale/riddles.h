// The ten riddles of the final challenge: how long each may take, the answers each accepts, the
// text typed into the mirror and the figure five of them draw below it. Owns only constant tables.
#pragma once
#include <span>
#include <string_view>

namespace zt {

inline constexpr int kRiddleCount = 10;
// The text column of the riddles inside the mirror: x, the first line's y and the line pitch.
inline constexpr int kRiddleTextX = 100;
inline constexpr int kRiddleTextY = 28;
inline constexpr int kRiddleLinePitch = 7;
// A stored line is held in a text of 24 characters before it is typed.
inline constexpr int kRiddleLineWidth = 24;

// One line of a riddle as typed: its colour and its text (empty lines keep their place).
struct RiddleLine {
    int colour;
    std::string_view text;
};

// Time limit of riddle n (1..10) in seconds.
int RiddleSeconds(int n);
// Whether `answer` (as typed, in capitals, in code page 437) solves riddle n: its number in digits
// or in words, with or without accents.
bool RiddleAnswered(int n, std::string_view answer);
// The lines riddle n types, figure lines included, in order.
std::span<const RiddleLine> RiddleLines(int n);
// Types riddle n's text into the mirror and draws its figure. Leaves the small font at size 3
// (size 4 after riddle 7) and the last colour used.
void DrawRiddle(int n);

}  // namespace zt

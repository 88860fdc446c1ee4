// The candle clock of the final challenge: six candles burning down one after the other over the
// riddle's time while the player types the answer under the mirror. Owns no state beyond one run.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zt {

// The left edges of the six flames (three candles either side of the mirror) and their tops.
inline constexpr std::array<int, 6> kCandleX = {40, 53, 66, 244, 257, 270};
inline constexpr int kFlameTopY = 74;
inline constexpr int kFlameWidth = 11, kFlameHeight = 15;
// The answer line under the mirror.
inline constexpr int kAnswerX = 105, kAnswerY = 185;
inline constexpr int kAnswerMaxLength = 19;

enum class ClockOutcome { Answered, TimeUp };
struct ClockResult {
    ClockOutcome outcome = ClockOutcome::TimeUp;
    std::string answer;  // as typed when Enter was pressed
};

// Runs the clock for riddle n (1..10) until Enter is pressed or the sixth candle has gone out;
// Enter puts the mirror back first. Every pass takes one pacing step, and the candles go by the
// game clock.
ClockResult CandleClock(int riddle);

// Applies one key to the typed answer at (x, y) and redraws it: the old text is wiped with a bar
// of barColour, Backspace takes off the last character, a key of 32 or more is added in capitals
// while the answer is shorter than maxLen, and the answer is written in textColour.
void AnswerLine(int x, int y, int barColour, int textColour, int maxLen, std::uint8_t key, std::string& answer);

}  // namespace zt

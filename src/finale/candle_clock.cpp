// The candle clock and the answer line.
#include "finale/candle_clock.h"

#include <string_view>

#include "finale/riddles.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "ui/keys.h"
#include "ui/mirror.h"

namespace zt {
namespace {

constexpr std::uint8_t kEnter = 13, kBackspace = 8;
constexpr int kCandlePassMs = 10;  // one pass of the clock, in milliseconds
constexpr int kCandles = 6;
// A candle's flame sinks a pixel 66 times over the riddle's time: about 11 times per candle.
constexpr int kFlameStepsPerRiddle = 66;
constexpr int kHundredthsPerDay = 24 * 360000;
constexpr int kChirpFromHz = 300, kChirpToHz = 400;

// The spent candle drawn over a flame: the flame goes black and the candle keeps its domed top.
constexpr std::array<std::string_view, 11> kCandleOutPattern = {
    "00000000000", "00000000000", "00000000000", "00000000000", "00000000000", "00000000000",
    "00000000000", "00000000000", "00033333000", "03300000330", "30000000003",
};

int Hundredths(const ClockReading& r) { return ((r.hour * 60 + r.minute) * 60 + r.second) * 100 + r.hundredths; }

int HundredthsSince(int reference) {
    int elapsed = Hundredths(GetTime()) - reference;
    if (elapsed < 0) elapsed += kHundredthsPerDay;  // the clock went past midnight
    return elapsed;
}

void DrawCandleOut(int x, int y) {
    for (int row = 0; row < static_cast<int>(kCandleOutPattern.size()); ++row)
        for (int col = 0; col < static_cast<int>(kCandleOutPattern[row].size()); ++col)
            PutPixel(x + col, y + row, kCandleOutPattern[row][col] - '0');
}

// A rising chirp as a candle goes out. The old game set the speaker to each frequency in turn
// with no pause, so the chirp lasted as long as the machine took; each frequency sounds 1 ms.
void Chirp() {
    for (int hz = kChirpFromHz; hz <= kChirpToHz; ++hz) {
        Sound(hz);
        Delay(1);
    }
    NoSound();
}

}  // namespace

void AnswerLine(int x, int y, int barColour, int textColour, int maxLen, std::uint8_t key, std::string& answer) {
    SetFillStyle(SolidFill, barColour);
    Bar(x, y, x + TextWidth(answer), y + TextHeight(answer));
    if (key == kBackspace && !answer.empty()) answer.pop_back();
    if (key >= 32 && static_cast<int>(answer.size()) < maxLen) answer.push_back(static_cast<char>(UpCase(key)));
    SetColor(textColour);
    OutTextXY(x, y, answer);
}

ClockResult CandleClock(int riddle) {
    const ReadingScope reading(Reading::Text);
    const int total = RiddleSeconds(riddle) * 100;  // hundredths of a second
    const int flameStep = total / kFlameStepsPerRiddle;
    const int candleSpan = total / kCandles;

    Image flame;
    GetImage(kCandleX[0], kFlameTopY, kCandleX[0] + kFlameWidth - 1, kFlameTopY + kFlameHeight - 1, flame);
    int flameTime = 0, candleTime = 0;
    int candle = 0;  // the burning candle, 0..5
    int flameY = kFlameTopY;
    ClockResult result;
    int reference = Hundredths(GetTime());

    do {
        const int elapsed = HundredthsSince(reference);
        if (elapsed > 1) {
            flameTime += elapsed;
            candleTime += elapsed;
            reference = Hundredths(GetTime());
        }
        if (flameTime > flameStep) {
            flameTime = 0;
            ++flameY;
            PutImage(kCandleX[candle], flameY, flame, NormalPut);
        }
        if (candleTime > candleSpan) {
            DrawCandleOut(kCandleX[candle], flameY);
            Chirp();
            ++candle;
            candleTime = 0;
            flameY = kFlameTopY;
        }
        // A key waiting as the last candle goes out is still taken: a right answer then wins.
        if (KeyPressed()) {
            const KeyEvent key = ReadKeyPress();
            if (key.ascii == kEnter) {
                RestoreMirror();
                result.outcome = ClockOutcome::Answered;
                return result;
            }
            SetTextStyle(SmallFont, HorizDir, 4);
            AnswerLine(kAnswerX, kAnswerY, 3, 0, kAnswerMaxLength, key.ascii, result.answer);
            SetTextStyle(SmallFont, HorizDir, 3);
        }
        // The old loop polled without a pause and took a whole core; a pass every 10 ms, as in
        // the labyrinth, keeps the machine idle while the candles burn, and the game clock keeps
        // their time (a candle's steps come at whole hundredths, so none comes later for it).
        Idle(kCandlePassMs);
    } while (candle < kCandles);
    result.outcome = ClockOutcome::TimeUp;
    return result;
}

}  // namespace zt

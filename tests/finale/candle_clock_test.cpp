// The candle clock on the game clock: six candles each a sixth of the riddle's time, the flames
// sinking a pixel a step, the spent candle and its chirp, one pacing step a pass; the answer line
// and its edit steps; Enter, and a key still waiting as the last candle goes out.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "finale/candle_clock.h"
#include "finale_test_support.h"
#include "platform/services.h"
#include "ui/keys.h"
#include "ui/mirror.h"

namespace zt::test {
namespace {

constexpr int kChirpStartHz = 300;

// The spent candle as it must stand over the flame.
constexpr std::array<std::string_view, 11> kSpentCandle = {
    "00000000000", "00000000000", "00000000000", "00000000000", "00000000000", "00000000000",
    "00000000000", "00000000000", "00033333000", "03300000330", "30000000003",
};

bool SpentCandleAt(int x, int y) {
    for (int row = 0; row < 11; ++row)
        for (int col = 0; col < 11; ++col)
            if (Framebuffer()[(y + row) * kScreenWidth + x + col] != kSpentCandle[row][col] - '0') return false;
    return true;
}

// How far the candle at x had sunk when it went out: the row of the spent candle's top below the
// flame's first top, or -1 when it stands nowhere from 0 to 20 pixels down.
int SpentCandleDrop(int x) {
    for (int drop = 0; drop <= 20; ++drop)
        if (SpentCandleAt(x, kFlameTopY + drop)) return drop;
    return -1;
}

class CandleClockTest : public FinaleTest {
protected:
    void SetUp() override {
        FinaleTest::SetUp();
        ShowPicture5();
        SaveMirror();
        picture = Framebuffer();
    }

    bool FlameAsInPicture(int x) {
        for (int row = 0; row < kFlameHeight; ++row)
            for (int col = 0; col < kFlameWidth; ++col) {
                const int i = (kFlameTopY + row) * kScreenWidth + x + col;
                if (Framebuffer()[i] != picture[i]) return false;
            }
        return true;
    }

    Screen picture{};
};

TEST_F(CandleClockTest, EachCandleBurnsASixthOfTheRiddlesTimeAndGoesOutWithAChirp) {
    struct Case {
        int riddle, seconds;
    };
    for (const Case c : {Case{1, 180}, Case{5, 60}}) {
        SCOPED_TRACE("riddle " + std::to_string(c.riddle));
        ShowPicture();
        const double start = game.Seconds();
        std::vector<double> outAt;
        std::vector<int> drops;
        bool nextFlameWhole = true;
        int passes = 0;
        game.onTone = [&](int hz) {
            if (hz != kChirpStartHz) return;
            const int candle = static_cast<int>(outAt.size());
            outAt.push_back(game.Seconds() - start);
            drops.push_back(SpentCandleDrop(kCandleX[candle]));
            Shot("candles_r" + std::to_string(c.riddle) + "_out" + std::to_string(candle + 1));
            if (candle + 1 < 6) nextFlameWhole = nextFlameWhole && FlameAsInPicture(kCandleX[candle + 1]);
        };
        game.onIdle = [&] {
            // Halfway through the first candle, the flame half sunk.
            if (++passes == c.seconds * 100 / 12) Shot("candles_r" + std::to_string(c.riddle) + "_burning");
        };
        const ClockResult result = CandleClock(c.riddle);
        game.onTone = nullptr;
        game.onIdle = nullptr;

        EXPECT_EQ(result.outcome, ClockOutcome::TimeUp);
        ASSERT_EQ(outAt.size(), 6u);
        const double sixth = c.seconds / 6.0;
        for (size_t i = 0; i < outAt.size(); ++i) {
            // Each candle a sixth of the time, counted in steps of two hundredths.
            const double began = i == 0 ? 0.0 : outAt[i - 1];
            EXPECT_NEAR(outAt[i] - began, sixth, 0.2) << "candle " << i + 1;
            // About eleven steps of a pixel each before the flame goes out.
            EXPECT_GE(drops[i], 10) << "candle " << i + 1;
            EXPECT_LE(drops[i], 11) << "candle " << i + 1;
        }
        EXPECT_TRUE(nextFlameWhole) << "a candle burnt before its turn";
        EXPECT_NEAR(game.Seconds() - start, c.seconds, 1.0);
        // Every pass waited 10 ms, as a pass of play does: the passes fill the time but for the
        // six chirps.
        EXPECT_NEAR(passes, (c.seconds - 6 * 0.101) * 100, c.seconds * 1.0);
    }
}

TEST_F(CandleClockTest, TheChirpRisesFrom300To400HertzAMillisecondEach) {
    CandleClock(5);
    const std::vector<ToneEvent>& t = game.tones;
    size_t first = 0;
    while (first < t.size() && t[first].hz != kChirpStartHz) ++first;
    ASSERT_LE(first + 102, t.size());
    for (int i = 0; i <= 100; ++i) {
        EXPECT_EQ(t[first + i].hz, 300 + i);
        EXPECT_EQ(t[first + i + 1].timeUs - t[first + i].timeUs, 1000) << "at " << t[first + i].hz << " Hz";
    }
    EXPECT_EQ(t[first + 101].hz, 0);
}

TEST_F(CandleClockTest, EnterPutsTheMirrorBackAndGivesTheAnswerAsTyped) {
    SetColor(1);
    OutTextXY(100, 28, "ACERTIJO");
    TypeKeys("seis");
    PushKey(13);
    const ClockResult result = CandleClock(1);
    EXPECT_EQ(result.outcome, ClockOutcome::Answered);
    EXPECT_EQ(result.answer, "SEIS");
    for (int y = kMirrorY1; y <= kMirrorY2; ++y)
        for (int x = kMirrorX1; x <= kMirrorX2; ++x)
            ASSERT_EQ(Pixel(x, y), picture[y * kScreenWidth + x]) << "mirror at " << x << "," << y;
}

TEST_F(CandleClockTest, AnEnterWaitingAsTheLastCandleGoesOutIsStillTaken) {
    TypeKeys("80");
    int chirps = 0;
    game.onTone = [&](int hz) {
        if (hz == kChirpStartHz && ++chirps == 6) PushKey(13);
    };
    const ClockResult result = CandleClock(5);
    EXPECT_EQ(chirps, 6);
    EXPECT_EQ(result.outcome, ClockOutcome::Answered);
    EXPECT_EQ(result.answer, "80");
}

TEST_F(CandleClockTest, KeysWithoutACharacterChangeNothingAndTheClockGoesOn) {
    // Esc, Tab, an arrow and F1 while the riddle 5 clock runs: nothing typed, the time runs out.
    Keys({{27, 0}, {9, 0}, {0, ScanLeft}, {0, ScanF1}});
    const ClockResult result = CandleClock(5);
    EXPECT_EQ(result.outcome, ClockOutcome::TimeUp);
    EXPECT_EQ(result.answer, "");
    EXPECT_EQ(KeysWaiting(), 0);
}

// --- the answer line ------------------------------------------------------------------------------

TEST_F(CandleClockTest, TheAnswerLineTakesCapitalsUpTo19CharactersAndBackspace) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> keys;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {"small letters become capitals", {'s', 'e', 'i', 's'}, "SEIS"},
        {"a blank and digits are kept", {' ', '6'}, " 6"},
        {"Backspace takes the last character off", {'6', 8, '7'}, "7"},
        {"Backspace on nothing does nothing", {8, 8, 'a'}, "A"},
        {"keys below 32 add nothing", {27, 9, 0, 12, 'x'}, "X"},
        {"at most 19 characters", std::vector<std::uint8_t>(25, 'w'), std::string(19, 'W')},
        {"the 19th can be taken back and another put", [] {
             std::vector<std::uint8_t> k(19, '1');
             k.push_back(8);
             k.push_back('9');
             return k;
         }(),
         std::string(18, '1') + "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTextStyle(SmallFont, HorizDir, 4);
        SetFillStyle(SolidFill, 0);
        Bar(0, 180, 319, 199);
        std::string answer;
        for (std::uint8_t key : c.keys) AnswerLine(kAnswerX, kAnswerY, 3, 0, kAnswerMaxLength, key, answer);
        EXPECT_EQ(answer, c.answer);
        // One more key that changes nothing wipes the whole text and writes it again: black on
        // the white bar.
        AnswerLine(kAnswerX, kAnswerY, 3, 0, kAnswerMaxLength, 0, answer);
        EXPECT_TRUE(TextShown(kAnswerX, kAnswerY, answer, 0, SmallFont, 4));
    }
}

TEST_F(CandleClockTest, TheBarWipesTheOldTextBeforeTheNewIsWritten) {
    SetTextStyle(SmallFont, HorizDir, 4);
    std::string answer;
    for (std::uint8_t key : {'1', '2', '3'}) AnswerLine(kAnswerX, kAnswerY, 3, 0, kAnswerMaxLength, key, answer);
    AnswerLine(kAnswerX, kAnswerY, 3, 0, kAnswerMaxLength, 8, answer);
    // "12" on a bar as wide as "123" was: the place of the 3 is all white.
    const int x3 = kAnswerX + TextWidth("12");
    for (int y = kAnswerY; y < kAnswerY + TextHeight("3"); ++y)
        for (int x = x3; x < x3 + TextWidth("3"); ++x) EXPECT_EQ(Pixel(x, y), 3) << x << "," << y;
    EXPECT_TRUE(TextShown(kAnswerX, kAnswerY, "12", 0, SmallFont, 4));
}

TEST_F(CandleClockTest, ACharacterJustTypedCanBeReadOnThePicture) {
    // The answer is written in black and only the old text's width is wiped white first, so the
    // character just typed stands on the picture itself: the floor under the answer line must
    // not be black.
    SetTextStyle(SmallFont, HorizDir, 4);
    std::string answer;
    for (std::uint8_t key : std::vector<std::uint8_t>(kAnswerMaxLength, 'W')) {
        AnswerLine(kAnswerX, kAnswerY, 3, 0, kAnswerMaxLength, key, answer);
        const int x = kAnswerX + TextWidth(answer.substr(0, answer.size() - 1));
        EXPECT_TRUE(TextShown(x, kAnswerY, "W", 0, SmallFont, 4)) << "character " << answer.size();
    }
}

}  // namespace
}  // namespace zt::test

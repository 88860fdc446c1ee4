// The ten riddles: the answers each accepts (with the mended ones), their texts typed line by
// line into the mirror at the places and in the colours given, and their figures, all inside the
// mirror.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finale/candle_clock.h"
#include "finale/riddles.h"
#include "finale_test_support.h"
#include "platform/services.h"
#include "ui/mirror.h"

namespace zt::test {
namespace {

class RiddlesTest : public FinaleTest {};

TEST_F(RiddlesTest, EachRiddleAcceptsItsNumberInDigitsOrInWordsAndNothingElse) {
    struct Case {
        int riddle;
        std::vector<std::string> right, wrong;
    };
    const std::vector<Case> cases = {
        // Three balances: circle = triangle + 2 squares, circle + square = triangle + trapezoid,
        // triangle = trapezoid + 2 squares; so a circle weighs seven squares, not the six of old.
        {1, {"7", "SIETE"}, {"6", "SEIS", " 7", "07", "7 ", "siete"}},
        {2, {"61", "SESENTIUNO", "SESENTA Y UNO"}, {"60", "SESENTA Y UN", "SESENTAYUNO"}},
        {3, {"8", "OCHO"}, {"7", "ocho"}},
        {4, {"26", "VEINTISEIS"}, {"16", "44"}},
        {5, {"80", "OCHENTA"}, {"120", "40"}},
        // The stored word was cut at ten characters; the whole word counts as well.
        {6, {"120", "CIENTO VEI", "CIENTO VEINTE"}, {"CIENTO VEINT", "CIENTOVEINTE", "30"}},
        {7, {"11", "ONCE"}, {"33"}},
        {8, {"20", "VEINTE"}, {"5"}},
        // Fewer than three dozen bananas, two oranges each, allows 35; 17 keeps the oranges under
        // three dozen as well. Both are right.
        {9, {"17", "DIECISIETE", "35", "TREINTA Y CINCO"}, {"34", "36", "TREINTAYCINCO", "TREINTA Y"}},
        {10, {"138138", "13-8138"}, {"138-138", "13 8138"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("riddle " + std::to_string(c.riddle));
        for (const std::string& a : c.right) EXPECT_TRUE(RiddleAnswered(c.riddle, a)) << a;
        for (const std::string& a : c.wrong) EXPECT_FALSE(RiddleAnswered(c.riddle, a)) << a;
        EXPECT_FALSE(RiddleAnswered(c.riddle, ""));
    }
    EXPECT_FALSE(RiddleAnswered(0, ""));
    EXPECT_FALSE(RiddleAnswered(11, "7"));
}

TEST_F(RiddlesTest, AccentsTypedInAnAnswerDoNotMatter) {
    // The answer line as typed in code page 437: a to z in capitals, accented letters as they are.
    struct Case {
        int riddle;
        const char* answer;
        bool right;
    };
    for (const Case& c : {
             Case{4, "VEINTIS\x90IS", true},      // É
             Case{4, "VEINTIS\x82IS", true},      // é, as the line leaves a small letter with an accent
             Case{4, "V\x82INT\xA1S\x82\xA1S", true},  // accents where none belong are taken off too
             Case{6, "CI\x82NTO VEINTE", true},
             Case{1, "S\xA1" "ETE", true},
             Case{5, "OCH\xA2NTA", false},  // an accent on the wrong letter is still a wrong word
             Case{3, "\xA0" "CHO", false},
             Case{8, "VE\x81NTE", false},
             Case{9, "TRE\xA1NTA Y C\xA1NCO", true},
             Case{2, "SESENT\xA0 Y \xA3NO", true},
             Case{7, "\xA2NCE", true},
             Case{7, "\xA4NCE", false},  // ñ is a letter of its own, not an N with an accent
         }) {
        SCOPED_TRACE("riddle " + std::to_string(c.riddle) + ": " + Cp437ToUtf8(c.answer));
        EXPECT_EQ(RiddleAnswered(c.riddle, c.answer), c.right);
    }
}

TEST_F(RiddlesTest, AnAnswerTypedWithItsAccentInTheCandleClockWins) {
    // Typed on the keyboard as a pupil writes it: small letters, one with an accent, which the
    // answer line keeps as typed.
    TypeKeys(Utf8ToCp437("veintiséis"));
    PushKey(13);
    const ClockResult result = CandleClock(4);
    ASSERT_EQ(result.outcome, ClockOutcome::Answered);
    EXPECT_EQ(result.answer, "VEINTIS\x82IS");
    EXPECT_TRUE(RiddleAnswered(4, result.answer));
}

TEST_F(RiddlesTest, TheTimeLimitsAreThoseOfTheTable) {
    const std::vector<int> seconds = {180, 90, 120, 120, 60, 150, 180, 150, 120, 150};
    for (int n = 1; n <= kRiddleCount; ++n) EXPECT_EQ(RiddleSeconds(n), seconds[n - 1]) << "riddle " << n;
}

TEST_F(RiddlesTest, TheTextsAreTypedDownTheColumnSevenPixelsALine) {
    struct Case {
        int riddle, y, colour;
        const char* text;
    };
    for (const Case& c : {
             Case{1, 28, 1, "CADA UNO DE  LOS 3 DIBU-"},
             Case{1, 63, 1, "CIRCULO ?"},
             Case{3, 42, 1, "LA INCOGNITA \"Z\" ?"},
             Case{3, 63, 3, "              XXXX"},  // the sum goes on with the line count, in white
             Case{3, 91, 3, "             YXXXZ"},
             Case{4, 77, 2, "    16,19,26,31,41,44"},  // the scores to choose from, line 8
             Case{8, 28, 1, "EL 6USI6U Y EL TRUCUTRU "},
             Case{8, 126, 1, "CUANTOS 6USI6US HAY ? "},  // the longest text ends above the figures' place
             Case{9, 84, 1, "QUE PUEDE  HABER  EN  LA"},
             Case{10, 35, 1, "DE JUAN TIENE 6 DI6ITOS."},
         }) {
        SCOPED_TRACE("riddle " + std::to_string(c.riddle) + " at y " + std::to_string(c.y));
        ClearDevice();
        DrawRiddle(c.riddle);
        EXPECT_TRUE(TypedTextShown(100, c.y, c.text, c.colour));
    }
}

TEST_F(RiddlesTest, TypingTakesFiftyMillisecondsACharacterAndEmptyLinesNone) {
    // Riddle 3: 157 characters on eight lines, and two empty lines.
    const double start = game.Seconds();
    DrawRiddle(3);
    EXPECT_NEAR(game.Seconds() - start, 7.85, 0.001);
    // Riddle 9: nine lines of 24 characters and "CESTA ?"; its ninth line is held in 24
    // characters, so the 25th it was stored with, a blank, takes no time.
    const double again = game.Seconds();
    DrawRiddle(9);
    EXPECT_NEAR(game.Seconds() - again, (9 * 24 + 7) * 0.05, 0.001);
}

TEST_F(RiddlesTest, EveryRiddleDrawsInsideTheMirrorAboveItsFoot) {
    for (int n = 1; n <= kRiddleCount; ++n) {
        SCOPED_TRACE("riddle " + std::to_string(n));
        SetBkColor(0);
        ClearDevice();
        DrawRiddle(n);
        int outside = 0, drawn = 0;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                if (Pixel(x, y) == 0) continue;
                ++drawn;
                // Inside the glass's kept block, from the text column on, above the frame's foot.
                if (x < 100 || x > kMirrorX2 || y < 28 || y > 175) ++outside;
            }
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(outside, 0);
        // On picture 5, for looking at.
        ShowPicture5();
        DrawRiddle(n);
        Shot("riddle" + std::to_string(n));
    }
}

TEST_F(RiddlesTest, TheFiguresStandWhereTheirRiddlesSayTheyDo) {
    auto colourCount = [](int x1, int y1, int x2, int y2, int colour) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += Pixel(x, y) == colour;
        return n;
    };
    // Riddle 1: three balances, beams from x 120 to 205 at y 160, 130 and 100, posts at x 163.
    ClearDevice();
    DrawRiddle(1);
    for (int b : {160, 130, 100}) {
        EXPECT_EQ(colourCount(120, b, 205, b, 3), 86) << "beam at " << b;
        EXPECT_EQ(colourCount(163, b - 5, 163, b + 5, 3), 11) << "post at " << b;
    }
    EXPECT_EQ(Pixel(140, 135), 3);  // the top of the lowest balance's circle
    // Riddle 2: the 23 pips of the dice, in magenta, and white edges.
    ClearDevice();
    DrawRiddle(2);
    EXPECT_EQ(colourCount(140, 80, 185, 155, 2), 23);
    EXPECT_EQ(colourCount(145, 105, 145, 150, 3), 46);  // the front faces' left edge
    // Riddle 4: the three rings round (163, 130) and their values.
    ClearDevice();
    DrawRiddle(4);
    for (int r : {10, 25, 40}) EXPECT_EQ(Pixel(163 - r, 130), 3) << "ring " << r;
    EXPECT_TRUE(TextShown(162, 97, "3", 3, SmallFont, 3));
    EXPECT_TRUE(TextShown(162, 112, "5", 3, SmallFont, 3));
    EXPECT_TRUE(TextShown(162, 127, "7", 3, SmallFont, 3));
    // Riddle 7: the magic square's grid and its four numbers, in the larger size it leaves set.
    ClearDevice();
    DrawRiddle(7);
    for (int y : {105, 125, 145, 165}) EXPECT_EQ(colourCount(133, y, 193, y, 3), 61) << "line at y " << y;
    for (int x : {133, 153, 173, 193}) EXPECT_EQ(colourCount(x, 105, x, 165, 3), 61) << "line at x " << x;
    EXPECT_TRUE(TextShown(141, 110, "5", 3, SmallFont, 4));
    EXPECT_TRUE(TextShown(141, 150, "9", 3, SmallFont, 4));
    EXPECT_TRUE(TextShown(178, 110, "13", 3, SmallFont, 4));
    EXPECT_TRUE(TextShown(161, 150, "7", 3, SmallFont, 4));
    EXPECT_EQ(TextHeight("A"), FontHeight(SmallFont, 4));
}

}  // namespace
}  // namespace zt::test

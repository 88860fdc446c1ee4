// The hero's walk: the background under him read before he covers it and given back as he moves
// on, the click of every third step, the pace, the standing frame at the end; and the two small
// helpers of the challenge, the split of a line into words and the prompt box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finale/final_challenge.h"
#include "finale/hero.h"
#include "finale_test_support.h"
#include "platform/services.h"

namespace zt::test {
namespace {

class HeroTest : public FinaleTest {
protected:
    // A background no two neighbouring pixels of which are alike along a row.
    static Screen Patterned() {
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) PutPixel(x, y, (x + 2 * y) % 4);
        return Framebuffer();
    }
    // What the screen must show with the standing hero at (x, y) over `under`.
    static Screen StandingOver(const Screen& under, int x, int y) {
        Screen s = under;
        for (int row = 0; row < kHeroHeight; ++row)
            for (int col = 0; col < kHeroWidth; ++col) {
                const int sx = x + col, sy = y + row, digit = HeroPixel(3, col, row);
                if (sx >= 0 && sx < kScreenWidth && sy < kScreenHeight && digit != 0)
                    s[sy * kScreenWidth + sx] = static_cast<std::uint8_t>(digit);
            }
        return s;
    }
};

TEST_F(HeroTest, TheHeroLeavesNoTraceAndEndsStandingOnHisOwnBackground) {
    struct Case {
        int from, to, y;
    };
    for (const Case c : {Case{60, 40, 20}, Case{320, 300, 185}, Case{155, 155, 100}, Case{30, -10, 185}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        const Screen before = Patterned();
        // At every pause, whatever differs from the background lies under the figure's ten columns.
        bool traceLeft = false;
        game.onDelay = [&] {
            int left = kScreenWidth, right = -1;
            for (int y = 0; y < kScreenHeight; ++y)
                for (int x = 0; x < kScreenWidth; ++x)
                    if (Pixel(x, y) != before[y * kScreenWidth + x]) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        if (y < c.y || y >= c.y + kHeroHeight) traceLeft = true;
                    }
            if (right - left >= kHeroWidth) traceLeft = true;
        };
        WalkHero(c.from, c.to, c.y);
        game.onDelay = nullptr;
        EXPECT_FALSE(traceLeft);
        EXPECT_TRUE(Framebuffer() == StandingOver(before, c.to, c.y));
    }
}

TEST_F(HeroTest, EveryThirdStepClicksAndEachStepTakes40Milliseconds) {
    Patterned();
    const double start = game.Seconds();
    WalkHero(60, 40, 20);  // 21 places: clicks at the 1st, 4th, ..., 19th
    std::vector<std::int64_t> clicks;
    for (size_t i = 0; i + 1 < game.tones.size(); ++i)
        if (game.tones[i].hz == 200) {
            clicks.push_back(game.tones[i].timeUs);
            EXPECT_EQ(game.tones[i + 1].hz, 0);
            EXPECT_EQ(game.tones[i + 1].timeUs - game.tones[i].timeUs, 15000);
        }
    ASSERT_EQ(clicks.size(), 7u);
    for (size_t i = 1; i < clicks.size(); ++i) EXPECT_EQ(clicks[i] - clicks[i - 1], 3 * 40000 + 15000);
    EXPECT_NEAR(game.Seconds() - start, 21 * 0.040 + 7 * 0.015, 1e-9);
}

TEST_F(HeroTest, AWalkToTheRightDoesNothing) {
    const Screen before = Patterned();
    const double start = game.Seconds();
    WalkHero(5, 10, 20);
    EXPECT_TRUE(Framebuffer() == before);
    EXPECT_TRUE(game.tones.empty());
    EXPECT_EQ(game.Seconds(), start);
}

TEST_F(HeroTest, ALineSplitsIntoWordsEachEndingWithItsBlank) {
    struct Case {
        std::string line, word;
        int length;
    };
    for (const Case& c : {Case{"HAS DEMOSTRADO ", "HAS ", 4}, Case{"  EQUIVOCAS ", " ", 1}, Case{"RESTO.", "RESTO.", 6},
                          Case{"", "", 0}}) {
        std::string word = "old";
        int length = -1;
        NextWord(c.line, word, length);
        EXPECT_EQ(word, c.word) << c.line;
        EXPECT_EQ(length, c.length) << c.line;
    }
}

TEST_F(HeroTest, ThePromptBoxIsCentredFramedTwiceAndDoesNotWait) {
    SetTextStyle(SmallFont, HorizDir, 4);
    const std::string text = "DESEA VOLVER A INTENTARLO (S/N)?";
    const int x = (GetMaxX() - TextWidth(text)) / 2;
    const Screen before = Patterned();
    PushKey('S');
    SavedWindow box;
    OpenPromptBox(140, 0, 2, 0, text, box);
    EXPECT_EQ(KeysWaiting(), 1);  // nothing was read
    EXPECT_TRUE(TextShown(x, 145, text, 0, SmallFont, 4));
    const int x2 = GetMaxX() - x + 10;
    for (int frame : {0, 2}) {
        EXPECT_EQ(Pixel(x - 10 + frame, 140 + frame), 0);
        EXPECT_EQ(Pixel(x2 - frame, 160 - frame), 0);
    }
    EXPECT_EQ(Pixel(x - 9, 141), 2);
    EXPECT_EQ(Pixel(x - 10, 139), before[139 * kScreenWidth + x - 10]);
    EXPECT_EQ(Pixel(x2 + 1, 161), before[161 * kScreenWidth + x2 + 1]);
    CloseWindow(box);
    EXPECT_TRUE(Framebuffer() == before);
}

}  // namespace
}  // namespace zt::test

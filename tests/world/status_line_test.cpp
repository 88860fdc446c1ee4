// The status line: the counters, the score and its bonus, the time bar on the clock, and the
// time-up ending with its freezing and the question whether to try again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/png.h"
#include "shell/in_play_loop.h"
#include "shell/labyrinth_loop.h"
#include "shell/shell_test_support.h"
#include "support/test_support.h"
#include "ui/windows.h"
#include "world/sectors.h"
#include "world/sprites.h"
#include "world/status_line.h"

namespace zt::test {
namespace {

// A 10 x 15 sprite of one colour with a notch of colour 0 in its top-left pixel.
Image SolidSprite(int colour) {
    Image image;
    image.width = kSpriteWidth;
    image.height = kSpriteHeight;
    image.pixels.assign(kSpriteWidth * kSpriteHeight, static_cast<std::uint8_t>(colour));
    image.pixels[0] = 0;
    return image;
}

class StatusLineTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitGraph(CgaDriver, CgaMode1, "");
        Sprites()[15] = SolidSprite(2);  // key
        Sprites()[35] = SolidSprite(3);  // shot supply
        Sprites()[56] = SolidSprite(1);  // freezing
        Sprites()[57] = SolidSprite(2);
        Sprites()[58] = SolidSprite(3);  // frozen
        // A sector of walls: the player in the bottom-right cell, the figure walled in at the
        // top left, so that its clock never takes it anywhere else.
        GameState& s = State();
        s.labyrinth.grid.fill(Wall);
        s.labyrinth.sector = 1;
        SetCell(12, 30, PlayerCell);
        s.sector.playerRow = 12;
        s.sector.playerCol = 30;
        SetCell(1, 1, Figure);
        s.sector.figRow = 1;
        s.sector.figCol = 1;
        for (auto& row : s.sector.occupancy) row.fill(2);
        s.sector.occupancy[1][1] = 1;
        SetViewPort(1, 1, 300, 180, ClipOn);
    }

    // The colour numbers of a screen rectangle, row by row.
    static std::vector<int> Area(int x1, int y1, int x2, int y2) {
        std::vector<int> out;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) out.push_back(ScreenPixel(x, y));
        return out;
    }
    // The same rectangle with nothing but `text` written at (x, y) of the screen in `colour`.
    static std::vector<int> Rendered(int x1, int y1, int x2, int y2, int x, int y, int colour,
                                     const std::string& text) {
        auto saved = Framebuffer();
        SetViewPort(0, 0, 319, 199, ClipOn);
        SetFillStyle(SolidFill, 0);
        Bar(x1, y1, x2, y2);
        SetColor(colour);
        SetTextStyle(DefaultFont, HorizDir, 1);
        OutTextXY(x, y, text);
        auto area = Area(x1, y1, x2, y2);
        for (int yy = 0; yy < 200; ++yy)
            for (int xx = 0; xx < 320; ++xx) PutPixel(xx, yy, saved[yy * 320 + xx]);
        SetViewPort(1, 1, 300, 180, ClipOn);
        return area;
    }
    // The same rectangle blanked, with nothing but `lines` written in the play field in the small
    // font at size 4.
    struct TextLine {
        int y;
        int colour;
        const char* text;
    };
    static std::vector<int> RenderedSmall(int x1, int y1, int x2, int y2, int x,
                                          const std::vector<TextLine>& lines) {
        auto saved = Framebuffer();
        SetViewPort(0, 0, 319, 199, ClipOn);
        SetFillStyle(SolidFill, 0);
        Bar(x1, y1, x2, y2);
        SetViewPort(1, 1, 300, 180, ClipOn);
        SetTextStyle(SmallFont, HorizDir, 4);
        for (const TextLine& line : lines) {
            SetColor(line.colour);
            OutTextXY(x, line.y, line.text);
        }
        SetTextStyle(DefaultFont, HorizDir, 1);
        auto area = Area(x1, y1, x2, y2);
        SetViewPort(0, 0, 319, 199, ClipOn);
        for (int yy = 0; yy < 200; ++yy)
            for (int xx = 0; xx < 320; ++xx) PutPixel(xx, yy, saved[yy * 320 + xx]);
        SetViewPort(1, 1, 300, 180, ClipOn);
        return area;
    }
    // Whether the play field (1, 1)-(300, 180) with clipping is the viewport in force; paints it.
    static bool PlayFieldActive() {
        ClearDevice();
        SetFillStyle(SolidFill, 2);
        Bar(-20, -20, 400, 400);
        return ScreenPixel(1, 1) == 2 && ScreenPixel(300, 180) == 2 && ScreenPixel(0, 0) == 0 &&
               ScreenPixel(301, 100) == 0 && ScreenPixel(100, 181) == 0;
    }
    // Tones of a frequency in the log.
    int TonesOf(int hz) const {
        return static_cast<int>(std::count_if(host.tones.begin(), host.tones.end(),
                                               [hz](const ToneEvent& t) { return t.hz == hz; }));
    }
    // Whether the time-up window asks whether to try again.
    static bool TryAgainAsked() {
        return TextShown(56, 136, "DESEA VOLVER A INTENTARLO (S/N)?", 1, SmallFont, 4);
    }
    // Answers the ranking's Enter prompts until the game asks whether to try again, then `answer`.
    void AnswerTimeUp(char answer) {
        host.onWaitForKey = [answer] {
            if (!TryAgainAsked())
                PushKey(13);
            else {
                PushKey('x');  // not an answer: ignored
                PushKey(static_cast<std::uint8_t>(answer));
            }
        };
    }
};

TEST_F(StatusLineTest, LabyrinthStartDrawsTheWholeLineWithTwoBeeps) {
    GameState& s = State();
    s.labyrinth.keys = 4;
    s.labyrinth.shots = 7;
    s.game.score = 1200;
    InitStatusLine();
    EXPECT_EQ(s.labyrinth.keys, 0);
    EXPECT_EQ(s.labyrinth.shots, 0);
    EXPECT_EQ(s.game.score, 1200);
    EXPECT_FALSE(s.labyrinth.suppressGain);
    EXPECT_EQ(TonesOf(260), 2);
    EXPECT_EQ(host.tones.size(), 4u);  // 260, silence, 260, silence
    // "Tiempo" at the strip's origin in colour 2, the frame in colour 3, the full bar in colour 1.
    EXPECT_EQ(Area(0, 185, 47, 192), Rendered(0, 185, 47, 192, 0, 185, 2, "Tiempo"));
    EXPECT_EQ(ScreenPixel(57, 186), 3);
    EXPECT_EQ(ScreenPixel(203, 193), 3);
    EXPECT_EQ(ScreenPixel(130, 186), 3);
    EXPECT_EQ(ScreenPixel(60, 188), 1);
    EXPECT_EQ(ScreenPixel(199, 191), 1);
    EXPECT_EQ(ScreenPixel(200, 188), 1);
    EXPECT_EQ(ScreenPixel(201, 188), 0);
    EXPECT_EQ(ScreenPixel(59, 188), 0);
    EXPECT_EQ(ScreenPixel(60, 187), 0);
    // The icons, the counts at 0 and the score.
    EXPECT_EQ(ScreenPixel(211, 186), 2);
    EXPECT_EQ(ScreenPixel(239, 186), 3);
    EXPECT_EQ(Area(220, 187, 227, 194), Rendered(220, 187, 227, 194, 220, 187, 3, "0"));
    EXPECT_EQ(Area(249, 187, 256, 194), Rendered(249, 187, 256, 194, 249, 187, 3, "0"));
    EXPECT_EQ(Area(270, 187, 319, 196), Rendered(270, 187, 319, 196, 270, 187, 1, "1200"));
}

TEST_F(StatusLineTest, LabyrinthStartRewardsAScoreAlreadyAtTheThreshold) {
    GameState& s = State();
    s.game.score = 5000;
    InitStatusLine();
    EXPECT_EQ(s.game.bonusCount, 2);
    EXPECT_EQ(s.labyrinth.shots, 1);
    EXPECT_EQ(s.labyrinth.keys, 0);
    EXPECT_EQ(TonesOf(500), 6);
    EXPECT_EQ(Area(249, 187, 256, 194), Rendered(249, 187, 256, 194, 249, 187, 3, "1"));
}

TEST_F(StatusLineTest, BonusThresholds) {
    struct Case {
        std::int32_t score;
        std::int32_t bonusCount;
        std::vector<std::int32_t> bonusAfterEachCall;  // bonusCount after each ShowScore
    };
    const Case cases[] = {
        {5000, 1, {2, 2}},       // equality earns it
        {4999, 1, {1}},
        {10100, 1, {2, 3, 3}},   // two thresholds jumped: one bonus per call
        {-12, 1, {1}},           // a negative score never earns one
        {-20000, 0, {0}},        // not even against a threshold of 0
        {-5000, -1, {-1}},       // nor against one below 0 (a restored score of -10000 gives it)
        {4999, 0, {0}},          // a bonus count below 1 counts as 1
        {12000, 3, {3}},
        // Near the 32-bit limits the threshold is reckoned without overflow.
        {INT32_MAX, 429496, {429497, 429497}},  // 2,147,480,000: due; the next one is beyond
        {INT32_MAX, 429497, {429497}},
        {INT32_MAX, INT32_MAX, {INT32_MAX}},
        {INT32_MIN, INT32_MIN, {INT32_MIN}},
        {INT32_MIN, 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        GameState& s = State();
        s.game.score = c.score;
        s.game.bonusCount = c.bonusCount;
        s.labyrinth.shots = 0;
        s.labyrinth.backgroundColour = 5;
        std::int32_t bonuses = 0;
        for (std::int32_t want : c.bonusAfterEachCall) {
            std::int32_t before = s.game.bonusCount;
            ShowScore();
            EXPECT_EQ(s.game.bonusCount, want);
            bonuses += s.game.bonusCount - before;
            EXPECT_EQ(s.labyrinth.shots, bonuses);
            EXPECT_EQ(GetBkColor(), 5);  // the flashes end in the play screen's own colour
            EXPECT_EQ(s.game.score, c.score);
        }
    }
}

TEST_F(StatusLineTest, AKeyThatCrossesTheThresholdFlashesAndGivesAShot) {
    GameState& s = State();
    s.game.score = 4900;
    s.labyrinth.backgroundColour = 4;
    s.labyrinth.keys = 1;
    std::int64_t start = host.NowUs();
    GainKey();
    EXPECT_EQ(s.game.score, 5000);
    EXPECT_EQ(s.labyrinth.keys, 2);
    EXPECT_EQ(s.game.bonusCount, 2);
    EXPECT_EQ(s.labyrinth.shots, 1);
    // The key's beep of 180 ms, six flashes with a tone of 30 ms each 100 ms apart, then the
    // bonus shot's beep: (ms from the start, Hz).
    std::vector<std::pair<std::int64_t, int>> heard;
    for (const ToneEvent& t : host.tones) heard.emplace_back((t.timeUs - start) / 1000, t.hz);
    std::vector<std::pair<std::int64_t, int>> want = {{0, 260}, {180, 0}};
    for (int i = 0; i < 6; ++i) {
        want.emplace_back(180 + 130 * i, 500);
        want.emplace_back(210 + 130 * i, 0);
    }
    want.emplace_back(960, 260);
    want.emplace_back(1140, 0);
    EXPECT_EQ(heard, want);
    EXPECT_EQ(GetBkColor(), 4);
    EXPECT_EQ(Area(270, 187, 319, 196), Rendered(270, 187, 319, 196, 270, 187, 1, "5000"));
}

TEST_F(StatusLineTest, TheScoreShowsAtMostSixCharacters) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {1234567, "123456"}, {-12, "-12"}, {-1234567, "-12345"}, {0, "0"}, {999999, "999999"},
    };
    for (auto [score, text] : cases) {
        SCOPED_TRACE(text);
        State().game.score = score;
        State().game.bonusCount = 1000;
        ShowScore();
        EXPECT_EQ(Area(260, 186, 319, 199), Rendered(260, 186, 319, 199, 270, 187, 1, text));
    }
    // A score that loses a digit leaves nothing of the old sixth character.
    State().game.score = 100000;
    ShowScore();
    State().game.score = 99999;
    ShowScore();
    EXPECT_EQ(Area(260, 186, 319, 199), Rendered(260, 186, 319, 199, 270, 187, 1, "99999"));
}

TEST_F(StatusLineTest, CountsOfTenOrMoreTakeAsManyCellsAsTheyNeed) {
    GameState& s = State();
    InitStatusLine();
    s.labyrinth.keys = 9;
    GainKey();
    EXPECT_EQ(s.labyrinth.keys, 10);
    EXPECT_EQ(Area(220, 187, 237, 194), Rendered(220, 187, 237, 194, 220, 187, 3, "10"));
    EXPECT_TRUE(UseKey());
    EXPECT_EQ(Area(220, 187, 237, 194), Rendered(220, 187, 237, 194, 220, 187, 3, "9"));

    s.labyrinth.shots = 11;
    GainShot();
    EXPECT_EQ(Area(249, 187, 266, 194), Rendered(249, 187, 266, 194, 249, 187, 3, "12"));
    s.labyrinth.shots = 10;
    EXPECT_TRUE(SpendShot());
    EXPECT_EQ(Area(249, 187, 266, 194), Rendered(249, 187, 266, 194, 249, 187, 3, "9"));
    EXPECT_EQ(ScreenPixel(239, 186), 3);  // the icons are untouched
    EXPECT_EQ(ScreenPixel(211, 186), 2);
}

TEST_F(StatusLineTest, CountsTooLongForTheirPlaceShowAsNinetyNine) {
    // Two character cells lie between a count and the next icon or the score. A saved game keeps
    // up to 255 keys and shots, and a restore draws them through GainKey and GainShot.
    struct Case {
        std::int16_t count;
        const char* shown;
    } cases[] = {{255, "99"}, {100, "99"}, {99, "99"}, {10, "10"}, {7, "7"}, {-1, "-1"}};
    struct Counter {
        const char* what;
        int textX;
        std::function<void(std::int16_t)> draw;  // sets the count and draws it, gaining nothing
    } counters[] = {
        {"keys", 220, [](std::int16_t n) { State().labyrinth.keys = n; State().labyrinth.suppressGain = true; GainKey(); }},
        {"shots", 249, [](std::int16_t n) { State().labyrinth.shots = n; State().labyrinth.suppressGain = true; GainShot(); }},
    };
    for (const Counter& counter : counters)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << counter.what << " " << c.count);
            ClearDevice();  // as every labyrinth starts
            InitStatusLine();
            // The whole status line but the counter's own two cells stays as it was.
            const int cellsEnd = counter.textX + 15;
            auto outside = [&] {
                std::vector<int> out;
                for (int y = 181; y <= 199; ++y)
                    for (int x = 0; x <= 319; ++x)
                        if (x < counter.textX || x > cellsEnd) out.push_back(ScreenPixel(x, y));
                return out;
            };
            const auto before = outside();
            counter.draw(c.count);
            EXPECT_EQ(outside(), before);
            EXPECT_EQ(Area(counter.textX, 185, cellsEnd, 199),
                      Rendered(counter.textX, 185, cellsEnd, 199, counter.textX, 187, 3, c.shown));
            EXPECT_EQ(counter.textX == 220 ? State().labyrinth.keys : State().labyrinth.shots, c.count) << "only the count shown is cut";
        }
}

TEST_F(StatusLineTest, TheTimeBarStaysInItsFrameWhateverTimeUsedHolds) {
    // The blanked part of the bar is the part timeUsed gives, cut to the bar's 140 units: a value
    // below 0 (a stored 32768 or more) blanks no more than 0 does, one past 140 no more than 140.
    struct Case {
        const char* what;
        std::int16_t timeUsed;
        bool gainTime;   // drawn by GainTime (20 units back) rather than by the clock's tick
        int drawnAs;     // the units blanked
    } cases[] = {
        {"a stored 32768", -32768, false, 0},
        {"a stored 65535", -1, false, 0},
        {"half the bar", 70, false, 70},
        {"a time item at 1000 units used", 1000, true, 140},
        {"a time item at 32767 units used", 32767, true, 140},
        {"a time item at 160 units used", 160, true, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState& s = State();
        s.game.score = 300;
        s.game.bonusCount = 1;
        InitStatusLine();
        const auto before = Framebuffer();
        s.labyrinth.timeUsed = c.timeUsed;
        s.labyrinth.lastTickSecond = 0;
        SetTime(0, 0, 0, 0);
        if (c.gainTime)
            GainTime();
        else
            PlayTick();
        // The bar's rows 3 to 6 of the counters' strip, from x 60 to 200: colour 1 left of the
        // blanked part. Everything else as before, but the score a time item raises.
        auto want = before;
        for (int y = 188; y <= 191; ++y)
            for (int x = 60; x <= 200; ++x) want[y * kScreenWidth + x] = x < 200 - c.drawnAs ? 1 : 0;
        for (int y = 186; y <= 199; ++y)
            for (int x = 270; x <= 319; ++x) want[y * kScreenWidth + x] = Framebuffer()[y * kScreenWidth + x];
        EXPECT_EQ(Framebuffer(), want);
        if (const char* shots = std::getenv("ZT_SHOTS"); shots && c.timeUsed == -32768) {
            s.labyrinth.keys = 255;
            s.labyrinth.shots = 255;
            s.labyrinth.suppressGain = true;
            GainKey();
            GainShot();
            EXPECT_TRUE(WriteScreenPng(std::string(shots) + "/status_line_clamped.png"));
        }
    }
}

TEST_F(StatusLineTest, SpendShotCostsTime) {
    struct Case {
        std::int16_t shots, timeUsed;
        bool spent;
        std::int16_t shotsAfter, timeAfter;
    };
    const Case cases[] = {
        {1, 120, true, 0, 140},  // 120 + 20
        {1, 121, true, 0, 140},  // over 120: what is left
        {1, 138, true, 0, 140},
        {1, 100, true, 0, 120},
        {3, 0, true, 2, 20},
        {0, 50, false, 0, 50},   // no shot: nothing changes
        {-1, 50, false, -1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeUsed);
        InitStatusLine();
        GameState& s = State();
        s.labyrinth.shots = c.shots;
        s.labyrinth.timeUsed = c.timeUsed;
        auto before = Framebuffer();
        EXPECT_EQ(SpendShot(), c.spent);
        EXPECT_EQ(s.labyrinth.shots, c.shotsAfter);
        EXPECT_EQ(s.labyrinth.timeUsed, c.timeAfter);
        if (!c.spent) {
            EXPECT_EQ(Framebuffer(), before);
        } else {
            EXPECT_EQ(ScreenPixel(200 - c.timeAfter, 189), 0);
            if (c.timeAfter < 140) {
                EXPECT_EQ(ScreenPixel(199 - c.timeAfter, 189), 1);
            }
        }
    }
}

TEST_F(StatusLineTest, GainTimeRefillsTheBarAndScores) {
    const std::pair<std::int16_t, std::int16_t> cases[] = {{15, 0}, {20, 0}, {0, 0}, {50, 30}, {139, 119}};
    for (auto [before, after] : cases) {
        SCOPED_TRACE(before);
        InitStatusLine();
        GameState& s = State();
        s.game.score = 300;
        s.labyrinth.timeUsed = before;
        s.labyrinth.lastTickSecond = 0;
        SetTime(0, 0, 0, 0);
        PlayTick();  // blanks the used part
        GainTime();
        EXPECT_EQ(s.labyrinth.timeUsed, after);
        EXPECT_EQ(s.game.score, 400);
        EXPECT_EQ(ScreenPixel(200 - after, 190), 0);
        EXPECT_EQ(ScreenPixel(199 - after, 190), 1);
        EXPECT_EQ(ScreenPixel(60, 190), 1);
        EXPECT_EQ(Area(270, 187, 319, 196), Rendered(270, 187, 319, 196, 270, 187, 1, "400"));
    }
    EXPECT_EQ(TonesOf(260), 2 * 5);  // only the labyrinth starts beeped
}

TEST_F(StatusLineTest, UseKey) {
    GameState& s = State();
    InitStatusLine();
    SetTextStyle(SmallFont, HorizDir, 4);
    EXPECT_FALSE(UseKey());
    EXPECT_EQ(s.labyrinth.keys, 0);
    EXPECT_EQ(TextHeight("A"), 8);  // the default font is back even without a key
    s.labyrinth.keys = 2;
    SetTextStyle(SmallFont, HorizDir, 4);
    EXPECT_TRUE(UseKey());
    EXPECT_EQ(s.labyrinth.keys, 1);
    EXPECT_EQ(TextHeight("A"), 8);
    EXPECT_EQ(Area(220, 187, 227, 194), Rendered(220, 187, 227, 194, 220, 187, 3, "1"));
}

TEST_F(StatusLineTest, SuppressedGainsOnlyDraw) {
    GameState& s = State();
    s.labyrinth.suppressGain = true;
    s.labyrinth.keys = 3;
    s.game.score = 700;
    GainKey();
    EXPECT_EQ(s.labyrinth.keys, 3);
    EXPECT_EQ(s.game.score, 700);
    EXPECT_TRUE(s.labyrinth.suppressGain);  // a key leaves the flag for the shot
    s.labyrinth.shots = 2;
    GainShot();
    EXPECT_EQ(s.labyrinth.shots, 2);
    EXPECT_FALSE(s.labyrinth.suppressGain);
    GainShot();
    EXPECT_EQ(s.labyrinth.shots, 3);
}

TEST_F(StatusLineTest, TheBarLosesThreeUnitsEveryFourSeconds) {
    struct Case {
        std::uint16_t lastTick;
        int second;
        std::int16_t gained;
        std::uint16_t lastAfter;
    };
    const Case cases[] = {
        {58, 2, 3, 2},    // across the minute: 2 + 60 - 58 = 4
        {58, 1, 0, 58},
        {56, 0, 3, 0},
        {57, 0, 0, 57},
        {10, 14, 3, 14},
        {10, 13, 0, 10},
        {30, 30, 0, 30},
        {0, 59, 3, 59},
        {59, 58, 3, 58},  // a gap of almost a minute counts as its remainder, 59 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lastTick << " -> " << c.second);
        GameState& s = State();
        s.labyrinth.timeUsed = 60;
        s.labyrinth.lastTickSecond = c.lastTick;
        SetTime(0, 1, c.second, 50);
        PlayTick();
        EXPECT_EQ(s.labyrinth.timeUsed, 60 + c.gained);
        EXPECT_EQ(s.labyrinth.lastTickSecond, c.lastAfter);
        EXPECT_FALSE(s.labyrinth.levelDone);
    }
}

TEST_F(StatusLineTest, TheTimeBarShrinksFromTheRight) {
    InitStatusLine();
    GameState& s = State();
    s.labyrinth.timeUsed = 30;
    s.labyrinth.lastTickSecond = 0;
    SetTime(0, 0, 1, 0);
    PlayTick();
    EXPECT_EQ(s.labyrinth.timeUsed, 30);
    for (int y = 186; y <= 193; ++y) {
        SCOPED_TRACE(y);
        bool barRow = y >= 188 && y <= 191;
        int frameOrGap = y == 186 || y == 193 ? 3 : 0;
        EXPECT_EQ(ScreenPixel(169, y), barRow ? 1 : frameOrGap);
        EXPECT_EQ(ScreenPixel(170, y), frameOrGap);
        EXPECT_EQ(ScreenPixel(200, y), frameOrGap);
    }
    EXPECT_TRUE(PlayFieldActive());
}

TEST_F(StatusLineTest, TimeIsUpAfter188SecondsOfPlay) {
    InitStatusLine();
    GameState& s = State();
    s.game.score = 100;
    SetTime(0, 0, 0, 0);
    AnswerTimeUp('S');
    int timeUpAt = -1;
    int passes = 0;
    std::int16_t before = 0;
    while (!s.labyrinth.levelDone && passes < 400000) {
        before = s.labyrinth.timeUsed;
        ClockReading now = GetTime();
        zt::Answer(PlayTick());
        if (before < kTimeUnits && s.labyrinth.timeUsed >= kTimeUnits) {
            EXPECT_EQ(before, 138);
            EXPECT_EQ(s.labyrinth.timeUsed, 141);
            timeUpAt = now.minute * 60 + now.second;
        }
        Idle();
        ++passes;
    }
    EXPECT_EQ(timeUpAt, 188);
    EXPECT_TRUE(s.labyrinth.levelDone);
    EXPECT_TRUE(s.game.restartPending);
}

TEST_F(StatusLineTest, TimeUpFreezesThePlayerWithThreeHissesOfFixedLength) {
    GameState& s = State();
    InitStatusLine();
    s.game.score = 1500;
    s.labyrinth.timeUsed = 140;
    // The hiss comes from a generator seeded afresh from the clock, whatever the seed was.
    SetTime(0, 3, 7, 42);
    Randomize();
    const int firstHz = Random(1500) + 500;
    SetRandSeed(1);
    std::size_t first = host.tones.size();
    std::int64_t start = host.NowUs();
    // The tick only reports that the time is up; the in-play loop plays the ending.
    const auto before = Framebuffer();
    EXPECT_EQ(PlayTick().kind, PlayEvent::TimeUp);
    EXPECT_EQ(host.tones.size(), first);
    EXPECT_EQ(Framebuffer(), before);
    EXPECT_FALSE(s.labyrinth.levelDone);
    AnswerTimeUp('S');
    EXPECT_EQ(RunToEnd([] { zt::Answer(PlayTick()); }), -1);
    ASSERT_LT(first, host.tones.size());
    EXPECT_EQ(host.tones[first].hz, firstHz);

    // Three hisses: tones from 500 to 1999 Hz, one each millisecond for half a second, then
    // silence and the pauses of 500, 500 and 1000 ms.
    std::int64_t t = start;
    std::size_t i = first;
    for (int hiss = 0; hiss < 3; ++hiss) {
        SCOPED_TRACE(hiss);
        ASSERT_LT(i, host.tones.size());
        EXPECT_EQ(host.tones[i].timeUs, t);
        std::size_t tonesHeard = 0;
        for (; i < host.tones.size() && host.tones[i].hz != 0; ++i, ++tonesHeard) {
            EXPECT_GE(host.tones[i].hz, 500);
            EXPECT_LE(host.tones[i].hz, 1999);
            EXPECT_EQ((host.tones[i].timeUs - t) % 1000, 0);
        }
        EXPECT_GE(tonesHeard, 490u);  // the log merges a tone repeated at once
        ASSERT_LT(i, host.tones.size());
        EXPECT_EQ(host.tones[i].timeUs, t + 500000);  // silence after 500 tones of 1 ms
        ++i;
        t += 500000 + (hiss == 2 ? 1000000 : 500000);
    }
    // The player stands frozen in the prisoners' image, outside the message window.
    EXPECT_EQ(ScreenPixel(291 + 5, 166 + 7), 3);
    EXPECT_EQ(ScreenPixel(291, 166), 0);
}

TEST_F(StatusLineTest, TimeUpAnsweredYesStartsANewGame) {
    GameState& s = State();
    s.game.score = 2500;
    s.game.keepPlaying = 'N';
    // Inside the double frame of the window (45, 60)-(255, 150) of the play field, once the
    // question is asked: the message and the question, and nothing else.
    std::vector<int> shown, wanted;
    AnswerTimeUp('s');
    auto answer = host.onWaitForKey;
    host.onWaitForKey = [&] {
        if (TryAgainAsked() && shown.empty()) {
            shown = Area(49, 64, 253, 148);
            wanted = RenderedSmall(49, 64, 253, 148, 55,
                                   {{65, 3, "TU TIEMPO SE HA CONSUMIDO  ANTES"},
                                    {75, 3, "DE  LLEGAR A LA SALIDA. TU MENTE"},
                                    {85, 3, "TAMBIEN ES DEBIL POR LO CUAL HAS"},
                                    {95, 3, "QUEDADO CONGELADO JUNTO A  OTROS"},
                                    {105, 3, "  HASTA QUE ALGUIEN TE RESCATE"},
                                    {115, 2, " OTRA VEZ LA  IGNORANCIA SONRIE"},
                                    {135, 1, "DESEA VOLVER A INTENTARLO (S/N)?"}});
        }
        answer();
    };
    EXPECT_EQ(RunToEnd([] { TimeUpEnding(); }), -1);
    EXPECT_TRUE(s.labyrinth.levelDone);
    EXPECT_TRUE(s.game.restartPending);
    EXPECT_EQ(s.game.keepPlaying, 'S');
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, wanted);
    EXPECT_NE(std::find(shown.begin(), shown.end(), 1), shown.end());
    // The window (45, 60)-(255, 150) of the play field stays until the labyrinth loop clears it.
    EXPECT_EQ(ScreenPixel(46, 61), 3);
    EXPECT_EQ(ScreenPixel(256, 151), 3);
    EXPECT_EQ(ScreenPixel(47, 100), 0);
    EXPECT_EQ(ScreenPixel(48, 100), 3);  // the inner line of the double frame
    EXPECT_EQ(TextHeight("A"), 8);
    EXPECT_TRUE(PlayFieldActive());
    // The labyrinth loop's next pass begins the new game at labyrinth 1 with no points and the
    // first bonus still to come (and stops at its title screen, for want of the sprite file).
    s.game.bonusCount = 2;
    EXPECT_EQ(RunToEnd(LabyrinthLoop), 0);
    EXPECT_EQ(TextScreenRow(1), " Hubo problemas durante la lectura del fichero ZT.FIG. Programa abortado. ");
    EXPECT_EQ(s.game.level, 1);
    EXPECT_EQ(s.game.score, 0);
    EXPECT_EQ(s.game.bonusCount, 1);
    EXPECT_FALSE(s.game.restartPending);
}

TEST_F(StatusLineTest, TimeUpAnsweredNoEndsWithTheClosingScreen) {
    State().game.score = 300;
    AnswerTimeUp('N');
    EXPECT_EQ(RunToEnd([] { TimeUpEnding(); }), 0);
    EXPECT_FALSE(GraphicsOpen());
    EXPECT_EQ(State().game.keepPlaying, 'N');
    EXPECT_FALSE(State().game.restartPending);
}

TEST_F(StatusLineTest, EveryOperationReturnsToThePlayField) {
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"InitStatusLine", [] { InitStatusLine(); }},
        {"ShowScore", [] { ShowScore(); }},
        {"ShowScore with a bonus", [] { State().game.score = 5000; State().game.bonusCount = 1; ShowScore(); }},
        {"GainShot", [] { GainShot(); }},
        {"GainKey", [] { GainKey(); }},
        {"GainTime", [] { GainTime(); }},
        {"UseKey", [] { State().labyrinth.keys = 1; UseKey(); }},
        {"UseKey without a key", [] { State().labyrinth.keys = 0; UseKey(); }},
        {"SpendShot", [] { State().labyrinth.shots = 1; SpendShot(); }},
        {"SpendShot without a shot", [] { State().labyrinth.shots = 0; SpendShot(); }},
        {"PlayTick", [] { PlayTick(); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        SetViewPort(0, 0, 319, 199, ClipOn);
        operation();
        EXPECT_TRUE(PlayFieldActive());
    }
}

}  // namespace
}  // namespace zt::test

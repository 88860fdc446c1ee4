// The exit of a labyrinth played on the headless host: the dance at the player's cell, the time
// left counted into the score tick by tick, the progress board with its frames, the arrow and the
// blinking next box until Esc or a joystick button, and the wager question with its stake.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/services.h"
#include "quiz/exit_sequence.h"
#include "quiz/question_base.h"
#include "support/test_support.h"
#include "support/watching_host.h"
#include "ui/keys.h"
#include "ui/windows.h"
#include "world/pictures.h"
#include "world/sprite_fixture.h"

namespace zt::test {
namespace {

constexpr std::uint8_t kEsc = 27;
constexpr int kBlinkHz = 200, kTickHz = 300;


int Pixel(int x, int y) { return Framebuffer()[y * kScreenWidth + x]; }

int CountTones(const std::vector<ToneEvent>& tones, int hz) {
    int n = 0;
    for (const ToneEvent& t : tones) n += t.hz == hz;
    return n;
}

// The board as it should look, worked out from the layout rules: the picture (colour 1 all over
// in these tests), the blanked corner, the frames of the finished boxes in colour 2, the next
// box's frame in `nextColour`, and the arrow left of it.
Screen ExpectedBoard(int labyrinth, int nextColour) {
    Screen screen;
    screen.fill(1);
    auto put = [&](int x, int y, int colour) { screen[y * kScreenWidth + x] = static_cast<std::uint8_t>(colour); };
    for (int y = 0; y <= 3; ++y)
        for (int x = 0; x <= 10; ++x) put(x, y, 0);
    auto frame = [&](int box, int colour) {
        const int r = (box - 1) / 5 + 1, k = box - 5 * (r - 1);
        const int px = 60 * k - 40, py = 50 * r - 40;
        for (int x = px - 4; x <= px + 44; ++x) put(x, py - 4, colour), put(x, py + 34, colour);
        for (int y = py - 4; y <= py + 34; ++y) put(px - 4, y, colour), put(px + 44, y, colour);
    };
    for (int i = 1; i <= labyrinth && i <= 15; ++i) frame(i, 2);
    if (labyrinth < 15) {
        const int next = labyrinth + 1;
        frame(next, nextColour);
        const int r = (next - 1) / 5 + 1, k = next - 5 * (r - 1);
        const int px = 60 * k - 40, py = 50 * r - 40;
        for (int a = 1; a <= 11; ++a)
            for (int b = 1; b <= 13; ++b) put(px - 20 + b, py + 9 + a, ProgressArrow[a - 1][b - 1] - '0');
    } else {
        frame(15, nextColour);
    }
    return screen;
}

// The colour of a box's whole frame on screen, or -1 when its pixels differ.
int FrameColour(int box) {
    const ProgressBox b = ProgressBoxes[box];
    const int colour = Pixel(b.x - 4, b.y - 4);
    for (int x = b.x - 4; x <= b.x + 44; ++x)
        if (Pixel(x, b.y - 4) != colour || Pixel(x, b.y + 34) != colour) return -1;
    for (int y = b.y - 4; y <= b.y + 34; ++y)
        if (Pixel(b.x - 4, y) != colour || Pixel(b.x + 44, y) != colour) return -1;
    return colour;
}

class ExitSequenceTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetCurrentHost(&watch);
        OpenPlayField();
        UseCodedSprites();
        ThePictureBuffer().fill(0x55);  // picture 3: colour 1 all over
        GameState& s = State();
        s.game.level = 3;
        s.sector.playerRow = 6;
        s.sector.playerCol = 12;
        s.game.score = 10000;
        s.game.bonusCount = 100;  // no bonus flash in the way
        s.labyrinth.timeUsed = 142;
    }

    // The board gets Esc as soon as it waits for a key.
    void EscOnBoard() {
        watch.onWaitForKey = [] { PushKey(kEsc); };
    }

    std::int64_t NowMs() { return watch.NowUs() / 1000; }

    WatchingHost watch;
};

TEST_F(ExitSequenceTest, DanceAtThePlayersCellThreeTimesOverThenStandingFacingDown) {
    State().labyrinth.backgroundColour = 5;
    std::vector<int> shown;
    std::vector<int> backgrounds;
    watch.onDelay = [&] {
        if (shown.size() < 36) {
            shown.push_back(SpriteAtCell(6, 12));
            backgrounds.push_back(GetBkColor());
        }
    };
    int standing = -99;
    std::int64_t firstTickMs = -1;
    watch.onTone = [&](int hz) {
        if (hz == kTickHz && firstTickMs < 0) {
            firstTickMs = NowMs();
            standing = SpriteAtCell(6, 12);
        }
    };
    State().labyrinth.timeUsed = 140;
    EscOnBoard();
    ExitSequence();

    std::vector<int> expected;
    for (int round = 0; round < 3; ++round)
        for (int image : {8, 9, 10, 4, 5, 6, 14, 11, 12, 4, 5, 6}) expected.push_back(image);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(backgrounds, std::vector<int>(36, 5)) << "the dance is shown in the labyrinth's background colour";
    EXPECT_EQ(standing, 4);
    EXPECT_EQ(firstTickMs, 36 * 120) << "each dance image stays 120 ms, then the time bonus begins";
}

TEST_F(ExitSequenceTest, EveryUnitLeftOnTheBarIsBlankedWithATickAndWorthTenPoints) {
    struct Case {
        int timeUsed;
        int bonus;
    };
    for (Case c : {Case{0, 1410}, Case{100, 410}, Case{140, 10}, Case{141, 0}, Case{142, 0}}) {
        SCOPED_TRACE("timeUsed " + std::to_string(c.timeUsed));
        GameState& s = State();
        s.game.score = 10000;
        s.labyrinth.timeUsed = static_cast<std::int16_t>(c.timeUsed);
        s.labyrinth.levelDone = false;
        watch.tones.clear();
        // The time bar as the status line shows it: full, then blanked for the time used.
        OpenPlayField();
        SetViewPort(0, 185, 310, 199, ClipOn);
        SetFillStyle(SolidFill, 1);
        Bar(60, 3, 200, 6);
        SetFillStyle(SolidFill, 0);
        if (c.timeUsed > 0) Bar(200 - c.timeUsed, 3, 200, 6);
        SetViewPort(1, 1, 300, 180, ClipOn);

        // At each tick the bar has lost one more unit, counted from the right.
        std::vector<int> blankAtTick;
        watch.onTone = [&](int hz) {
            if (hz != kTickHz) return;
            int blank = 0;
            for (int x = 60; x <= 200; ++x) blank += ScreenPixel(x, 185 + 3) == 0;
            blankAtTick.push_back(blank);
        };
        EscOnBoard();
        ExitSequence();

        std::vector<int> expected;
        for (int i = c.timeUsed; i <= 140; ++i) expected.push_back(i + 1);
        EXPECT_EQ(blankAtTick, expected);
        EXPECT_EQ(CountTones(watch.tones, kTickHz), c.bonus / 10);
        // Each tick sounds 20 ms and is followed by 20 ms of silence.
        std::vector<std::int64_t> tickUs;
        for (std::size_t j = 0; j < watch.tones.size(); ++j)
            if (watch.tones[j].hz == kTickHz) {
                tickUs.push_back(watch.tones[j].timeUs);
                ASSERT_LT(j + 1, watch.tones.size());
                EXPECT_EQ(watch.tones[j + 1].hz, 0);
                EXPECT_EQ(watch.tones[j + 1].timeUs - watch.tones[j].timeUs, 20'000);
            }
        for (std::size_t j = 1; j < tickUs.size(); ++j) EXPECT_EQ(tickUs[j] - tickUs[j - 1], 40'000);
        EXPECT_EQ(s.game.score, 10000 + c.bonus - 600) << "bonus, then labyrinth 3's stake lost (no base)";
        EXPECT_TRUE(s.labyrinth.levelDone) << "the labyrinth ends through the exit even with the time used up";
    }
}

TEST_F(ExitSequenceTest, BoardAfterLabyrinthThreeFramesOneToThreeAndBlinksBoxFourRightOfTheArrow) {
    std::vector<int> blinkFrame;
    watch.onTone = [&](int hz) {
        if (hz == kBlinkHz) blinkFrame.push_back(FrameColour(4));
    };
    watch.tones.clear();
    int waits = 0;
    bool boardAsExpected = false;
    watch.onWaitForKey = [&] {
        ++waits;
        if (waits == 1) {
            boardAsExpected = Framebuffer() == ExpectedBoard(3, 2);
            EXPECT_EQ(GetBkColor(), 1);
            // Keys other than Esc are read and ignored.
            PushKey('a');
            PushKey(13);
            PushKey(0, ScanUp);
        } else {
            EXPECT_EQ(KeysWaiting(), 0);
            PushKey(kEsc);
        }
    };
    ProgressScreen(3);

    EXPECT_TRUE(boardAsExpected) << "picture, corner, frames of boxes 1 to 4 and the arrow at (181, 20)-(193, 30)";
    EXPECT_EQ(ScreenPixel(181, 23), 3) << "the arrow's first column";
    EXPECT_EQ(waits, 2);
    // A whole blink before the first wait, one more while the ignored keys are read, and the half
    // that finds Esc.
    EXPECT_EQ(blinkFrame, (std::vector<int>{3, 2, 3, 2, 3})) << "the next box in colour 3, then 2, until Esc";
    // Each half of the blink: a beep of 150 ms, then 400 ms before the next (a pass of the loop
    // adds its pacing step).
    std::vector<std::int64_t> beepUs;
    for (std::size_t j = 0; j < watch.tones.size(); ++j)
        if (watch.tones[j].hz == kBlinkHz) {
            beepUs.push_back(watch.tones[j].timeUs);
            ASSERT_LT(j + 1, watch.tones.size());
            EXPECT_EQ(watch.tones[j + 1].hz, 0);
            EXPECT_EQ(watch.tones[j + 1].timeUs - watch.tones[j].timeUs, 150'000);
        }
    ASSERT_EQ(beepUs.size(), 5u);
    for (std::size_t j = 1; j < beepUs.size(); ++j)
        EXPECT_NEAR(static_cast<double>(beepUs[j] - beepUs[j - 1]), 550'000.0, 1'000.0 * kPaceMs);
}

TEST_F(ExitSequenceTest, BoardAfterTheLastLabyrinthFramesAllFifteenAndBlinksTheLastWithoutArrow) {
    std::vector<int> blinkFrame;
    watch.onTone = [&](int hz) {
        if (hz == kBlinkHz) blinkFrame.push_back(FrameColour(15));
    };
    bool boardAsExpected = false;
    watch.onWaitForKey = [&] {
        boardAsExpected = Framebuffer() == ExpectedBoard(15, 2);
        PushKey(kEsc);
    };
    ProgressScreen(15);
    EXPECT_TRUE(boardAsExpected);
    EXPECT_EQ(blinkFrame, (std::vector<int>{3, 2, 3}));
}

TEST_F(ExitSequenceTest, EitherJoystickButtonEndsTheBoard) {
    for (int button : {1, 2}) {
        SCOPED_TRACE("button " + std::to_string(button));
        GameState& s = State();
        s.run.joystickEnabled = true;
        s.run.joyCentreX = s.run.joyCentreY = 100;
        watch.joystick = JoystickReading{100, 100, false, false};
        int beeps = 0;
        watch.onTone = [&](int hz) {
            if (hz != kBlinkHz) return;
            ++beeps;
            if (beeps == 2) (button == 1 ? watch.joystick.button1 : watch.joystick.button2) = true;
            if (beeps > 20) throw ProgramEnd{99};  // the button was not taken for Esc
        };
        EXPECT_EQ(RunToEnd([] { ProgressScreen(3); }), -1);
        EXPECT_EQ(beeps, 2) << "the read right after the beep finds the button";
        EXPECT_TRUE(s.run.joystickEnabled);
    }
}

// The score's side of the wager when no question can be asked (no base is open): the stake is
// lost. The screen shows the wager's two lines on blue.
TEST_F(ExitSequenceTest, StakeIsTwoHundredPointsPerLabyrinthAndIsLostWhenNothingIsAsked) {
    struct Case {
        int level;
        int stake;
    };
    for (Case c : {Case{1, 200}, Case{3, 600}, Case{15, 3000}}) {
        SCOPED_TRACE("labyrinth " + std::to_string(c.level));
        GameState& s = State();
        OpenPlayField();
        s.game.level = static_cast<std::int16_t>(c.level);
        s.game.score = 100;
        s.labyrinth.levelDone = false;
        EscOnBoard();
        ExitSequence();
        EXPECT_EQ(s.game.score, 100 - c.stake) << "the score may go below zero";
        EXPECT_TRUE(s.labyrinth.levelDone);
        EXPECT_EQ(GetBkColor(), 1);

        const Screen shown = Framebuffer();
        SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
        ClearDevice();
        SetTextStyle(DefaultFont, HorizDir, 1);
        SetColor(2);
        CentreText(0, "PREGUNTA PARA GANAR O PERDER ");
        SetColor(1);
        CentreText(10, std::to_string(c.stake) + " PUNTOS");
        EXPECT_TRUE(shown == Framebuffer()) << "the wager screen is its two lines and nothing else";
    }
}

// The option (1 to 5) of the open dialog that shows an answer text: the other four answers of
// the test base are empty, so only the right one has ink after its "(n) ".
int OptionWithText() {
    for (int i = 1; i <= 5; ++i) {
        const std::string prefix = "(" + std::to_string(i) + ") ";
        const int x0 = 45 + TextWidth(prefix), y0 = 65 + 10 * i;
        for (int y = y0; y < y0 + TextHeight("A"); ++y)
            for (int x = x0; x < x0 + TextWidth("BIEN"); ++x)
                if (Pixel(x, y) != 0) return i;
    }
    return 0;
}

TEST_F(ExitSequenceTest, WagerAnsweredRightAddsTheStakeAndWrongTakesItAway) {
    struct Case {
        int level;
        bool right;
        int scoreBefore;
        int scoreAfter;
    };
    QuestionRecord rec;
    rec.question = "Pregunta de la apuesta";
    rec.answers = {"", "", "", "", "BIEN", ""};  // [1..5]
    rec.correct = 4;
    const QuestionRecordBytes bytes = EncodeQuestionRecord(rec);
    WriteFile("APUESTA.pgs", {bytes.begin(), bytes.end()});
    ASSERT_EQ(OpenQuestionBase("APUESTA"), IoOk);

    for (Case c : {Case{1, true, 0, 200}, Case{5, false, 300, -700}}) {
        SCOPED_TRACE("labyrinth " + std::to_string(c.level) + (c.right ? ", right" : ", wrong"));
        GameState& s = State();
        OpenPlayField();
        s.game.level = static_cast<std::int16_t>(c.level);
        s.game.score = c.scoreBefore;
        s.labyrinth.keys = 2;
        int waits = 0;
        bool keyOffered = true;
        watch.onWaitForKey = [&] {
            ++waits;
            if (waits == 1) {
                PushKey(kEsc);  // the board
            } else if (waits == 2) {
                keyOffered = false;
                for (int x = 45; x < 120; ++x)
                    for (int y = 125; y < 133; ++y) keyOffered |= ScreenPixel(x, y) != 0;
                const int right = OptionWithText();
                ASSERT_NE(right, 0);
                PushKey(static_cast<std::uint8_t>('0' + (c.right ? right : right % 5 + 1)));
            } else {
                PushKey(13);
            }
        };
        ExitSequence();
        EXPECT_FALSE(keyOffered) << "the wager never offers \"Usar llave\"";
        EXPECT_EQ(s.game.score, c.scoreAfter);
        EXPECT_EQ(s.labyrinth.keys, 2);
    }
}

}  // namespace
}  // namespace zt::test

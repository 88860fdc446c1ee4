// The in-play loop: what each key of a pass does and in which order, the pause and its clock,
// the background colour, the quit and restart questions, the joystick's calibration message and
// the player's idle blink.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "quiz/question_base.h"
#include "shell/in_play_loop.h"
#include "shell/shell_test_support.h"
#include "support/test_support.h"
#include "ui/keys.h"
#include "ui/stops.h"
#include "ui/windows.h"
#include "world/figure.h"
#include "world/sectors.h"
#include "world/status_line.h"

namespace zt::test {
namespace {

// The player stands in the middle sector of an open labyrinth, at sector cell (10, 5), clear of
// the pause text and the question boxes.
constexpr int kRow = 10, kCol = 5;

class InPlayLoopTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Prepare();
    }

    // A fresh game state and screen, with the host's input and hooks cleared (also for each
    // case of a table).
    void Prepare() {
        SetCurrentHost(&play);
        play.script = ScriptPlayer{};
        play.hasScript = false;
        play.onWaitForKey = nullptr;
        play.onIdle = nullptr;
        play.onDelay = nullptr;
        play.joystick = JoystickReading{};
        everyPass = nullptr;
        ResetServices();
        ResetGameState();
        InitGraph(CgaDriver, CgaMode1, "");
        GiveSignedSprites();
        GameState& s = State();
        s.labyrinth.grid.fill(Floor);
        s.labyrinth.sector = 5;
        s.game.facing = Right;
        SetCell(kRow, kCol, PlayerCell);
        SetViewPort(1, 1, 300, 180, ClipOn);
        DrawSector();
        // No wandering figure, so that nothing but the keys moves in the sector.
        SetCell(s.sector.figRow, s.sector.figCol, Floor);
        s.sector.figRow = kNoFigureRow;
        s.sector.figCol = 0;
        s.sector.figState = kNoFigureState;
        InitStatusLine();
        SetTime(0, 0, 0, 0);
        s.labyrinth.timeUsed = 0;
        s.labyrinth.lastTickSecond = 0;
        s.labyrinth.levelDone = false;
        before = Framebuffer();
    }

    // Feeds the keys of a script (wait MS, key NAME) as the game reads them.
    void Script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(play.script.Parse(text, error)) << error;
        play.hasScript = true;
    }

    // Runs the loop until it ends by itself or `ms` milliseconds have passed; gives the exit code
    // of an end of the program, -1 when the loop returned.
    int PlayFor(int ms) {
        const std::int64_t end = play.NowUs() + static_cast<std::int64_t>(ms) * 1000;
        play.onIdle = [this, end] {
            if (everyPass) everyPass();
            if (play.NowUs() >= end) State().labyrinth.levelDone = true;
        };
        return RunToEnd([] { InPlayLoop(); });
    }

    static double ClockSeconds() {
        ClockReading c = GetTime();
        return c.hour * 3600 + c.minute * 60 + c.second + c.hundredths / 100.0;
    }

    WatchingHost play;
    std::function<void()> everyPass;
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> before{};
};

bool SameArea(const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& a, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (a[y * kScreenWidth + x] != Framebuffer()[y * kScreenWidth + x]) return false;
    return true;
}

// "PAUSA" at (135, 90) of the screen, while it is shown.
bool PauseShown() { return TextShown(135, 90, "PAUSA", 2); }

TEST_F(InPlayLoopTest, PlusAndMinusStepTheBackgroundColourRoundSixteen) {
    struct Case {
        int from;
        const char* key;
        int to;
    };
    for (const Case& c : {Case{0, "-", 15}, Case{15, "+", 0}, Case{7, "+", 8}, Case{1, "-", 0}}) {
        SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.from));
        Prepare();
        State().labyrinth.backgroundColour = static_cast<std::int16_t>(c.from);
        Script(std::string("wait 100\nkey ") + c.key);
        EXPECT_EQ(PlayFor(500), -1);
        EXPECT_EQ(State().labyrinth.backgroundColour, c.to);
        EXPECT_EQ(GetBkColor(), c.to);
    }
}

TEST_F(InPlayLoopTest, SmallAndCapitalPBothPauseWithPausaBlinkingUntilAKey) {
    for (const char* key : {"p", "P"}) {
        SCOPED_TRACE(key);
        Prepare();
        std::vector<double> shown;
        play.onWaitForKey = [&] {
            if (PauseShown()) shown.push_back(play.Seconds());
        };
        // Each wait of the pause as it begins: when, and whether "PAUSA" stood then.
        std::vector<std::pair<double, bool>> waits;
        play.onDelay = [&] { waits.emplace_back(play.Seconds(), PauseShown()); };
        Script(std::string("wait 100\nkey ") + key + "\nwait 3000\nkey x");
        const double start = play.Seconds();
        EXPECT_EQ(PlayFor(4000), -1);
        // "PAUSA" stands for half of every half second: six times in the three seconds.
        ASSERT_EQ(shown.size(), 6u);
        EXPECT_GT(shown.front(), start);
        // Shown and put away by turns, exactly 250 ms each.
        ASSERT_EQ(waits.size(), 12u);
        for (std::size_t i = 1; i < waits.size(); ++i) {
            EXPECT_NEAR(waits[i].first - waits[i - 1].first, 0.25, 1e-6) << "wait " << i;
            EXPECT_NE(waits[i].second, waits[i - 1].second) << "wait " << i;
        }
        EXPECT_FALSE(PauseShown());  // put away when the pause ended
    }
}

TEST_F(InPlayLoopTest, ThePauseStopsTheClockSoTheTimeBarStaysWhereItWas) {
    for (int pauseMs : {30000, 60000}) {
        SCOPED_TRACE(pauseMs);
        Prepare();
        Script("wait 500\nkey P\nwait " + std::to_string(pauseMs) + "\nkey x");
        EXPECT_EQ(PlayFor(pauseMs + 2500), -1);
        // About 2.5 s of play; without the clock set back it would read more than 30 s, and the
        // 30 s pause alone would have cost 3 units.
        EXPECT_LT(ClockSeconds(), 3.0);
        EXPECT_EQ(State().labyrinth.timeUsed, 0);
        EXPECT_TRUE(SameArea(before, 60, 188, 199, 191));  // the time bar
    }
}

TEST_F(InPlayLoopTest, APauseEndedByPPausesAgainAndOneEndedByRightTakesTheStep) {
    std::vector<double> shown;
    play.onWaitForKey = [&] {
        if (PauseShown()) shown.push_back(play.Seconds());
    };
    Script("wait 100\nkey P\nwait 1000\nkey P\nwait 1000\nkey Right");
    const double start = play.Seconds();
    EXPECT_EQ(PlayFor(3000), -1);
    // The second "P" began a second pause: "PAUSA" stood until the Right arrow came.
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(shown.back() - start, 1.6);
    // Only the time outside the two pauses counted on the clock.
    EXPECT_LT(ClockSeconds(), 1.2);
    // The arrow that ended the second pause moved the player.
    EXPECT_EQ(State().sector.playerCol, kCol + 1);
    EXPECT_TRUE(CellIs(kRow, kCol + 1, PlayerCell));
    EXPECT_TRUE(CellIs(kRow, kCol, Floor));
}

TEST_F(InPlayLoopTest, EachMovementKeyStepsOneCellItsWayAndTurnsThePlayer) {
    struct Case {
        const char* key;
        int dRow, dCol, stand, facing;
    };
    //                   key      dRow dCol stand facing
    for (const Case& c : {Case{"Right", 0, 1, 14, Right},   Case{"Left", 0, -1, 8, Left},
                          Case{"Up", -1, 0, 0, Up},         Case{"Down", 1, 0, 4, Down},
                          Case{"PgUp", -1, 1, 0, UpRight},  Case{"PgDn", 1, 1, 4, DownRight},
                          Case{"Home", -1, -1, 0, UpLeft},  Case{"End", 1, -1, 4, DownLeft}}) {
        SCOPED_TRACE(c.key);
        Prepare();
        Script(std::string("wait 100\nkey ") + c.key);
        EXPECT_EQ(PlayFor(500), -1);
        const GameState& s = State();
        EXPECT_EQ(s.sector.playerRow, kRow + c.dRow);
        EXPECT_EQ(s.sector.playerCol, kCol + c.dCol);
        EXPECT_EQ(s.game.facing, c.facing);
        EXPECT_EQ(SpriteShownAt(kRow + c.dRow, kCol + c.dCol), c.stand);
        EXPECT_TRUE(CellIs(kRow + c.dRow, kCol + c.dCol, PlayerCell));
        EXPECT_TRUE(CellIs(kRow, kCol, Floor));
    }
}

TEST_F(InPlayLoopTest, SpaceWithNoShotsLeftDoesNothing) {
    State().labyrinth.shots = 0;
    Script("wait 100\nkey Space");
    EXPECT_EQ(PlayFor(500), -1);
    EXPECT_EQ(State().labyrinth.shots, 0);
    EXPECT_EQ(State().labyrinth.timeUsed, 0);
    EXPECT_FALSE(State().labyrinth.firePending);
}

TEST_F(InPlayLoopTest, AShotPaidForWhileFacingADiagonalWaitsForAStraightFacing) {
    GameState& s = State();
    s.labyrinth.shots = 2;
    s.game.facing = UpRight;
    bool pendingMeanwhile = false;
    play.onWaitForKey = [&] {
        if (KeysWaiting() > 0) return;
        pendingMeanwhile = s.labyrinth.firePending && !s.labyrinth.shotInFlight;
        PushKey('N');
    };
    // The shot's first cell in flight, seen as its image waits there.
    int firstRow = 0, firstCol = 0;
    play.onDelay = [&] {
        if (s.labyrinth.shotInFlight && firstCol == 0) firstRow = s.labyrinth.shotRow, firstCol = s.labyrinth.shotCol;
    };
    // The restart question only looks at the shot in the middle of the run.
    Script("wait 100\nkey Space\nwait 500\nkey I\nwait 300\nkey Right");
    EXPECT_EQ(PlayFor(3000), -1);
    EXPECT_TRUE(pendingMeanwhile);
    EXPECT_EQ(s.labyrinth.shots, 1);
    EXPECT_EQ(s.labyrinth.timeUsed, 20);
    // Facing right after the step, the shot left from the player's new cell, the one right of
    // where it was paid for, and its flight is over.
    EXPECT_EQ(s.game.facing, Right);
    EXPECT_EQ(firstRow, kRow);
    EXPECT_EQ(firstCol, kCol + 2);
    EXPECT_FALSE(s.labyrinth.firePending);
}

TEST_F(InPlayLoopTest, PayingAgainDuringAFlightSpendsTheShotButTheFirstFliesOn) {
    GameState& s = State();
    s.labyrinth.shots = 2;
    s.game.facing = Right;
    int flights = 0, lastCol = 0;
    bool wentBack = false;
    play.onDelay = [&] {
        if (!s.labyrinth.shotInFlight) return;
        if (lastCol == 0) ++flights;
        if (s.labyrinth.shotCol < lastCol) wentBack = true;
        lastCol = s.labyrinth.shotCol;
    };
    everyPass = [&] {
        if (!s.labyrinth.shotInFlight) lastCol = 0;
    };
    Script("wait 100\nkey Space\nwait 200\nkey Space");
    EXPECT_EQ(PlayFor(3000), -1);
    EXPECT_EQ(s.labyrinth.shots, 0);
    EXPECT_EQ(s.labyrinth.timeUsed, 40);
    EXPECT_EQ(flights, 1);
    EXPECT_FALSE(wentBack);
    EXPECT_FALSE(s.labyrinth.firePending);
}

TEST_F(InPlayLoopTest, EscThenNPutsTheScreenBackAndPlayGoesOn) {
    bool asked = false;
    play.onWaitForKey = [&] {
        asked = asked || TextShown(61, 81, "REALMENTE DESEA TERMINAR (S/N)?", 0, SmallFont, 4);
    };
    Script("wait 100\nkey Esc\nwait 200\nkey N\nwait 200\nkey Right");
    EXPECT_EQ(PlayFor(1000), -1);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(SameArea(before, 56, 77, 246, 93));
    EXPECT_EQ(State().sector.playerCol, kCol + 1);
}

TEST_F(InPlayLoopTest, EscThenSEndsTheGameThroughTheClosingScreen) {
    Script("wait 100\nkey Esc\nwait 200\nkey s");
    EXPECT_EQ(PlayFor(1000), 0);
    EXPECT_FALSE(GraphicsOpen());
    EXPECT_EQ(TextScreenRow(1), Cp437ToUtf8(TextScrambler(ScrambledCreditLine())));
}

TEST_F(InPlayLoopTest, IThenSEndsTheLabyrinthForANewGameWithTheBoxLeftOnScreen) {
    GameState& s = State();
    s.game.score = 1234;
    s.game.keepPlaying = 'N';
    WriteFile("BASE.pgs", std::vector<std::uint8_t>(kQuestionRecordSize, 1));
    ASSERT_EQ(OpenQuestionBase("BASE"), 0);
    Script("wait 100\nkey I\nwait 200\nkey S");
    EXPECT_EQ(PlayFor(5000), -1);
    EXPECT_LT(play.Seconds(), 1.0);  // the loop ended at once
    EXPECT_TRUE(s.labyrinth.levelDone);
    EXPECT_TRUE(s.game.restartPending);
    EXPECT_EQ(s.game.keepPlaying, 'S');
    EXPECT_FALSE(s.game.baseFile->IsOpen());
    EXPECT_TRUE(TextShown(51, 81, "REALMENTE DESEA RECOMENZAR (S/N)?", 0, SmallFont, 4));
}

TEST_F(InPlayLoopTest, IThenNPutsTheScreenBackAndPlayGoesOn) {
    State().game.score = 1234;
    Script("wait 100\nkey i\nwait 200\nkey n");
    EXPECT_EQ(PlayFor(1000), -1);
    EXPECT_FALSE(State().game.restartPending);
    EXPECT_EQ(State().game.score, 1234);
    EXPECT_TRUE(SameArea(before, 46, 77, 256, 93));
}

TEST_F(InPlayLoopTest, JCalibratesTheJoystickAndSaysWhetherOneAnswers) {
    struct Case {
        bool attached;
        const char* message;
        int fill;
    };
    for (const Case& c : {Case{false, "Joystick no instalado", 2}, Case{true, "Joystick inicializado", 1}}) {
        SCOPED_TRACE(c.message);
        Prepare();
        if (c.attached) play.joystick = JoystickReading{100, 100, false, false};
        bool told = false;
        play.onWaitForKey = [&] {
            // The box is centred across the screen in the play field's coordinates, at y 80.
            if (TextShown(81, 86, c.message, 0) && ScreenPixel(77, 82) == c.fill) {
                told = true;
                PushKey(13);
            }
        };
        Script("wait 100\nkey j");
        EXPECT_EQ(PlayFor(1000), -1);
        EXPECT_TRUE(told);
        EXPECT_EQ(State().run.joystickEnabled, c.attached);
        EXPECT_EQ(State().sector.playerCol, kCol);  // a stick at rest walks nowhere
    }
}

TEST_F(InPlayLoopTest, AKeyAndTheStickTogetherAskOrPauseBeforeTheStep) {
    struct Case {
        const char* key;
        std::uint8_t answer;  // the key that ends the question or the pause
    };
    for (const Case& c : {Case{"Esc", 'N'}, Case{"I", 'N'}, Case{"P", 'x'}}) {
        SCOPED_TRACE(c.key);
        Prepare();
        play.joystick = JoystickReading{100, 100, false, false};
        CalibrateJoystick();
        int colWhileAsked = 0;
        play.onWaitForKey = [&] {
            if (KeysWaiting() > 0 || colWhileAsked != 0) return;
            colWhileAsked = State().sector.playerCol;
            play.joystick.x = 100;  // the stick goes back to rest
            PushKey(c.answer);
        };
        play.joystick.x = 200;  // pushed right while the key comes
        Script(std::string("wait 100\nkey ") + c.key);
        EXPECT_EQ(PlayFor(1000), -1);
        EXPECT_EQ(colWhileAsked, kCol);
        EXPECT_EQ(State().sector.playerCol, kCol + 1);
    }
}

TEST_F(InPlayLoopTest, FireButtonAndStickTogetherPayForTheShotBeforeTheStep) {
    GameState& s = State();
    s.labyrinth.shots = 1;
    s.game.facing = UpRight;
    play.joystick = JoystickReading{100, 100, false, false};
    CalibrateJoystick();
    play.joystick = JoystickReading{200, 100, true, false};  // button 1 held, stick right
    int passes = 0;
    bool paidBeforeTheStep = false;
    everyPass = [&] {
        if (++passes == 1) {
            // Paid while still facing up-right, so it could not fly yet; then the step turned
            // the player right.
            paidBeforeTheStep = s.labyrinth.shots == 0 && s.labyrinth.firePending && !s.labyrinth.shotInFlight && s.game.facing == Right;
            play.joystick = JoystickReading{100, 100, false, false};
        }
    };
    EXPECT_EQ(PlayFor(2000), -1);
    EXPECT_TRUE(paidBeforeTheStep);
    EXPECT_EQ(s.sector.playerCol, kCol + 1);
    EXPECT_EQ(s.labyrinth.timeUsed, 20);
}

TEST_F(InPlayLoopTest, AnIdlePlayerBlinksEveryThreeSeconds) {
    std::vector<double> blinks;
    play.onDelay = [&] {
        if (SpriteShownAt(kRow, kCol) == BlinkSprite[Right]) blinks.push_back(play.Seconds());
    };
    const double start = play.Seconds();
    EXPECT_EQ(PlayFor(10000), -1);
    // 301 passes of 10 ms, then 150 ms of the blink image.
    ASSERT_EQ(blinks.size(), 3u);
    EXPECT_NEAR(blinks[0] - start, 3.01, 0.05);
    EXPECT_NEAR(blinks[1] - blinks[0], 3.16, 0.05);
    EXPECT_EQ(SpriteShownAt(kRow, kCol), FacingSprite[Right]);
}

TEST_F(InPlayLoopTest, NoBlinkWhileKeysPileUp) {
    std::vector<double> blinks;
    play.onDelay = [&] {
        if (SpriteShownAt(kRow, kCol) == BlinkSprite[Right]) blinks.push_back(play.Seconds());
    };
    const double start = play.Seconds();
    // For five seconds a key the game ignores is always left waiting after each pass's read.
    everyPass = [&] {
        if (play.Seconds() - start < 5.0)
            while (KeysWaiting() < 2) PushKey('x');
    };
    EXPECT_EQ(PlayFor(9000), -1);
    ASSERT_EQ(blinks.size(), 1u);
    EXPECT_NEAR(blinks[0] - start, 5.0 + 3.01, 0.05);
}

}  // namespace
}  // namespace zt::test

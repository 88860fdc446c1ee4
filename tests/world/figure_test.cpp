// The wandering figure on the headless host: its choice of step, its materialising frames and
// crackle, its walking images, its clock (steps every 20 hundredths, vanishing after three
// seconds without a step, silently across a turn of the minute), the boxed-in figure and the
// sector without one, and meeting the player from either side with a right, a wrong or no answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "formats/question_records.h"
#include "quiz/question_base.h"
#include "shell/in_play_loop.h"
#include "support/grid_at.h"
#include "support/test_support.h"
#include "support/watching_host.h"
#include "ui/keys.h"
#include "world/figure.h"
#include "world/movement.h"
#include "world/sectors.h"
#include "world/sprite_fixture.h"
#include "world/sprites.h"

namespace zt::test {
namespace {

constexpr int kSector = 5;
constexpr std::uint8_t kAltJ = 0x24;


int FiguresInGrid() { return static_cast<int>(std::count(State().labyrinth.grid.begin(), State().labyrinth.grid.end(), Figure)); }

class FigureTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        SetCurrentHost(&watch);
        OpenPlayField();
    }

    // An open sector 5 with the player at (row, col), drawn, and its figure taken away again.
    void Room(int row, int col) {
        GameState& s = State();
        s.labyrinth.sector = kSector;
        SetCell(row, col, PlayerCell);
        ClearViewPort();
        DrawSector();
        SetCell(s.sector.figRow, s.sector.figCol, Floor);
        s.sector.occupancy[s.sector.figRow][s.sector.figCol] = 0;
        watch.tones.clear();
    }
    // A figure standing at (row, col): materialised (figState 5) unless told otherwise.
    static void PutFigure(int row, int col, std::uint8_t state = 5) {
        GameState& s = State();
        s.sector.figRow = static_cast<std::int16_t>(row);
        s.sector.figCol = static_cast<std::int16_t>(col);
        s.sector.figState = state;
        SetCell(row, col, Figure);
        s.sector.occupancy[row][col] = 1;
        if (state == 5) PutSprite(row, col, sprite::FigureDown);
    }
    static void Block(int row, int col) {
        SetCell(row, col, Wall);
        State().sector.occupancy[row][col] = 2;
        PutSprite(row, col, sprite::Wall);
    }

    // Passes of the in-play loop for `ms` milliseconds, 10 ms each, with the figure's part of
    // the tick on the clock; `afterPass` looks at the game after each.
    void Passes(int ms, const std::function<void()>& afterPass = {}) {
        const std::int64_t end = watch.NowUs() + static_cast<std::int64_t>(ms) * 1000;
        while (watch.NowUs() < end) {
            const ClockReading now = GetTime();
            FigureTimers(static_cast<std::uint16_t>(now.second), static_cast<std::uint16_t>(now.hundredths));
            if (afterPass) afterPass();
            Idle(10);
        }
    }

    // A base of one question, opened.
    void OneQuestionBase() {
        QuestionRecord rec;
        rec.question = "Pregunta";
        rec.answers = {"", "uno", "dos", "tres", "cuatro", "cinco"};
        rec.correct = 3;
        const QuestionRecordBytes bytes = EncodeQuestionRecord(rec);
        WriteFile("PRUEBA.pgs", {bytes.begin(), bytes.end()});
        ASSERT_EQ(OpenQuestionBase("PRUEBA"), 0);
    }
    // Each wait of the question dialog gets the next key: its answer, then a key after the verdict.
    void Answer(KeyEvent answer, KeyEvent after) {
        waits = 0;
        watch.onWaitForKey = [this, answer, after] {
            if (waits == 0) shownWhileAsking = Framebuffer();
            const KeyEvent k = waits == 0 ? answer : after;
            if (waits < 2) PushKey(k.ascii, k.scan);
            ++waits;
        };
    }

    WatchingHost watch;
    int waits = 0;
    Screen shownWhileAsking{};
};

// The tones from `from` on, each as (hz, ms it lasted); the last tone has no length.
std::vector<std::pair<int, int>> Tones(const std::vector<ToneEvent>& tones, size_t from = 0) {
    std::vector<std::pair<int, int>> out;
    for (size_t i = from; i < tones.size(); ++i) {
        const int ms = i + 1 < tones.size() ? static_cast<int>((tones[i + 1].timeUs - tones[i].timeUs) / 1000) : -1;
        out.push_back({tones[i].hz, ms});
    }
    return out;
}

TEST_F(FigureTest, AStepTakesTheFirstFreeOfTheDiagonalTheColumnAndTheRowStep) {
    struct Case {
        const char* what;
        int playerRow, playerCol, figRow, figCol;
        std::vector<std::pair<int, int>> blocked;
        int toRow, toCol;
    } cases[] = {
        {"straight up, the player in the same column", 5, 20, 8, 20, {}, 7, 20},
        {"same column, the cell above blocked: the other targets are its own cell", 5, 20, 8, 20, {{7, 20}}, 8, 20},
        {"diagonal up-left", 2, 2, 6, 6, {}, 5, 5},
        {"the diagonal blocked: the column step", 2, 2, 6, 6, {{5, 5}}, 6, 5},
        {"diagonal and column blocked: the row step", 2, 2, 6, 6, {{5, 5}, {6, 5}}, 5, 6},
        {"all three blocked: it stays", 2, 2, 6, 6, {{5, 5}, {6, 5}, {5, 6}}, 6, 6},
        {"diagonal down-right", 11, 25, 6, 6, {}, 7, 7},
        {"left along the row", 6, 2, 6, 6, {}, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State().labyrinth.grid.fill(Floor);
        Room(c.playerRow, c.playerCol);
        for (auto [r, col] : c.blocked) Block(r, col);
        PutFigure(c.figRow, c.figCol);
        GameState& s = State();
        s.labyrinth.figLastSecond = 7;

        FigureStep(12);

        const bool moved = c.toRow != c.figRow || c.toCol != c.figCol;
        EXPECT_EQ(s.sector.figRow, c.toRow);
        EXPECT_EQ(s.sector.figCol, c.toCol);
        EXPECT_TRUE(CellIs(c.toRow, c.toCol, Figure));
        EXPECT_EQ(s.sector.occupancy[c.toRow][c.toCol], 1);
        EXPECT_EQ(FiguresInGrid(), 1);
        EXPECT_EQ(s.labyrinth.figLastSecond, moved ? 12 : 7) << "only a step keeps the figure's clock fresh";
        if (moved) {
            EXPECT_TRUE(CellIs(c.figRow, c.figCol, Floor));
            EXPECT_EQ(s.sector.occupancy[c.figRow][c.figCol], 0);
            EXPECT_EQ(SpriteAtCell(c.figRow, c.figCol), kBlankCell);
        }
    }
}

TEST_F(FigureTest, TheFigureWalksWithItsOwnImagesAtThePlayersStepOffsets) {
    // By the direction of the step: the walking images, the standing one, and where the two
    // walking images stand from the new cell's corner (the player's step offsets).
    struct Case {
        const char* what;
        int dRow, dCol;
        int walk1, walk2, stand;
        int x1, y1, x2, y2;
    } cases[] = {
        {"up", -1, 0, 38, 39, 37, 0, 10, 0, 5},
        {"up-right", -1, 1, 38, 39, 37, -7, 10, -3, 5},
        {"right", 0, 1, 48, 49, 50, -7, 0, -3, 0},
        {"down-right", 1, 1, 43, 44, 42, -7, -10, -3, -5},
        {"down", 1, 0, 43, 44, 42, 0, -10, 0, -5},
        {"down-left", 1, -1, 43, 44, 42, 7, -10, 3, -5},
        {"left", 0, -1, 46, 47, 45, 7, 0, 3, 0},
        {"up-left", -1, -1, 38, 39, 37, 7, 10, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State().labyrinth.grid.fill(Floor);
        // The player far off in the direction of the step, so that the first target is taken.
        Room(6 + 5 * c.dRow, 15 + 10 * c.dCol);
        PutFigure(6, 15);
        const int toRow = 6 + c.dRow, toCol = 15 + c.dCol;
        const int x = 10 * toCol - 10, y = 15 * toRow - 15;
        const Screen before = Framebuffer();
        std::vector<int> first, second;
        watch.onDelay = [&] {
            first.push_back(SpriteAtPixel(x + c.x1, y + c.y1));
            second.push_back(SpriteAtPixel(x + c.x2, y + c.y2));
        };
        const std::int64_t start = watch.NowUs();

        FigureStep(1);
        watch.onDelay = nullptr;

        ASSERT_EQ(first.size(), 2u);
        EXPECT_EQ(first[0], c.walk1);
        EXPECT_EQ(second[1], c.walk2);
        EXPECT_EQ(watch.NowUs() - start, 60000) << "each walking image for 30 ms";
        EXPECT_EQ(SpriteAtCell(toRow, toCol), c.stand);
        EXPECT_EQ(SpriteAtCell(6, 15), kBlankCell);
        // Nothing else: the areas under the walking images are put back.
        Screen expected = before;
        for (int py = 0; py < kSpriteHeight; ++py)
            for (int px = 0; px < kSpriteWidth; ++px) {
                expected[(1 + 15 * 5 + py) * kScreenWidth + 1 + 10 * 14 + px] = 0;
                expected[(1 + y + py) * kScreenWidth + 1 + x + px] = Sprites()[c.stand].pixels[py * kSpriteWidth + px];
            }
        EXPECT_EQ(Framebuffer(), expected);
        EXPECT_TRUE(watch.tones.empty()) << "the figure walks without a sound";
    }
}

TEST_F(FigureTest, AFigureMaterialisesWhereItStandsInFiveTicksWithItsCrackle) {
    Room(2, 2);
    PutFigure(6, 6, 0);
    struct Frame {
        int image;
        int lowHz, highHz;  // the range of its ten tones; 0 for a silent frame
        int ms;
    } frames[] = {
        {40, 500, 1999, 130}, {41, 100, 399, 130}, {40, 500, 1999, 130}, {41, 100, 399, 130}, {42, 0, 0, 30},
    };
    GameState& s = State();
    for (int tick = 0; tick < 5; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        const Frame& f = frames[tick];
        const size_t from = watch.tones.size();
        const std::int64_t start = watch.NowUs();
        FigureStep(static_cast<std::uint16_t>(tick));
        EXPECT_EQ(s.sector.figState, tick + 1);
        EXPECT_EQ(s.sector.figRow, 6) << "it does not move while it appears";
        EXPECT_EQ(s.sector.figCol, 6);
        EXPECT_TRUE(CellIs(6, 6, Figure));
        EXPECT_TRUE(CellIs(5, 5, Floor));
        EXPECT_EQ(s.sector.occupancy[6][6], 1);
        EXPECT_EQ(s.sector.occupancy[5][5], 0);
        EXPECT_EQ(s.labyrinth.figLastSecond, tick) << "appearing counts as stepping";
        EXPECT_EQ(SpriteAtCell(6, 6), f.image);
        EXPECT_EQ(watch.NowUs() - start, f.ms * 1000);
        const auto tones = Tones(watch.tones, from);
        if (f.lowHz == 0) {
            EXPECT_TRUE(tones.empty());
            continue;
        }
        ASSERT_EQ(tones.size(), 11u);
        for (int i = 0; i < 10; ++i) {
            EXPECT_GE(tones[i].first, f.lowHz);
            EXPECT_LE(tones[i].first, f.highHz);
            EXPECT_EQ(tones[i].second, 10) << "every tone 10 ms, on any machine";
        }
        EXPECT_EQ(tones[10].first, 0);
    }
    // Materialised, it walks.
    FigureStep(5);
    EXPECT_EQ(s.sector.figRow, 5);
    EXPECT_EQ(s.sector.figCol, 5);
    EXPECT_EQ(SpriteAtCell(5, 5), 37);
}

TEST_F(FigureTest, TheFigureTriesAStepEveryTwentyHundredthsOfTheClock) {
    // A long way for the figure: from the top left corner to the player at the bottom right.
    Room(12, 30);
    PutFigure(1, 1, 0);
    SetTime(0, 0, 0, 0);
    std::vector<std::int64_t> moves;
    int lastRow = 1, lastCol = 1, lastState = 0;
    const std::int64_t start = watch.NowUs();
    Passes(4010, [&] {
        const GameState& s = State();
        if (s.sector.figRow != lastRow || s.sector.figCol != lastCol || s.sector.figState != lastState)
            moves.push_back((watch.NowUs() - start) / 1000);
        lastRow = s.sector.figRow, lastCol = s.sector.figCol, lastState = s.sector.figState;
    });
    // A tick every 200 ms from the first 20 hundredths on: five materialising ticks of 130 ms of
    // work (30 ms for the last), then steps of 60 ms. 4 s hold 20 ticks.
    ASSERT_EQ(moves.size(), 20u);
    for (size_t i = 0; i < moves.size(); ++i) {
        const int work = i < 4 ? 130 : i == 4 ? 30 : 60;
        EXPECT_EQ(moves[i], static_cast<std::int64_t>(200 * (i + 1) + work)) << "tick " << i;
    }
    EXPECT_EQ(State().sector.figState, 5);
    // Eleven diagonal steps to row 12, then four along it.
    EXPECT_EQ(State().sector.figRow, 12);
    EXPECT_EQ(State().sector.figCol, 16);
}


TEST_F(FigureTest, ThreeSecondsWithoutAStepTakeTheFigureAwayWithAToneAndAFlash) {
    // The figure boxed in by walls at (6, 6), the player far off; its last step at figLastSecond.
    struct Case {
        const char* what;
        int lastSecond;
        int second, hundredths;
        bool vanishes, loud;
    } cases[] = {
        {"two seconds and a half: it stays", 10, 12, 50, false, false},
        {"three seconds: tone and flash", 10, 13, 0, true, true},
        {"the same second: it stays", 30, 30, 90, false, false},
        {"across the minute, two seconds: it stays", 58, 0, 70, false, false},
        {"across the minute, three seconds: silently", 58, 1, 0, true, false},
        {"placed by a sector drawn long after the last step: at the next tick", 0, 45, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State().labyrinth.grid.fill(Floor);
        Room(12, 30);
        for (int r = 5; r <= 7; ++r)
            for (int col = 5; col <= 7; ++col)
                if (r != 6 || col != 6) Block(r, col);
        PutFigure(6, 6, 0);  // still unseen
        GameState& s = State();
        s.labyrinth.figLastSecond = static_cast<std::uint16_t>(c.lastSecond);
        s.labyrinth.figLastHundredths = static_cast<std::uint16_t>(c.hundredths);  // no step is due
        std::vector<int> flashes;
        watch.onDelay = [&] { flashes.push_back(SpriteAtCell(6, 6)); };
        const std::int64_t start = watch.NowUs();

        FigureTimers(static_cast<std::uint16_t>(c.second), static_cast<std::uint16_t>(c.hundredths));
        watch.onDelay = nullptr;

        EXPECT_EQ(FiguresInGrid(), 1);
        EXPECT_TRUE(FigureInSector());
        if (!c.vanishes) {
            EXPECT_EQ(s.sector.figRow, 6);
            EXPECT_EQ(s.sector.figCol, 6);
            EXPECT_EQ(s.labyrinth.figLastSecond, c.lastSecond);
            EXPECT_TRUE(watch.tones.empty());
            EXPECT_EQ(watch.NowUs(), start);
            continue;
        }
        EXPECT_EQ(s.labyrinth.figLastSecond, c.second);
        EXPECT_EQ(s.sector.figState, 0) << "placed anew, it materialises again";
        EXPECT_TRUE(CellIs(s.sector.figRow, s.sector.figCol, Figure));
        if (s.sector.figRow != 6 || s.sector.figCol != 6) {
            EXPECT_TRUE(CellIs(6, 6, Floor));
        }
        EXPECT_EQ(SpriteAtCell(6, 6), kBlankCell);
        if (c.loud) {
            EXPECT_EQ(Tones(watch.tones), (std::vector<std::pair<int, int>>{{150, 100}, {0, -1}}));
            EXPECT_EQ(flashes, (std::vector<int>{kBlankCell, 36})) << "the flash after the tone, for 50 ms";
            EXPECT_EQ(watch.NowUs() - start, 150000);
        } else {
            EXPECT_TRUE(watch.tones.empty());
            EXPECT_TRUE(flashes.empty());
            EXPECT_EQ(watch.NowUs(), start);
        }
    }
}

TEST_F(FigureTest, ABoxedInFigureIsPlacedAgainEveryThreeSecondsAndASectorWithoutRoomHasNone) {
    // Walls everywhere but the player's cell and, in the first case, one cell for the figure
    // whose every neighbour is wall: it can never step and never appears.
    for (bool room : {true, false}) {
        SCOPED_TRACE(room ? "one boxed-in cell" : "no cell for a figure");
        State().labyrinth.grid.fill(Wall);
        if (room) GridCell(State().labyrinth.grid, SectorTable[kSector].rowOrigin + 6, SectorTable[kSector].colOrigin + 6) = Floor;
        GameState& s = State();
        s.labyrinth.sector = kSector;
        SetCell(12, 30, PlayerCell);
        ClearViewPort();
        DrawSector();
        ASSERT_EQ(FigureInSector(), room);
        const Grid grid = s.labyrinth.grid;
        const Screen screen = Framebuffer();
        watch.tones.clear();
        SetTime(0, 0, 0, 0);
        s.labyrinth.figLastSecond = 0;
        s.labyrinth.figLastHundredths = 0;
        int placings = 0;
        std::uint16_t lastSecond = 0;
        // A minute and two seconds of play, so that the minute turns over once.
        Passes(62010, [&] {
            if (s.labyrinth.figLastSecond != lastSecond) ++placings;
            lastSecond = s.labyrinth.figLastSecond;
        });
        if (!room) {
            EXPECT_EQ(s.labyrinth.grid, grid);
            EXPECT_EQ(Framebuffer(), screen);
            EXPECT_TRUE(watch.tones.empty());
            EXPECT_FALSE(FigureInSector());
            continue;
        }
        // At seconds 3, 6, ... 57 with the tone, at 1:00 silently across the minute, at 1:03 not
        // yet (62 s), each time back on its one cell.
        EXPECT_EQ(placings, 20);
        int vanishTones = 0;
        for (const ToneEvent& t : watch.tones) vanishTones += t.hz == 150;
        EXPECT_EQ(vanishTones, 19);
        EXPECT_EQ(s.sector.figRow, 6);
        EXPECT_EQ(s.sector.figCol, 6);
        EXPECT_EQ(s.labyrinth.grid, grid);
        EXPECT_EQ(Framebuffer(), screen) << "never seen, and the flash leaves nothing behind";
    }
}


// Player and figure meet in sector 5, the player standing at (6, 10), the figure coming from
// (6, 11): either the figure steps into the player, or the player steps into a figure just
// placed there (still unseen). The labyrinth's start is in sector 1, at (3, 4).
class EncounterTest : public FigureTest {
protected:
    // Plays the meeting with `answer` as the answer key; gives whether the answer was right.
    bool Meet(bool playerWalks, KeyEvent answer, bool withBase = true) {
        ResetGameState();
        UseCodedSprites();
        ClearKeyBuffer();
        if (withBase) OneQuestionBase();
        GameState& s = State();
        s.labyrinth.grid.fill(Floor);
        s.labyrinth.startSector = 1;
        s.labyrinth.startRow = 3;
        s.labyrinth.startCol = 4;
        GridCell(s.labyrinth.grid, 3, 4) = Floor;  // the player left the start long ago
        Room(6, 10);
        s.game.score = 1000;
        s.labyrinth.keys = 2;  // no key option for the figure's question all the same
        s.game.facing = Left;
        s.labyrinth.firePending = s.labyrinth.shotInFlight = true;  // a shot on its way elsewhere
        PutFigure(6, 11, playerWalks ? 0 : 5);
        SetTime(0, 0, 10, 0);
        Answer(answer, KeyEvent{13, 0});
        encounterUs = watch.NowUs();
        firstWaitUs = -1;
        beeps.clear();
        watch.onTone = [this](int hz) {
            if (firstWaitUs < 0) beeps.push_back(hz);
        };
        auto onWait = watch.onWaitForKey;
        watch.onWaitForKey = [this, onWait] {
            if (firstWaitUs < 0) firstWaitUs = watch.NowUs();
            onWait();
        };
        const int scoreBefore = s.game.score;
        // What the step or the figure reports, answered as the in-play loop answers it.
        PlayEvent met;
        if (playerWalks) {
            RunToEnd([&] {
                met = StepPlayer(1, 0, sprite::PlayerRight, sprite::PlayerRightWalk1, sprite::PlayerRightWalk2, Right);
                zt::Answer(met);
            });
        } else {
            RunToEnd([&] {
                met = FigureStep(10);
                zt::Answer(met);
            });
        }
        EXPECT_EQ(met.kind, PlayEvent::FigureMet);
        watch.onTone = nullptr;
        watch.onWaitForKey = nullptr;
        return s.game.score > scoreBefore;
    }

    std::int64_t encounterUs = 0, firstWaitUs = -1;
    std::vector<int> beeps;
};

TEST_F(EncounterTest, ARightAnswerLeavesThePlayerWhereItStoodWithANewFigure) {
    for (bool playerWalks : {false, true}) {
        SCOPED_TRACE(playerWalks ? "the player walks into the unseen figure" : "the figure walks into the player");
        ASSERT_TRUE(Meet(playerWalks, KeyEvent{0, kAltJ}));
        const GameState& s = State();
        const int row = 6, col = playerWalks ? 11 : 10;
        EXPECT_EQ(waits, 2) << "the question, then a key after \"Correcto\"";
        // Forty beeps of 10 ms before the question, random below 900 Hz.
        EXPECT_EQ(firstWaitUs - encounterUs, (playerWalks ? 10000 : 60000) + 400000);
        for (int hz : beeps) EXPECT_LT(hz, 900);
        EXPECT_EQ(s.game.score, 1300);
        EXPECT_EQ(s.labyrinth.sector, kSector);
        EXPECT_EQ(s.sector.playerRow, row);
        EXPECT_EQ(s.sector.playerCol, col);
        EXPECT_TRUE(CellIs(row, col, PlayerCell));
        EXPECT_EQ(SpriteAtCell(row, col), FacingSprite[s.game.facing]);
        if (playerWalks) {
            EXPECT_TRUE(CellIs(6, 10, Floor));
        }
        EXPECT_EQ(FiguresInGrid(), 1);
        EXPECT_EQ(s.sector.figState, 0) << "a new figure, still to appear";
        EXPECT_TRUE(CellIs(s.sector.figRow, s.sector.figCol, Figure));
        EXPECT_TRUE(s.labyrinth.firePending && s.labyrinth.shotInFlight) << "the shot flies on";
    }
}

TEST_F(EncounterTest, AWrongAnswerSendsThePlayerBackToTheStartInItsSector) {
    for (bool playerWalks : {false, true}) {
        SCOPED_TRACE(playerWalks ? "the player walks into the unseen figure" : "the figure walks into the player");
        // The answers are shuffled from the clock, the same for the same meeting: if "1" is the
        // right one, "2" is not.
        if (Meet(playerWalks, KeyEvent{'1', 0})) {
            ASSERT_FALSE(Meet(playerWalks, KeyEvent{'2', 0}));
        }
        const GameState& s = State();
        EXPECT_EQ(waits, 2) << "the question, then Enter after \"Incorrecto\"";
        EXPECT_EQ(s.game.score, 1000);
        EXPECT_EQ(s.labyrinth.sector, 1);
        EXPECT_EQ(s.sector.playerRow, 3);
        EXPECT_EQ(s.sector.playerCol, 4);
        EXPECT_TRUE(CellIs(3, 4, PlayerCell));
        EXPECT_EQ(GridAt(kSector, 6, playerWalks ? 11 : 10), Floor) << "where they met";
        EXPECT_EQ(GridAt(kSector, 6, 10), Floor);
        EXPECT_EQ(FiguresInGrid(), 1);
        EXPECT_TRUE(CellIs(s.sector.figRow, s.sector.figCol, Figure)) << "the start sector's own figure";
        // Sector 1 drawn: all floor, so only the player shows.
        EXPECT_EQ(SpriteAtCell(3, 4), FacingSprite[s.game.facing]);
        int inked = 0;
        for (int y = 1; y <= 180; ++y)
            for (int x = 1; x <= 300; ++x) inked += Framebuffer()[y * kScreenWidth + x] != 0;
        EXPECT_EQ(inked, 150);
        EXPECT_FALSE(s.labyrinth.firePending || s.labyrinth.shotInFlight) << "a shot ends with the sector it flew in";
    }
}

TEST_F(EncounterTest, AQuestionThatCannotBeAskedLetsThePlayerStay) {
    // No base open: the old game acted on the verdict of the question before (here a wrong
    // one) and sent the player home without a question.
    Meet(false, KeyEvent{0, kAltJ}, false);
    const GameState& s = State();
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(s.game.score, 1000);
    EXPECT_EQ(s.labyrinth.sector, kSector);
    EXPECT_EQ(s.sector.playerRow, 6);
    EXPECT_EQ(s.sector.playerCol, 10);
    EXPECT_TRUE(CellIs(6, 10, PlayerCell));
    EXPECT_EQ(FiguresInGrid(), 1);
    EXPECT_EQ(s.sector.figState, 0);
}

}  // namespace
}  // namespace zt::test

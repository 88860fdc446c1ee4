// The player's cell holds the player's code whatever happens around it: the wandering figure is
// never put there, so its vanishing never wipes the player out of the grid, a figure that walks
// in afterwards still meets the player, and a shot let go again after the player walked into its
// way ends in front of the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "support/watching_host.h"
#include "world/figure.h"
#include "world/firing.h"
#include "world/movement.h"
#include "world/sectors.h"
#include "world/sprite_fixture.h"
#include "world/sprites.h"

namespace zt::test {
namespace {

constexpr int kSector = 5;

int PlayerCellsInGrid() { return static_cast<int>(std::count(State().labyrinth.grid.begin(), State().labyrinth.grid.end(), PlayerCell)); }

class PlayerCellTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        SetCurrentHost(&watch);
        OpenPlayField();
    }

    // Sector 5 all wall but the player's cell at (row, col) and the floor cells given, drawn with
    // its figure.
    void Room(int row, int col, const std::vector<std::pair<int, int>>& floor) {
        GameState& s = State();
        s.labyrinth.grid.fill(Wall);
        s.labyrinth.sector = kSector;
        s.game.facing = Right;
        SetCell(row, col, PlayerCell);
        for (auto [r, c] : floor) SetCell(r, c, Floor);
        ClearViewPort();
        DrawSector();
        playerRow = row;
        playerCol = col;
    }

    // The player's cell still holds the player's code and shows one of the player's standing
    // images; no other cell holds the code.
    void ExpectPlayerKept(const std::string& when) const {
        EXPECT_TRUE(CellIs(playerRow, playerCol, PlayerCell)) << when;
        EXPECT_EQ(PlayerCellsInGrid(), 1) << when;
        const int shown = SpriteAtCell(playerRow, playerCol);
        EXPECT_NE(std::find(FacingSprite.begin(), FacingSprite.end(), shown), FacingSprite.end())
            << when << ": the player's cell shows " << shown;
    }
    // The figure taken off its cell, as a change of sector or its vanishing does.
    static void TakeFigureAway() {
        const GameState& s = State();
        ClearCell(s.sector.figRow, s.sector.figCol);
        SetCell(s.sector.figRow, s.sector.figCol, Floor);
    }

    WatchingHost watch;
    int playerRow = 0, playerCol = 0;
};

TEST_F(PlayerCellTest, NoPlacingOrVanishingOfTheFigureTakesThePlayersCell) {
    // Two free cells in the sector, the player's and one walled-in floor cell; neither the
    // figure nor the player can step. Each way of placing the figure again, at many readings of
    // the clock (which seeds the draw), puts it on the floor cell; each vanishing leaves the
    // player as it was.
    struct Event {
        const char* what;
        std::function<void()> run;
    } events[] = {
        {"the sector drawn", [] { TakeFigureAway(); ClearViewPort(); DrawSector(); }},
        {"placed again", [] { TakeFigureAway(); PlaceFigure(); }},
        {"vanishing with the tone", [] { State().labyrinth.figLastSecond = 10; FigureTimers(13, 0); }},
        {"vanishing silently across the minute", [] { State().labyrinth.figLastSecond = 58; FigureTimers(1, 0); }},
    };
    for (const Event& e : events) {
        SCOPED_TRACE(e.what);
        Room(6, 10, {{2, 20}});
        for (int i = 0; i < 60; ++i) {
            SetTime(0, 1, i, (i * 37) % 100);
            State().labyrinth.figLastHundredths = 0;
            e.run();
            const std::string when = "at reading " + std::to_string(i);
            ASSERT_TRUE(FigureInSector()) << when;
            EXPECT_EQ(State().sector.figRow, 2) << when;
            EXPECT_EQ(State().sector.figCol, 20) << when;
            EXPECT_TRUE(CellIs(2, 20, Figure)) << when;
            EXPECT_EQ(State().sector.occupancy[6][10], 0) << "the figure may still walk into the player";
            ExpectPlayerKept(when);
        }
    }
}

TEST_F(PlayerCellTest, AFigureThatVanishedStillMeetsThePlayerWhenItWalksIn) {
    // A corridor of four cells with the player at its left end. The figure's last step lies long
    // back, so the first tick takes it away with the tone; each figure placed after that walks
    // to the player and meets it. No question base is open, so each meeting passes without a
    // question and the player stays.
    Room(6, 10, {{6, 11}, {6, 12}, {6, 13}});
    GameState& s = State();
    SetTime(0, 0, 20, 0);
    s.labyrinth.figLastSecond = 2;
    s.labyrinth.figLastHundredths = 0;
    watch.tones.clear();
    FigureTimers(20, 0);
    ASSERT_FALSE(watch.tones.empty());
    EXPECT_EQ(watch.tones.front().hz, 150) << "the first tick takes the figure away with its tone";
    EXPECT_EQ(s.sector.figState, 0);
    int meetings = 0;
    const std::int64_t start = watch.NowUs();
    while (watch.NowUs() < start + 30'000'000) {
        const ClockReading now = GetTime();
        const PlayEvent e =
            FigureTimers(static_cast<std::uint16_t>(now.second), static_cast<std::uint16_t>(now.hundredths));
        if (e.kind == PlayEvent::FigureMet) {
            ++meetings;
            FigureAnswered(Verdict::NotAsked);
        }
        const std::string when = "after " + std::to_string((watch.NowUs() - start) / 1000) + " ms";
        ASSERT_TRUE(CellIs(6, 10, PlayerCell)) << when;
        ASSERT_FALSE(s.sector.figRow == 6 && s.sector.figCol == 10) << when;
        Idle(10);
    }
    EXPECT_GE(meetings, 5) << "the figures kept walking into the player";
    EXPECT_EQ(s.sector.playerRow, 6);
    EXPECT_EQ(s.sector.playerCol, 10);
    EXPECT_EQ(PlayerCellsInGrid(), 1);
}

// One key of a pass of the in-play loop: the step it asks for.
struct StepKey {
    int dx, dy;
    std::uint8_t facing;
};
constexpr StepKey kRightKey{1, 0, Right}, kUpKey{0, -1, Up}, kDownKey{0, 1, Down};
constexpr StepKey kPgUpKey{1, -1, UpRight}, kPgDnKey{1, 1, DownRight}, kHomeKey{-1, -1, UpLeft},
    kEndKey{-1, 1, DownLeft};

// A pass as the in-play loop makes it: the step, if any, then the shot's turn while the player
// faces straight.
void Pass(const std::optional<StepKey>& key) {
    GameState& s = State();
    if (key)
        StepPlayer(key->dx, key->dy, FacingSprite[key->facing], sprite::PlayerRightWalk1, sprite::PlayerRightWalk2,
                   key->facing);
    if (!s.labyrinth.firePending) return;
    const int dRow = s.game.facing == Up ? -1 : s.game.facing == Down ? 1 : 0;
    const int dCol = s.game.facing == Left ? -1 : s.game.facing == Right ? 1 : 0;
    if (dRow != 0 || dCol != 0) ShotStep(s.sector.playerCol, s.sector.playerRow, dRow, dCol, FacingSprite[s.game.facing & 7]);
}

TEST_F(PlayerCellTest, AShotLetGoAgainEndsInFrontOfThePlayer) {
    // The player fires and the shot flies a cell; the player steps diagonally into its way (the
    // shot waits while the player faces a diagonal), then faces straight, and the shot goes on
    // towards the player.
    struct Case {
        const char* what;
        int row, col;  // the player's cell when firing
        std::uint8_t facing;
        std::vector<std::pair<int, int>> walls;
        std::vector<std::optional<StepKey>> passes;
        int endRow, endCol;  // the player's cell at the end
    } cases[] = {
        {"to the right, facing straight against a wall", 6, 10, Right, {{6, 13}},
         {std::nullopt, kPgDnKey, kPgUpKey, kRightKey}, 6, 12},
        {"to the right, walking on and standing", 6, 10, Right, {},
         {std::nullopt, kPgDnKey, kPgUpKey, kRightKey, std::nullopt, std::nullopt, std::nullopt}, 6, 13},
        {"upwards, facing straight against a wall", 8, 10, Up, {{5, 10}},
         {std::nullopt, kPgUpKey, kHomeKey, kUpKey}, 6, 10},
        {"downwards, walking on and standing", 2, 10, Down, {},
         {std::nullopt, kPgDnKey, kEndKey, kDownKey, std::nullopt, std::nullopt}, 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState& s = State();
        s.labyrinth.grid.fill(Floor);
        s.labyrinth.sector = kSector;
        s.game.facing = c.facing;
        SetCell(c.row, c.col, PlayerCell);
        for (auto [r, col] : c.walls) SetCell(r, col, Wall);
        ClearViewPort();
        DrawSector();
        // No figure: it would only get in the shot's way.
        TakeFigureAway();
        s.sector.figRow = kNoFigureRow;
        s.sector.figCol = 0;
        s.sector.figState = kNoFigureState;
        s.game.score = 1000;
        s.labyrinth.firePending = true;  // paid for
        s.labyrinth.shotInFlight = false;
        for (const auto& key : c.passes) Pass(key);
        EXPECT_FALSE(s.labyrinth.firePending || s.labyrinth.shotInFlight) << "the shot ended";
        EXPECT_EQ(s.sector.playerRow, c.endRow);
        EXPECT_EQ(s.sector.playerCol, c.endCol);
        playerRow = c.endRow;
        playerCol = c.endCol;
        ExpectPlayerKept("after the shot");
        EXPECT_EQ(s.game.score, 1000) << "nothing was struck";
        for (auto [r, col] : c.walls) EXPECT_TRUE(CellIs(r, col, Wall));
    }
}

}  // namespace
}  // namespace zt::test

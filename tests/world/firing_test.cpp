// A shot's flight on the headless host, one ShotStep per pass as the in-play loop calls it: what
// it wipes out, what stops it, what it blows up and at what cost, the figure struck with what
// stands behind it, the sector's edges, and the images and sounds on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/grid_at.h"
#include "support/test_support.h"
#include "support/watching_host.h"
#include "world/figure.h"
#include "world/firing.h"
#include "world/sectors.h"
#include "world/sprite_fixture.h"
#include "world/sprites.h"

namespace zt::test {
namespace {

constexpr int kSector = 5;

struct Aim {
    int dRow, dCol, image;  // as the in-play loop passes them for a straight facing
};
constexpr Aim kUp{-1, 0, sprite::PlayerUp};
constexpr Aim kRight{0, 1, sprite::PlayerRight};
constexpr Aim kDown{1, 0, sprite::PlayerDown};
constexpr Aim kLeft{0, -1, sprite::PlayerLeft};

struct Placed {
    int sector, row, col;
    CellCode code;
};


class FiringTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        SetCurrentHost(&watch);
        OpenPlayField();
    }

    // Sector 5 of floor with the player at (row, col) and the cells given, drawn; a figure only
    // where one is placed.
    void Room(int row, int col, const std::vector<Placed>& cells) {
        GameState& s = State();
        s.labyrinth.grid.fill(Floor);
        ResetFigure();
        s.labyrinth.sector = kSector;
        SetCell(row, col, PlayerCell);
        for (const Placed& p : cells) SetGridAt(p.sector, p.row, p.col, p.code);
        ClearViewPort();
        DrawSector();
        // DrawSector's own figure goes; a figure of the room takes its place.
        SetCell(s.sector.figRow, s.sector.figCol, Floor);
        ResetFigure();
        for (int r = 1; r <= kSectorRows; ++r)
            for (int c = 1; c <= kSectorCols; ++c) {
                if (CellIs(r, c, Figure)) {
                    s.sector.figRow = static_cast<std::int16_t>(r);
                    s.sector.figCol = static_cast<std::int16_t>(c);
                    s.sector.figState = 5;
                    s.sector.occupancy[r][c] = 1;
                    PutSprite(r, c, sprite::FigureDown);
                } else {
                    s.sector.occupancy[r][c] = CellIs(r, c, Floor) || CellIs(r, c, PlayerCell) ? 0 : 2;
                }
            }
        s.game.score = 1000;
        s.labyrinth.firePending = true;  // paid for
        s.labyrinth.shotInFlight = false;
        watch.tones.clear();
    }
    static void ResetFigure() {
        GameState& s = State();
        s.sector.figRow = kNoFigureRow;
        s.sector.figCol = 0;
        s.sector.figState = kNoFigureState;
    }

    // The passes of the flight until it is over; gives how many it took (0: it never ended).
    int Fly(const Aim& aim) {
        const GameState& s = State();
        for (int pass = 1; pass <= 40; ++pass) {
            ShotStep(s.sector.playerCol, s.sector.playerRow, aim.dRow, aim.dCol, aim.image);
            if (!s.labyrinth.firePending) return pass;
        }
        return 0;
    }

    WatchingHost watch;
};

TEST_F(FiringTest, AShotWipesOutTheFloorStopsAtTheExitAndQuietWallAndBlowsUpTheRest) {
    struct Case {
        const char* what;
        int row, col;
        Aim aim;
        std::vector<Placed> cells;
        int passes;
        int score;                 // from 1000
        std::vector<Placed> after;
    } cases[] = {
        {"a wall right in front explodes at once", 6, 10, kRight, {{5, 6, 11, Wall}}, 1, 950, {{5, 6, 11, Floor}}},
        {"a prisoner three cells away: one floor cell a pass, struck from the cell next to it", 6, 10, kRight,
         {{5, 6, 13, Prisoner}}, 2, 500, {{5, 6, 13, Floor}}},
        {"a one-try door above", 6, 10, kUp, {{5, 3, 10, OneTryDoor}}, 2, 950, {{5, 3, 10, Floor}}},
        {"a retry door to the left", 6, 10, kLeft, {{5, 6, 7, RetryDoor}}, 2, 950, {{5, 6, 7, Floor}}},
        {"a key supply in the way is gone; the shot ends past column 30", 6, 10, kRight,
         {{5, 6, 12, KeyItem}, {5, 6, 30, TimeItem}}, 21, 1000, {{5, 6, 12, Floor}, {5, 6, 30, Floor}, {6, 6, 1, Floor}}},
        {"down past row 12 into floor: the shot just ends", 6, 10, kDown, {}, 7, 1000, {{8, 1, 10, Floor}}},
        {"the exit stops it and stays", 6, 10, kRight, {{5, 6, 14, Exit}}, 3, 1000, {{5, 6, 14, Exit}}},
        {"a quiet wall right in front stops it and stays", 6, 10, kRight, {{5, 6, 11, QuietWall}}, 1, 1000,
         {{5, 6, 11, QuietWall}}},
        {"a wall just beyond the sector's right edge is blown up out of sight", 6, 28, kRight, {{6, 6, 1, Wall}}, 2,
         950, {{6, 6, 1, Floor}}},
        {"a prisoner just below the sector's last row is blown up out of sight", 10, 5, kDown, {{8, 1, 5, Prisoner}}, 2,
         500, {{8, 1, 5, Floor}}},
        {"the figure two cells away, floor behind: struck, and placed again", 6, 10, kRight, {{5, 6, 12, Figure}}, 1,
         1150, {{5, 6, 12, Floor}}},
        {"the figure two cells away, a wall right behind: both struck in one pass", 6, 10, kRight,
         {{5, 6, 12, Figure}, {5, 6, 13, Wall}}, 1, 1100, {{5, 6, 12, Floor}, {5, 6, 13, Floor}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Room(c.row, c.col, c.cells);
        const bool figure = FigureInSector();
        const Screen before = Framebuffer();

        EXPECT_EQ(Fly(c.aim), c.passes);

        const GameState& s = State();
        EXPECT_FALSE(s.labyrinth.shotInFlight);
        EXPECT_EQ(s.game.score, c.score);
        for (const Placed& p : c.after) {
            EXPECT_EQ(GridAt(p.sector, p.row, p.col), p.code) << "sector " << p.sector << " (" << p.row << ", " << p.col << ")";
            if (p.sector != kSector || p.code != Floor) continue;
            EXPECT_EQ(SpriteAtCell(p.row, p.col), kBlankCell);
            // A cell blown up or the figure's is free for the figure now; an item wiped out
            // keeps its place in the figure's map, as walking onto it does.
            const bool item = std::any_of(c.cells.begin(), c.cells.end(), [&](const Placed& q) {
                return q.row == p.row && q.col == p.col && (q.code == KeyItem || q.code == TimeItem);
            });
            if (!(s.sector.figRow == p.row && s.sector.figCol == p.col)) {
                EXPECT_EQ(s.sector.occupancy[p.row][p.col], item ? 2 : 0);
            }
        }
        EXPECT_EQ(GridAt(kSector, c.row, c.col), PlayerCell);
        EXPECT_EQ(SpriteAtCell(c.row, c.col), c.aim.image);
        if (figure) {
            EXPECT_TRUE(FigureInSector());
            EXPECT_TRUE(CellIs(s.sector.figRow, s.sector.figCol, Figure)) << "placed again at once";
            EXPECT_EQ(s.sector.figState, 0);
        }
        // Outside the play field nothing was drawn: a cell struck beyond the edge is not seen.
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 301; x < kScreenWidth; ++x)
                ASSERT_EQ(Framebuffer()[y * kScreenWidth + x], before[y * kScreenWidth + x]) << x << "," << y;
    }
}


TEST_F(FiringTest, TheFlightTheHitAndTheExplosionShowTheirImagesAndSoundsForTheirTimes) {
    // The figure two cells right of the player, a wall right behind it.
    Room(6, 10, {{5, 6, 12, Figure}, {5, 6, 13, Wall}});
    // Before each wait: what the three cells show.
    struct Look {
        int flight, figure, wall;
        bool operator==(const Look&) const = default;
    };
    std::vector<Look> looks;
    watch.onDelay = [&] { looks.push_back({SpriteAtCell(6, 11), SpriteAtCell(6, 12), SpriteAtCell(6, 13)}); };
    const std::int64_t start = watch.NowUs();

    ASSERT_EQ(Fly(kRight), 1);
    watch.onDelay = nullptr;

    const int shot = sprite::ShotInFlight, figure = sprite::FigureDown, hit = sprite::FigureVanishing;
    const int wall = sprite::Wall, flash = sprite::ShotFlash, burst = sprite::ShotBurst;
    std::vector<Look> expected = {
        {shot, figure, wall},       // 40 ms in flight
        {kBlankCell, hit, wall},    // the figure struck, with its 100 ms tone
    };
    for (int i = 0; i < 40; ++i) expected.push_back({kBlankCell, kBlankCell, flash});  // the rumble
    expected.push_back({kBlankCell, kBlankCell, flash});  // 50 ms
    expected.push_back({kBlankCell, kBlankCell, burst});  // 50 ms
    EXPECT_EQ(looks, expected);
    EXPECT_EQ(SpriteAtCell(6, 13), kBlankCell);
    EXPECT_EQ(SpriteAtCell(6, 10), sprite::PlayerRight);
    EXPECT_EQ(watch.NowUs() - start, (40 + 100 + 40 * 10 + 50 + 50) * 1000);
    // The figure's tone, then a low rumble of 10 ms tones below 100 Hz (silence for 18 Hz or less).
    ASSERT_GE(watch.tones.size(), 3u);
    EXPECT_EQ(watch.tones[0].hz, 150);
    EXPECT_EQ(watch.tones[1].hz, 0);
    EXPECT_EQ(watch.tones[1].timeUs - watch.tones[0].timeUs, 100000);
    for (size_t i = 2; i < watch.tones.size(); ++i) {
        EXPECT_LT(watch.tones[i].hz, 100);
        if (watch.tones[i].hz != 0 && i + 1 < watch.tones.size()) {
            EXPECT_EQ((watch.tones[i + 1].timeUs - watch.tones[i].timeUs) % 10000, 0);
        }
    }
    EXPECT_EQ(watch.tones.back().hz, 0);
}

}  // namespace
}  // namespace zt::test

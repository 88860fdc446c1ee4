// Sector-relative cell access and the sector tables.
#include <gtest/gtest.h>

#include "game_state.h"
#include "world/sectors.h"

namespace zt {
namespace {

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        State().labyrinth.grid.fill(Floor);
    }
};

TEST_F(GridTest, CellIsReachesOneSectorBeyondTheRightAndBottomEdges) {
    Grid& g = State().labyrinth.grid;
    GridCell(g, 1, 31) = Wall;
    GridCell(g, 13, 1) = Exit;
    struct Case {
        int sector, row, col;
        CellCode code;
        bool expected;
    } cases[] = {
        {1, 1, 31, Wall, true},    // first cell of sector 2
        {3, 1, 31, Floor, false},  // Grid column 91 does not exist
        {1, 13, 1, Exit, true},    // first cell of sector 4
        {7, 13, 1, Floor, false},  // Grid row 37 does not exist
        {5, 0, 5, Floor, false},  {5, 5, 0, Floor, false},
        {5, 18, 5, Floor, false}, {5, 5, 45, Floor, false},
        {5, 17, 44, Floor, true}, {1, 12, 30, Floor, true},
    };
    for (const auto& c : cases) {
        State().labyrinth.sector = static_cast<std::uint8_t>(c.sector);
        EXPECT_EQ(CellIs(c.row, c.col, c.code), c.expected) << c.sector << ": " << c.row << "," << c.col;
    }
}

TEST_F(GridTest, SetCellWritesThroughTheSectorOriginAndIgnoresOutsidePositions) {
    State().labyrinth.sector = 5;
    SetCell(1, 1, Wall);
    EXPECT_EQ(GridCell(State().labyrinth.grid, 13, 31), Wall);
    Grid before = State().labyrinth.grid;
    SetCell(0, 1, Wall);
    SetCell(18, 1, Wall);
    State().labyrinth.sector = 9;
    SetCell(1, 31, Wall);  // Grid column 91
    EXPECT_EQ(State().labyrinth.grid, before);
}

TEST_F(GridTest, NeighboursAreSymmetricAndSectorsTileTheGrid) {
    for (int s = 1; s <= 9; ++s)
        for (int d = 0; d < 8; ++d) {
            int n = SectorNeighbours[s][d];
            if (n != 0) {
                EXPECT_EQ(SectorNeighbours[n][(d + 4) % 8], s) << s << " dir " << d;
            }
        }
    EXPECT_EQ(SectorOf(14, 45), 5);
    EXPECT_EQ(SectorOf(36, 90), 9);
    EXPECT_EQ(SectorOf(1, 1), 1);
    for (int s = 1; s <= 9; ++s) {
        const auto& r = SectorTable[s];
        EXPECT_EQ(r.rowMax - r.rowMin + 1, kSectorRows);
        EXPECT_EQ(r.colMax - r.colMin + 1, kSectorCols);
        EXPECT_EQ(r.rowOrigin, r.rowMin - 1);
        EXPECT_EQ(r.colOrigin, r.colMin - 1);
    }
}

}  // namespace
}  // namespace zt

// The player's steps: crossing sectors, blocked steps, items, the events of the target cell, the
// keyboard while stepping, and the walking animation with its timing and click.
#include <array>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "support/grid_at.h"
#include "support/test_support.h"
#include "ui/keys.h"
#include "world/movement.h"
#include "world/sectors.h"
#include "world/sprite_fixture.h"
#include "world/sprites.h"

namespace zt::test {
namespace {

// The in-play loop's movement keys and the arguments it gives StepPlayer for each.
struct MoveKey {
    const char* name;
    std::uint8_t scan;
    int dx, dy, stand, walk1, walk2;
    std::uint8_t facing;
};
//                           key         scan  dx  dy stand w1  w2 facing
constexpr MoveKey kUp        {"Up",       0x48,  0, -1,  0,  1,  2, 0};
constexpr MoveKey kPgUp      {"PgUp",     0x49,  1, -1,  0,  1,  2, 1};
constexpr MoveKey kRight     {"Right",    0x4D,  1,  0, 14, 11, 12, 2};
constexpr MoveKey kPgDn      {"PgDn",     0x51,  1,  1,  4,  5,  6, 3};
constexpr MoveKey kDown      {"Down",     0x50,  0,  1,  4,  5,  6, 4};
constexpr MoveKey kEnd       {"End",      0x4F, -1,  1,  4,  5,  6, 5};
constexpr MoveKey kLeft      {"Left",     0x4B, -1,  0,  8,  9, 10, 6};
constexpr MoveKey kHome      {"Home",     0x47, -1, -1,  0,  1,  2, 7};

PlayEvent Step(const MoveKey& k) { return StepPlayer(k.dx, k.dy, k.stand, k.walk1, k.walk2, k.facing); }


int InkedPixels() {
    int n = 0;
    for (int y = 1; y <= 180; ++y)
        for (int x = 1; x <= 300; ++x) n += Framebuffer()[y * kScreenWidth + x] != 0;
    return n;
}

class MovementTest : public PlayFieldTest {
protected:
    // The player at (row, col) of `sector`, the sector drawn, and its figure taken out of the way.
    void Start(int sector, int row, int col) {
        GameState& s = State();
        s.labyrinth.sector = static_cast<std::uint8_t>(sector);
        SetCell(row, col, PlayerCell);
        ClearViewPort();
        DrawSector();
        SetCell(s.sector.figRow, s.sector.figCol, Floor);
        s.sector.figRow = s.sector.figCol = 0;
        host.tones.clear();
    }
};

TEST_F(MovementTest, StepsOverTheSectorEdgeEnterTheNeighbourInEveryDirection) {
    struct Case {
        MoveKey key;
        int sector, row, col;
        int toSector, toRow, toCol;
    } cases[] = {
        {kRight, 1, 7, 30, 2, 7, 1},
        {kHome, 5, 1, 1, 1, 12, 30},   // through the corner
        {kUp, 5, 1, 5, 2, 12, 5},
        {kPgUp, 5, 1, 30, 3, 12, 1},   // through the corner
        {kPgUp, 5, 5, 30, 6, 4, 1},    // through the side: the row step still applies
        {kPgDn, 5, 12, 30, 9, 1, 1},
        {kDown, 5, 12, 7, 8, 1, 7},
        {kEnd, 5, 12, 1, 7, 1, 30},
        {kEnd, 5, 12, 5, 8, 1, 4},     // through the bottom side
        {kLeft, 5, 6, 1, 4, 6, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key.name) + " from sector " + std::to_string(c.sector));
        State().labyrinth.grid.fill(Floor);
        Start(c.sector, c.row, c.col);
        GameState& s = State();
        s.sector.figRow = 6;  // the old sector's figure
        s.sector.figCol = 15;
        SetCell(6, 15, Figure);
        s.labyrinth.firePending = s.labyrinth.shotInFlight = true;
        s.labyrinth.backgroundColour = 3;
        const std::int64_t start = host.NowUs();

        Step(c.key);

        EXPECT_EQ(s.labyrinth.sector, c.toSector);
        EXPECT_EQ(s.sector.playerRow, c.toRow);
        EXPECT_EQ(s.sector.playerCol, c.toCol);
        EXPECT_EQ(s.game.facing, c.key.facing);
        EXPECT_EQ(GridAt(c.sector, c.row, c.col), Floor) << "the cell left behind";
        EXPECT_EQ(GridAt(c.sector, 6, 15), Floor) << "the old sector's figure";
        EXPECT_EQ(GridAt(c.toSector, c.toRow, c.toCol), PlayerCell);
        EXPECT_TRUE(CellIs(s.sector.figRow, s.sector.figCol, Figure)) << "a new figure in the new sector";
        EXPECT_FALSE(s.labyrinth.firePending);
        EXPECT_FALSE(s.labyrinth.shotInFlight);
        EXPECT_EQ(GetBkColor(), 3);
        EXPECT_EQ(SpriteAtCell(c.toRow, c.toCol), FacingSprite[c.key.facing]);
        EXPECT_EQ(InkedPixels(), 150) << "the new sector, all floor, shows only the player";
        EXPECT_EQ(host.NowUs() - start, 10000) << "the click, and no walking animation";
    }
}

TEST_F(MovementTest, StepsOutOfTheLabyrinthOrIntoAWalledEntryAreRefused) {
    struct Case {
        const char* what;
        MoveKey key;
        int sector, row, col;
        CellCode entryCode;  // stored at the entry cell of the neighbour
        int entrySector, entryRow, entryCol;
    } cases[] = {
        {"no sector above", kUp, 2, 1, 5, Floor, 0, 0, 0},
        {"no sector to the left", kLeft, 1, 6, 1, Floor, 0, 0, 0},
        {"no sector to the right", kRight, 3, 6, 30, Floor, 0, 0, 0},
        {"no sector below", kDown, 8, 12, 9, Floor, 0, 0, 0},
        {"no sector up-right", kPgUp, 3, 1, 30, Floor, 0, 0, 0},
        {"no sector down-left", kEnd, 7, 12, 1, Floor, 0, 0, 0},
        {"wall at the entry below", kDown, 1, 12, 9, Wall, 4, 1, 9},
        {"quiet wall at the entry below", kDown, 1, 12, 9, QuietWall, 4, 1, 9},
        // Stepping left, the target column 0 matches nothing: only the entry cell's wall stops it.
        {"quiet wall at the entry to the left", kLeft, 2, 6, 1, QuietWall, 1, 6, 30},
        {"wall at the corner entry", kHome, 5, 1, 1, Wall, 1, 12, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State().labyrinth.grid.fill(Floor);
        if (c.entrySector) SetGridAt(c.entrySector, c.entryRow, c.entryCol, c.entryCode);
        Start(c.sector, c.row, c.col);
        State().game.facing = c.key.facing == Left ? Right : Left;
        const Grid grid = State().labyrinth.grid;
        const Screen screen = Framebuffer();

        Step(c.key);

        const GameState& s = State();
        EXPECT_EQ(s.labyrinth.sector, c.sector);
        EXPECT_EQ(s.sector.playerRow, c.row);
        EXPECT_EQ(s.sector.playerCol, c.col);
        EXPECT_EQ(s.game.facing, c.key.facing) << "the facing changes all the same";
        EXPECT_EQ(s.labyrinth.grid, grid);
        EXPECT_EQ(Framebuffer(), screen);
        ASSERT_EQ(host.tones.size(), 2u);
        EXPECT_EQ(host.tones[0].hz, 500);
        EXPECT_EQ(host.tones[1].hz, 0);
    }
}

TEST_F(MovementTest, WallsStopTheStepWithOnlyAClick) {
    for (CellCode wall : {Wall, QuietWall}) {
        SCOPED_TRACE(wall);
        State().labyrinth.grid.fill(Floor);
        Start(5, 6, 10);
        SetCell(7, 11, wall);
        SetCell(6, 9, wall);
        const Grid grid = State().labyrinth.grid;
        const Screen screen = Framebuffer();
        const std::int64_t start = host.NowUs();
        for (const MoveKey& key : {kPgDn, kLeft}) {
            Step(key);
            EXPECT_EQ(State().game.facing, key.facing);
        }
        EXPECT_EQ(State().sector.playerRow, 6);
        EXPECT_EQ(State().sector.playerCol, 10);
        EXPECT_EQ(State().labyrinth.grid, grid);
        EXPECT_EQ(Framebuffer(), screen) << "the standing image is not redrawn for the new facing";
        EXPECT_EQ(host.NowUs() - start, 20000);
        ASSERT_EQ(host.tones.size(), 4u);
        EXPECT_EQ(host.tones[2].timeUs - host.tones[0].timeUs, 10000);
    }
}

TEST_F(MovementTest, ItemsAreTakenAndThePlayerStandsOnTheirCell) {
    struct Case {
        CellCode item;
        int keys, shots, timeUsed, score;  // after the step, from 0 keys and shots, time 50, score 1000
    } cases[] = {
        {KeyItem, 1, 0, 50, 1100},
        {ShotItem, 0, 1, 50, 1000},
        {TimeItem, 0, 0, 30, 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        State().labyrinth.grid.fill(Floor);
        Start(5, 6, 10);
        SetCell(6, 11, c.item);
        PutSprite(6, 11, 0);
        GameState& s = State();
        s.labyrinth.keys = s.labyrinth.shots = 0;
        s.labyrinth.timeUsed = 50;
        s.game.score = 1000;
        s.game.bonusCount = 1;

        Step(kRight);

        EXPECT_EQ(s.labyrinth.keys, c.keys);
        EXPECT_EQ(s.labyrinth.shots, c.shots);
        EXPECT_EQ(s.labyrinth.timeUsed, c.timeUsed);
        EXPECT_EQ(s.game.score, c.score);
        EXPECT_EQ(s.sector.playerCol, 11);
        EXPECT_TRUE(CellIs(6, 11, PlayerCell));
        EXPECT_TRUE(CellIs(6, 10, Floor));
        EXPECT_EQ(SpriteAtCell(6, 11), 14);
        EXPECT_EQ(SpriteAtCell(6, 10), kBlankCell);
    }
}

TEST_F(MovementTest, AnItemJustBeyondTheRightEdgeIsTakenOnTheWayIntoTheNextSector) {
    SetGridAt(2, 7, 1, KeyItem);
    Start(1, 7, 30);
    Step(kRight);
    EXPECT_EQ(State().labyrinth.keys, 1);
    EXPECT_EQ(State().labyrinth.sector, 2);
    EXPECT_EQ(GridAt(2, 7, 1), PlayerCell);
}

// The step stops at the door, the prisoner or the exit and says so, with the cell; the question
// and the exit's screens are the in-play loop's to start. Nothing is drawn and nothing waits:
// the player stands where it stood, the cell is as it was, and only the click sounded.
TEST_F(MovementTest, ExitDoorsAndPrisonersAreReportedAndKeepThePlayerWhereItStood) {
    const struct {
        CellCode code;
        PlayEvent::Kind kind;
        int row, col;  // the cell reported
    } cases[] = {
        {Exit, PlayEvent::ExitReached, 0, 0},
        {OneTryDoor, PlayEvent::Door, 7, 10},
        {RetryDoor, PlayEvent::Door, 7, 10},
        {Prisoner, PlayEvent::Prisoner, 7, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        State().labyrinth.grid.fill(Floor);
        Start(5, 6, 10);
        SetCell(7, 10, c.code);
        const Screen before = Framebuffer();
        const PlayEvent e = Step(kDown);
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.row, c.row);
        EXPECT_EQ(e.col, c.col);
        EXPECT_EQ(State().sector.playerRow, 6);
        EXPECT_EQ(State().sector.playerCol, 10);
        EXPECT_TRUE(CellIs(6, 10, PlayerCell));
        EXPECT_TRUE(CellIs(7, 10, c.code));
        EXPECT_EQ(State().game.facing, Down);
        EXPECT_EQ(Framebuffer(), before);
        ASSERT_EQ(host.tones.size(), 2u) << "the click alone";
        EXPECT_EQ(host.tones[0].hz, 500);
    }
}

// What the step reports besides: nothing for a walk, a wall, an item or a sector crossed.
TEST_F(MovementTest, WalksWallsItemsAndCrossingsReportNothing) {
    const struct {
        const char* what;
        CellCode code;
        int row, col;
    } cases[] = {{"floor", Floor, 6, 10}, {"wall", Wall, 6, 10}, {"key", KeyItem, 6, 10}, {"edge", Floor, 6, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        State().labyrinth.grid.fill(Floor);
        Start(5, c.row, c.col);
        if (c.col < 30) SetCell(c.row, c.col + 1, c.code);
        EXPECT_EQ(Step(kRight).kind, PlayEvent::Nothing);
    }
}

TEST_F(MovementTest, WalkingIntoTheFigureTakesThePlayerOntoItsCell) {
    Start(5, 6, 10);
    GameState& s = State();
    s.sector.figRow = 6;
    s.sector.figCol = 11;
    SetCell(6, 11, Figure);
    s.sector.occupancy[6][11] = 1;
    // The meeting's forty beeps of 10 ms after the click, and the figure's question is due.
    const std::int64_t start = host.NowUs();
    EXPECT_EQ(Step(kRight).kind, PlayEvent::FigureMet);
    EXPECT_EQ(host.NowUs() - start, 10000 + 40 * 10000);
    EXPECT_EQ(s.labyrinth.sector, 5);
    EXPECT_EQ(s.sector.playerRow, 6);
    EXPECT_EQ(s.sector.playerCol, 11);
    EXPECT_TRUE(CellIs(6, 11, Figure)) << "the player stands on the figure's cell, shown as the figure";
    EXPECT_EQ(SpriteAtCell(6, 11), sprite::FigureDown);
    EXPECT_TRUE(CellIs(6, 10, Floor));
    EXPECT_EQ(SpriteAtCell(6, 10), kBlankCell);
}

TEST_F(MovementTest, AFigureCellLeftBehindInTheNextSectorIsCrossedOnto) {
    SetGridAt(2, 7, 1, Figure);
    Start(1, 7, 30);
    Step(kRight);
    EXPECT_EQ(State().labyrinth.sector, 2);
    EXPECT_EQ(State().sector.playerRow, 7);
    EXPECT_EQ(State().sector.playerCol, 1);
    EXPECT_EQ(GridAt(2, 7, 1), PlayerCell);
}

TEST_F(MovementTest, KeysTypedBeforeTheStepAreDiscarded) {
    Start(5, 6, 10);
    for (int i = 0; i < 5; ++i) PushKey(0, kRight.scan);
    // One pass of the in-play loop: one key event, one step.
    std::uint8_t scan = 0;
    ReadKeyEvent(scan);
    ASSERT_EQ(scan, kRight.scan);
    Step(kRight);
    EXPECT_EQ(KeysWaiting(), 0);
    EXPECT_EQ(State().sector.playerCol, 11);
}

// Keeps a copy of the screen each time the game waits on the clock.
class FrameRecorder : public HeadlessHost {
public:
    struct Frame {
        std::int64_t untilUs;
        Screen screen;
    };
    std::vector<Frame> frames;
    void WaitUntil(std::int64_t us) override {
        frames.push_back(Frame{us, Framebuffer()});
        HeadlessHost::WaitUntil(us);
    }
};

TEST_F(MovementTest, AStepClicksThenShowsTwoWalkingImagesForThirtyMillisecondsEach) {
    // A diagonal step down-right from (5, 10) to (6, 11) past two walls beside the path.
    SetGridAt(5, 5, 11, Wall);
    SetGridAt(5, 6, 10, Wall);
    Start(5, 5, 10);
    FrameRecorder recorder;
    SetCurrentHost(&recorder);
    const Screen before = Framebuffer();

    Step(kPgDn);

    ASSERT_EQ(recorder.frames.size(), 3u);
    EXPECT_EQ(recorder.frames[0].untilUs, 10000) << "the click";
    EXPECT_EQ(recorder.frames[1].untilUs, 40000);
    EXPECT_EQ(recorder.frames[2].untilUs, 70000);
    ASSERT_EQ(recorder.tones.size(), 2u);
    EXPECT_EQ(recorder.tones[0].timeUs, 0);
    EXPECT_EQ(recorder.tones[0].hz, 500);
    EXPECT_EQ(recorder.tones[1].timeUs, 10000);
    EXPECT_EQ(recorder.tones[1].hz, 0);

    EXPECT_EQ(recorder.frames[0].screen, before) << "nothing moves during the click";
    // The new cell's corner is (100, 75); the images stand a third and two thirds of the way.
    const Screen& first = recorder.frames[1].screen;
    const Screen& second = recorder.frames[2].screen;
    EXPECT_EQ(SpriteAtPixel(100 - 7, 75 - 10, first), 5);
    EXPECT_EQ(SpriteAtCell(5, 10, first), kOtherPicture) << "the old cell is cleared under the image";
    EXPECT_EQ(SpriteAtPixel(100 - 3, 75 - 5, second), 6);
    const int underFirstOnly = (1 + 65) * kScreenWidth + (1 + 93);  // covered by the first image alone
    EXPECT_NE(first[underFirstOnly], 0);
    EXPECT_EQ(second[underFirstOnly], 0) << "the first image is gone again";

    EXPECT_EQ(SpriteAtCell(6, 11), 4);
    EXPECT_EQ(SpriteAtCell(5, 10), kBlankCell);
    EXPECT_EQ(SpriteAtCell(5, 11), 23) << "walls beside the path are put back";
    EXPECT_EQ(SpriteAtCell(6, 10), 23);
    EXPECT_TRUE(CellIs(5, 10, Floor));
    EXPECT_TRUE(CellIs(6, 11, PlayerCell));
    EXPECT_EQ(State().sector.prevRow, 5);
    EXPECT_EQ(State().sector.prevCol, 10);

    // Every direction: the walking images stand a third and two thirds of the way from the old
    // cell, and the standing image ends up in the new one.
    const struct {
        MoveKey key;
        int x1, y1, x2, y2;  // offsets of the two walking images from the new cell's corner
    } steps[] = {
        {kUp, 0, 10, 0, 5},      {kPgUp, -7, 10, -3, 5},   {kRight, -7, 0, -3, 0}, {kPgDn, -7, -10, -3, -5},
        {kDown, 0, -10, 0, -5},  {kEnd, 7, -10, 3, -5},    {kLeft, 7, 0, 3, 0},    {kHome, 7, 10, 3, 5},
    };
    for (const auto& c : steps) {
        SCOPED_TRACE(c.key.name);
        State().labyrinth.grid.fill(Floor);
        Start(5, 6, 15);
        recorder.frames.clear();
        Step(c.key);
        const int row = 6 + c.key.dy, col = 15 + c.key.dx;
        const int x = 10 * col - 10, y = 15 * row - 15;
        ASSERT_EQ(recorder.frames.size(), 3u);
        EXPECT_EQ(SpriteAtPixel(x + c.x1, y + c.y1, recorder.frames[1].screen), c.key.walk1);
        EXPECT_EQ(SpriteAtPixel(x + c.x2, y + c.y2, recorder.frames[2].screen), c.key.walk2);
        EXPECT_EQ(SpriteAtCell(row, col), c.key.stand);
        EXPECT_EQ(InkedPixels(), 150) << "nothing but the standing image is left";
        EXPECT_TRUE(CellIs(row, col, PlayerCell));
        EXPECT_TRUE(CellIs(6, 15, Floor));
    }
    SetCurrentHost(&host);
}

}  // namespace
}  // namespace zt::test

// The map view: every symbol at its block, the seam lines left out and the player's cross moved
// off them, the title, Esc during the drawing, tune 3 and a key that ends it, the refusal after
// three looks, and, played through the in-play loop, the screen put back pixel for pixel and the
// clock set back so the time bar never notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ui/tune_tables.h"
#include "shell/in_play_loop.h"
#include "shell/shell_test_support.h"
#include "support/test_support.h"
#include "ui/keys.h"
#include "world/figure.h"
#include "world/labyrinth_file.h"
#include "world/map_view.h"
#include "world/sectors.h"
#include "world/status_line.h"

namespace zt::test {
namespace {

// The map's viewport starts at screen pixel (29, 5); a map block is 3 x 5 pixels.
constexpr int kMapLeft = 29, kMapTop = 5;

// A host that also lets a test act at every keyboard poll (the map polls once per cell) and at
// every speaker tone.
class MapHost : public WatchingHost {
public:
    std::function<void()> onPoll;
    std::function<void(int hz)> onTone;
    bool waitingForKey = false;  // inside a wait for a key, which paces with Idle too
    void IdleForKey(int ms) override {
        waitingForKey = true;
        WatchingHost::IdleForKey(ms);
        waitingForKey = false;
    }
    void Poll() override {
        WatchingHost::Poll();
        if (onPoll) onPoll();
    }
    void SetTone(int hz) override {
        WatchingHost::SetTone(hz);
        if (onTone) onTone(hz);
    }
};

// The 4 x 6 pixels from the top-left corner of map block (mc, mr): the block and the first column
// and row of its neighbours to the right and below, as colour digits.
std::vector<std::string> BlockArt(int mc, int mr) {
    std::vector<std::string> rows;
    for (int y = 0; y < 6; ++y) {
        std::string row;
        for (int x = 0; x < 4; ++x) {
            const int sx = kMapLeft + 3 * mc - 3 + x, sy = kMapTop + 5 * mr - 5 + y;
            row += static_cast<char>('0' + Framebuffer()[sy * kScreenWidth + sx]);
        }
        rows.push_back(row);
    }
    return rows;
}

using Art = std::vector<std::string>;
const Art kBlank = {"0000", "0000", "0000", "0000", "0000", "0000"};
const Art kCross = {"0300", "0300", "3330", "0300", "0300", "0000"};

Screen Copy() { return Framebuffer(); }

// Where the screen differs from `screen`: the bounding box of the differing pixels, or "none".
std::string Differences(const Screen& screen) {
    int x1 = kScreenWidth, y1 = kScreenHeight, x2 = -1, y2 = -1;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (screen[y * kScreenWidth + x] != Framebuffer()[y * kScreenWidth + x]) {
                x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
            }
    if (x2 < 0) return "none";
    return "(" + std::to_string(x1) + ", " + std::to_string(y1) + ")-(" + std::to_string(x2) + ", " + std::to_string(y2) + ")";
}

class MapViewTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetCurrentHost(&play);
        ResetServices();
        ResetGameState();
        InitGraph(CgaDriver, CgaMode1, "");
        GameState& s = State();
        s.labyrinth.grid.fill(Floor);
        s.labyrinth.levelText = "01";
        PutPlayer(33, 80);  // out of the way, in sector 9
    }

    // The player on the Grid cell (row, col): the cell holds PlayerCell and the sector on screen
    // is the one that holds it.
    static void PutPlayer(int row, int col) {
        GameState& s = State();
        s.labyrinth.sector = static_cast<std::uint8_t>(SectorOf(row, col));
        s.sector.playerRow = static_cast<std::int16_t>(row - SectorTable[s.labyrinth.sector].rowOrigin);
        s.sector.playerCol = static_cast<std::int16_t>(col - SectorTable[s.labyrinth.sector].colOrigin);
        GridCell(s.labyrinth.grid, row, col) = PlayerCell;
    }

    // The tones of the speaker from `from` on, without the silences between them.
    std::vector<int> TonesFrom(size_t from) const {
        std::vector<int> hz;
        for (size_t i = from; i < play.tones.size(); ++i)
            if (play.tones[i].hz != 0) hz.push_back(play.tones[i].hz);
        return hz;
    }

    static std::vector<int> Tune3Tones() {
        std::vector<int> hz;
        for (const TuneEntry& e : kTune3) {
            if (e.frequency == -1) break;
            hz.push_back(e.frequency);
            hz.push_back(kRest);  // the gap after every entry
        }
        return hz;
    }

    MapHost play;
};

TEST_F(MapViewTest, EachCellCodeShowsItsSymbolAtItsBlockAndSeamCellsShowNothing) {
    struct Case {
        CellCode code;
        int row, col;  // Grid cell
        int mc, mr;    // its map block
        Art art;
    };
    const Art wall1 = {"0000", "0110", "0110", "0110", "0110", "0000"};
    const Art door2 = {"0000", "0220", "0220", "0220", "0220", "0000"};
    const Art door3 = {"0000", "0330", "0330", "0330", "0330", "0000"};
    // clang-format off
    const std::vector<Case> cases = {
        {Wall,       2,  2,  2,  2, wall1},
        {QuietWall,  2,  5,  5,  2, wall1},
        {OneTryDoor, 2,  8,  8,  2, door2},
        {RetryDoor,  2, 11, 11,  2, door3},
        {Prisoner,   2, 14, 14,  2, {"0000", "0000", "0110", "0110", "0000", "0000"}},
        {KeyItem,    2, 17, 17,  2, {"0000", "0000", "0000", "0010", "0000", "0000"}},
        {TimeItem,   2, 20, 20,  2, {"0000", "0000", "0000", "0020", "0000", "0000"}},
        {ShotItem,   2, 23, 23,  2, {"3000", "0000", "0000", "0000", "0000", "0000"}},
        {Figure,     2, 26, 26,  2, kBlank},
        {'x',        2, 29, 29,  2, kBlank},  // a byte that is no cell code
        // past each seam the map counts one row or column less, past both two less
        {Wall,      14, 32, 31, 13, wall1},
        {Wall,      26, 62, 60, 24, wall1},
        {Wall,      36, 90, 88, 34, wall1},
        {Wall,      12, 30, 30, 12, wall1},
    };
    // clang-format on
    GameState& s = State();
    for (const Case& c : cases) GridCell(s.labyrinth.grid, c.row, c.col) = c.code;
    // Cells on the seam lines are left out of the map.
    for (int col = 1; col <= kGridCols; ++col) GridCell(s.labyrinth.grid, 13, col) = GridCell(s.labyrinth.grid, 25, col) = Wall;
    for (int row = 1; row <= kGridRows; ++row) GridCell(s.labyrinth.grid, row, 31) = GridCell(s.labyrinth.grid, row, 61) = Wall;
    const Grid grid = s.labyrinth.grid;
    PushKey(' ');  // ends the tune at once

    ShowMap();

    int symbolPixels = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::string(1, static_cast<char>(c.code)) + " at " + std::to_string(c.row) + ", " +
                     std::to_string(c.col));
        EXPECT_EQ(BlockArt(c.mc, c.mr), c.art);
        for (const std::string& row : c.art) symbolPixels += static_cast<int>(std::count_if(row.begin(), row.end(), [](char p) { return p != '0'; }));
    }
    // Nothing else inside the map's blocks but the player's cross (7 pixels): no seam cell came out.
    int lit = 0;
    for (int y = kMapTop; y < kMapTop + 34 * 5; ++y)
        for (int x = kMapLeft; x < kMapLeft + 88 * 3; ++x) lit += Framebuffer()[y * kScreenWidth + x] != 0;
    EXPECT_EQ(lit, symbolPixels + 7);
    EXPECT_EQ(s.labyrinth.grid, grid);
}

TEST_F(MapViewTest, TheExitIsAnInterleavedBarOneColumnAndRowLargerThanItsBlock) {
    GridCell(State().labyrinth.grid, 5, 5) = Exit;
    PushKey(' ');
    ShowMap();
    // The interleave pattern inks two of every four pixels of a row: 12 of the 4 x 6, in colour 2.
    int ink = 0;
    for (const std::string& row : BlockArt(5, 5))
        for (char p : row) {
            EXPECT_TRUE(p == '0' || p == '2') << row;
            ink += p == '2';
        }
    EXPECT_EQ(ink, 12);
}

TEST_F(MapViewTest, TheFrameAndTheTitleWithTheLabyrinthNumberInTwoDigits) {
    struct Case {
        const char* levelText;
        const char* title;
    };
    for (const Case& c : {Case{"07", "Mapa del Zantiro #07"}, Case{"7", "Mapa del Zantiro #07"},
                          Case{"15", "Mapa del Zantiro #15"}}) {
        SCOPED_TRACE(c.levelText);
        State().labyrinth.mapCount = 0;
        State().labyrinth.levelText = c.levelText;
        Bar(0, 0, 319, 199);  // a screen full of colour 1 that the map must clear
        PushKey(' ');
        ShowMap();
        EXPECT_TRUE(TextShown(kMapLeft + 4, kMapTop + 180, c.title, 2));
        // The frame (28, 4)-(294, 199) in colour 3, and nothing outside it.
        for (int x = 28; x <= 294; ++x) EXPECT_EQ(ScreenPixel(x, 4) * 10 + ScreenPixel(x, 199), 33) << x;
        for (int y = 4; y <= 199; ++y) EXPECT_EQ(ScreenPixel(28, y) * 10 + ScreenPixel(294, y), 33) << y;
        int outside = 0;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                if (x < 28 || x > 294 || y < 4) outside += ScreenPixel(x, y) != 0;
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(MapViewTest, APlayerOnASeamLineIsCrossedAtTheShownNeighbourInsteadOfItsSymbol) {
    struct Case {
        int row, col;  // the player's Grid cell
        int mc, mr;    // where the cross goes
    };
    for (const Case& c : {Case{13, 5, 5, 12}, Case{25, 61, 59, 23}, Case{13, 31, 30, 12}, Case{20, 61, 59, 19},
                          Case{12, 30, 30, 12}, Case{1, 1, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.row) + ", " + std::to_string(c.col));
        GameState& s = State();
        s.labyrinth.grid.fill(Floor);
        s.labyrinth.mapCount = 0;
        PutPlayer(c.row, c.col);
        // A wall on the neighbour the cross takes over, and on every cell around the player.
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int r = c.row + dr, col = c.col + dc;
                if ((dr || dc) && r >= 1 && r <= kGridRows && col >= 1 && col <= kGridCols) GridCell(s.labyrinth.grid, r, col) = Wall;
            }
        const Grid grid = s.labyrinth.grid;
        PushKey(' ');
        ShowMap();
        // The block holds the cross and nothing of the wall (the block to its right and the one
        // below may hold walls of their own, so only the 3 x 5 block is compared).
        Art block = BlockArt(c.mc, c.mr);
        block.pop_back();
        for (std::string& row : block) row.pop_back();
        EXPECT_EQ(block, (Art{"030", "030", "333", "030", "030"}));
        EXPECT_EQ(s.labyrinth.grid, grid);
        EXPECT_EQ(GridCell(s.labyrinth.grid, c.row, c.col), PlayerCell);
    }
}

TEST_F(MapViewTest, TheCrossStandsWhereThePlayerIsEvenWhenTheFigureSharesTheCell) {
    GameState& s = State();
    GridCell(s.labyrinth.grid, 33, 80) = Figure;  // as while the player steps onto the figure
    PushKey(' ');
    ShowMap();
    EXPECT_EQ(BlockArt(MapColumn(80), MapRow(33)), kCross);
}

TEST_F(MapViewTest, Tune3PlaysOnceWhileTheMapStaysAndTheClockIsSetBack) {
    SetTime(0, 1, 2, 30);
    const size_t first = play.tones.size();
    const std::int64_t start = play.NowUs();
    std::string titleDuringTune;
    play.onTone = [&](int) {
        if (titleDuringTune.empty() && TextShown(kMapLeft + 4, kMapTop + 180, "Mapa del Zantiro #01", 2))
            titleDuringTune = "shown";
    };
    ShowMap();
    EXPECT_EQ(titleDuringTune, "shown");
    EXPECT_EQ(TonesFrom(first), Tune3Tones());
    EXPECT_NEAR(static_cast<double>(play.NowUs() - start) / 1e6, 13.4, 0.05);
    const ClockReading after = GetTime();
    EXPECT_EQ(after.minute * 6000 + after.second * 100 + after.hundredths, 1 * 6000 + 2 * 100 + 30);
    EXPECT_EQ(State().labyrinth.mapCount, 1);
}

TEST_F(MapViewTest, AKeyDuringTheTuneEndsItAfterTheNoteAndIsTakenAway) {
    const size_t first = play.tones.size();
    int tones = 0;
    play.onTone = [&](int hz) {
        if (hz != 0 && ++tones == 10) PushKey('x');
    };
    ShowMap();
    EXPECT_EQ(TonesFrom(first).size(), 10u);
    EXPECT_EQ(KeysWaiting(), 0);
    EXPECT_TRUE(TextShown(kMapLeft + 4, kMapTop + 180, "Mapa del Zantiro #01", 2));  // the map stays for the caller
}

TEST_F(MapViewTest, KeysOtherThanEscDuringTheDrawingAreThrownAway) {
    int polls = 0;
    play.onPoll = [&] {
        if (++polls == 100 || polls == 2000) PushKey(polls == 100 ? 'x' : 0, polls == 100 ? 0 : ScanRight);
    };
    const size_t first = play.tones.size();
    ShowMap();
    EXPECT_EQ(TonesFrom(first), Tune3Tones());  // neither key was left to end the tune
    EXPECT_EQ(BlockArt(MapColumn(80), MapRow(33)), kCross);
}

TEST_F(MapViewTest, EscDuringTheDrawingStopsItThereWithTheClockSetBackAndNoTune) {
    GameState& s = State();
    GridCell(s.labyrinth.grid, 10, 40) = Wall;  // drawn before the Esc
    GridCell(s.labyrinth.grid, 30, 40) = Wall;  // not reached
    const Grid grid = s.labyrinth.grid;
    SetTime(0, 0, 7, 50);
    int polls = 0;
    play.onPoll = [&] {
        if (++polls == 18 * 90) PushKey(27);  // on the last cell of row 18
    };
    const size_t first = play.tones.size();
    ShowMap();
    EXPECT_EQ(BlockArt(MapColumn(40), MapRow(10))[1], "0110");
    EXPECT_EQ(BlockArt(MapColumn(40), MapRow(30)), kBlank);
    EXPECT_EQ(BlockArt(MapColumn(80), MapRow(33)), kBlank);  // the cross comes only after the drawing
    EXPECT_TRUE(TonesFrom(first).empty());
    EXPECT_EQ(s.labyrinth.mapCount, 1);
    EXPECT_EQ(s.labyrinth.grid, grid);
    const ClockReading after = GetTime();
    EXPECT_EQ(after.second * 100 + after.hundredths, 750);
    EXPECT_FALSE(MapSavedScreen().pixels.empty());  // the in-play loop puts it back
}

TEST_F(MapViewTest, AfterThreeLooksTwoBeepsAndTheMessageUntilAKeyEveryTime) {
    GameState& s = State();
    s.labyrinth.mapCount = 3;
    SetColor(1);
    for (int y = 0; y < kScreenHeight; y += 4) Line(0, y, 319, y);  // something to come back
    const Screen before = Copy();
    // The player reads each message for 30 s before pressing a key.
    std::string error;
    ASSERT_TRUE(play.script.Parse("wait 30000\nkey x\nwait 30000\nkey x\n", error)) << error;
    play.hasScript = true;
    for (int look = 4; look <= 5; ++look) {
        SCOPED_TRACE(look);
        SetTime(0, 0, 20, 0);
        const size_t first = play.tones.size();
        const std::int64_t start = play.NowUs();
        bool messageShown = false;
        play.onWaitForKey = [&] {
            messageShown = play.NowUs() - start > 29'000'000 && TextShown(35, 45, "UD. HA CONSULTADO EL MAPA LAS", 2) &&
                           TextShown(35, 55, "TRES VECES POSIBLES PARA ESTE", 2) &&
                           TextShown(35, 65, "ESTE  LABERINTO,  AHORA  ESTA", 2) &&
                           TextShown(35, 75, "        POR SU CUENTA...", 2) && ScreenPixel(20, 30) == 3 &&
                           ScreenPixel(280, 90) == 3 && ScreenPixel(22, 32) == 0;
        };
        ShowMap();
        EXPECT_TRUE(messageShown);
        ASSERT_GE(play.tones.size(), first + 4);
        EXPECT_EQ(play.tones[first].hz, 260);
        EXPECT_EQ(play.tones[first + 1].hz, 0);
        EXPECT_EQ(play.tones[first + 1].timeUs - play.tones[first].timeUs, 180'000);
        EXPECT_EQ(play.tones[first + 2].hz, 260);
        EXPECT_EQ(play.tones[first + 3].timeUs - play.tones[first + 2].timeUs, 180'000);
        EXPECT_EQ(s.labyrinth.mapCount, look);
        EXPECT_EQ(Differences(before), "none");
        EXPECT_TRUE(MapSavedScreen().pixels.empty());
        EXPECT_EQ(GetTime().second, 20);
    }
}

// The pixels of `colour` inside the map's blocks.
int MapPixelsOf(int colour) {
    int n = 0;
    for (int y = kMapTop; y < kMapTop + 34 * 5; ++y)
        for (int x = kMapLeft; x < kMapLeft + 88 * 3; ++x) n += Framebuffer()[y * kScreenWidth + x] == colour;
    return n;
}

TEST_F(MapViewTest, TheMapOfEachBuiltLabyrinthShowsItsWallsDoorsAndItemsUnderItsNumber) {
    if (!std::filesystem::exists(GameFile("ZT.LAB"))) GTEST_SKIP() << "no built ZT.LAB";
    CopyGameFile("ZT.LAB");
    GameState& s = State();
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE("labyrinth " + std::to_string(n));
        LoadLabyrinth(n, s.labyrinth.grid);
        s.labyrinth.levelText = (n < 10 ? "0" : "") + std::to_string(n);
        s.labyrinth.mapCount = 0;
        int startRow = 0, startCol = 0;
        for (int row = kGridRows; row >= 1; --row)
            for (int col = kGridCols; col >= 1; --col)
                if (GridCell(s.labyrinth.grid, row, col) == PlayerCell) startRow = row, startCol = col;
        ASSERT_GT(startRow, 0);
        PutPlayer(startRow, startCol);
        // What the blocks must hold: 8 pixels of colour 1 a wall, 1 a key; 8 of colour 3 a retry
        // door, 1 a shot supply, and the player's cross of 7 in place of whatever its block holds.
        int ones = 0, threes = 7;
        for (int row = 1; row <= kGridRows; ++row)
            for (int col = 1; col <= kGridCols; ++col) {
                if (IsSeamRow(row) || IsSeamCol(col)) continue;
                if (MapRow(row) == MapRow(startRow) && MapColumn(col) == MapColumn(startCol)) continue;
                const CellCode code = GridCell(s.labyrinth.grid, row, col);
                ones += code == Wall || code == QuietWall ? 8 : code == KeyItem ? 1 : 0;
                threes += code == RetryDoor ? 8 : code == ShotItem ? 1 : 0;
            }
        PushKey(' ');
        ShowMap();
        EXPECT_TRUE(TextShown(kMapLeft + 4, kMapTop + 180, "Mapa del Zantiro #" + s.labyrinth.levelText, 2));
        EXPECT_EQ(MapPixelsOf(1), ones);
        EXPECT_EQ(MapPixelsOf(3), threes);
        EXPECT_EQ(BlockArt(MapColumn(startCol), MapRow(startRow)).front().substr(0, 3), "030");
    }
}

// Through the in-play loop, on a drawn sector with its status line.
class MapInPlayTest : public MapViewTest {
protected:
    void SetUp() override {
        MapViewTest::SetUp();
        GiveSignedSprites();
        GameState& s = State();
        s.labyrinth.grid.fill(Floor);
        for (int col = 1; col <= kGridCols; ++col) GridCell(s.labyrinth.grid, 20, col) = Wall;
        GridCell(s.labyrinth.grid, 5, 40) = KeyItem;
        PutPlayer(16, 45);  // sector 5
        s.game.facing = Right;
        SetViewPort(1, 1, 300, 180, ClipOn);
        DrawSector();
        // No wandering figure: nothing but the map may change the screen.
        SetCell(s.sector.figRow, s.sector.figCol, Floor);
        s.sector.figRow = kNoFigureRow;
        s.sector.figCol = 0;
        s.sector.figState = kNoFigureState;
        InitStatusLine();
        SetTime(0, 0, 0, 0);
        PlayTick();  // the screen as every pass of play leaves it
        before = Copy();
    }

    void Script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(play.script.Parse(text, error)) << error;
        play.hasScript = true;
    }

    // Plays until `ms` of the host's time have passed. At the end of each pass of the in-play
    // loop in which a map request was handled, `afterLook` sees the screen.
    void PlayFor(int ms) {
        const std::int64_t end = play.NowUs() + static_cast<std::int64_t>(ms) * 1000;
        int looks = State().labyrinth.mapCount;
        play.onIdle = [this, end, &looks] {
            if (!play.waitingForKey && State().labyrinth.mapCount != looks) {
                looks = State().labyrinth.mapCount;
                if (afterLook) afterLook();
            }
            if (play.NowUs() >= end) State().labyrinth.levelDone = true;
        };
        EXPECT_EQ(RunToEnd([] { InPlayLoop(); }), -1);
    }

    Screen before{};
    std::function<void()> afterLook;
};

TEST_F(MapInPlayTest, ThreeLooksAndTwoRefusalsOverAMinuteLeaveTheScreenAndTheTimeBarAsTheyWere) {
    // Each look lasts its tune (13.4 s); the refusals wait 20 s each for their key. Play between
    // them is a fraction of a second, so the clock never reaches the bar's first tick at 4 s.
    Script("wait 100\nkey M\nwait 13500\nkey m\nwait 13500\nkey M\n"
           "wait 13500\nkey M\nwait 20000\nkey x\nwait 100\nkey M\nwait 20000\nkey x\n");
    std::vector<std::string> changedAfter;
    afterLook = [&] { changedAfter.push_back(Differences(before)); };
    const std::int64_t start = play.NowUs();
    PlayFor(81000);
    const GameState& s = State();
    EXPECT_EQ(s.labyrinth.mapCount, 5);
    EXPECT_EQ(changedAfter, std::vector<std::string>(5, "none"));
    EXPECT_GT(play.NowUs() - start, 80'000'000);
    EXPECT_EQ(s.labyrinth.timeUsed, 0);
    EXPECT_EQ(Differences(before), "none");  // the time bar among it
    const ClockReading clock = GetTime();
    EXPECT_LT(clock.minute * 60 + clock.second, 4);
    EXPECT_TRUE(MapSavedScreen().pixels.empty());
}

TEST_F(MapInPlayTest, EscDuringTheDrawingPutsTheScreenBackAndLeavesTimeAndGridAlone) {
    GameState& s = State();
    s.labyrinth.timeUsed = 12;
    PlayTick();
    before = Copy();
    const Grid grid = s.labyrinth.grid;
    int polls = 0;
    bool mapHalfDrawn = false;
    play.onPoll = [&] {
        if (s.labyrinth.mapCount != 1 || ++polls != 1500) return;
        // Half way down: the title stands and the key of row 5 is on the map.
        mapHalfDrawn = TextShown(kMapLeft + 4, kMapTop + 180, "Mapa del Zantiro #01", 2) &&
                       BlockArt(MapColumn(40), MapRow(5))[3] == "0010";
        PushKey(27);
    };
    std::vector<std::string> changedAfter;
    afterLook = [&] { changedAfter.push_back(Differences(before)); };
    const size_t firstTone = play.tones.size();
    Script("wait 100\nkey M\n");
    PlayFor(1000);
    EXPECT_TRUE(mapHalfDrawn);
    EXPECT_EQ(changedAfter, std::vector<std::string>{"none"});
    EXPECT_TRUE(TonesFrom(firstTone).empty());
    EXPECT_EQ(s.labyrinth.mapCount, 1);
    EXPECT_EQ(s.labyrinth.timeUsed, 12);
    EXPECT_EQ(s.labyrinth.grid, grid);
}

TEST_F(MapInPlayTest, TheJoysticksSecondButtonOpensTheMap) {
    GameState& s = State();
    play.joystick = JoystickReading{100, 100, false, false};
    CalibrateJoystick();
    play.joystick.button2 = true;
    play.onTone = [&](int) { play.joystick.button2 = false; };  // let go once the tune begins
    std::vector<std::string> changedAfter;
    afterLook = [&] { changedAfter.push_back(Differences(before)); };
    PlayFor(14000);
    EXPECT_EQ(s.labyrinth.mapCount, 1);
    EXPECT_EQ(changedAfter, std::vector<std::string>{"none"});
}

}  // namespace
}  // namespace zt::test

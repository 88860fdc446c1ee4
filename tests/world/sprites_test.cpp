// Building the sprites from ZT.FIG, drawing a sector and placing its wandering figure.
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/png.h"
#include "platform/services.h"
#include "support/test_support.h"
#include "world/figure.h"
#include "world/labyrinth_file.h"
#include "world/sectors.h"
#include "world/sprite_fixture.h"
#include "world/sprites.h"

namespace zt::test {
namespace {

using SpriteArt = std::array<std::string, kSpriteHeight>;  // 15 lines of 10 pixel bytes

std::vector<std::uint8_t> FigFile(const std::vector<SpriteArt>& sprites) {
    std::vector<std::uint8_t> bytes;
    for (const SpriteArt& art : sprites)
        for (const std::string& line : art) {
            bytes.push_back(10);
            bytes.insert(bytes.end(), line.begin(), line.end());
        }
    return bytes;
}

SpriteArt Filled(char digit) {
    SpriteArt art;
    art.fill(std::string(10, digit));
    return art;
}

// The colour a pixel byte of the file stands for: digits mod 4, anything else 0.
int ColourOf(char b) { return b >= '0' && b <= '9' ? (b - '0') % 4 : 0; }

// The first line carries `n` in base 4, the rest is colour 1.
SpriteArt Numbered(int n) {
    SpriteArt art = Filled('1');
    for (int x = 0; x < 10; ++x, n /= 4) art[0][x] = static_cast<char>('0' + n % 4);
    return art;
}

int NumberOnScreen(int y) {
    int n = 0;
    for (int x = 9; x >= 0; --x) n = n * 4 + Framebuffer()[y * kScreenWidth + 20 + x];
    return n;
}

class SpritesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitGraph(CgaDriver, CgaMode1, "");
    }
    void TearDown() override {
        FreeSprites();
        GameTest::TearDown();
    }
};

TEST_F(SpritesTest, LoadingPaintsEachRecordAndCapturesItAsItsSprite) {
    SpriteArt first = Filled('3');
    first[0] = "0123456789";  // 4 to 9 draw their value mod 4
    first[1] = "x 3210abc9";  // no digit draws 0
    first[14] = "1000000002";
    WriteFile("ZT.FIG", FigFile({first, Filled('2'), Filled('1')}));  // found without regard to case
    int delay = 50;
    const std::int64_t start = host.NowUs();
    LoadSprites(delay);

    EXPECT_EQ(delay, 50);
    EXPECT_EQ(host.NowUs() - start, 3 * 50 * 1000) << "one pause of `delay` per record";
    EXPECT_TRUE(SpritesLoaded());
    ASSERT_EQ(Sprites()[0].width, 10);
    ASSERT_EQ(Sprites()[0].height, 15);
    for (int k = 0; k < 15; ++k)
        for (int j = 0; j < 10; ++j)
            ASSERT_EQ(Sprites()[0].pixels[k * 10 + j], ColourOf(first[k][j])) << "line " << k + 1 << " pixel " << j + 1;
    // Sprites 0 to 14 are painted at the same place, so the last of them stays on screen.
    EXPECT_EQ(ScreenPixel(20, 21), 1);
    EXPECT_EQ(ScreenPixel(29, 35), 1);
    EXPECT_EQ(ScreenPixel(19, 21), 0);
    EXPECT_EQ(ScreenPixel(30, 21), 0);

    // Put back on a clear screen, a sprite shows its digits; sprites the file lacks stay empty.
    ClearDevice();
    OpenPlayField();
    PutSprite(1, 1, 0);
    for (int k = 0; k < 15; ++k)
        for (int j = 0; j < 10; ++j) ASSERT_EQ(ScreenPixel(1 + j, 1 + k), ColourOf(first[k][j])) << k << "," << j;
    EXPECT_TRUE(Sprites()[3].pixels.empty());
    PutSprite(2, 2, 3);
    EXPECT_EQ(SpriteAtCell(2, 2), kBlankCell);

    EXPECT_EQ(State().game.facing, Right);
    EXPECT_EQ(FacingSprite, (std::array<int, 8>{0, 0, 14, 4, 4, 4, 8, 0}));
    EXPECT_EQ(BlinkSprite, (std::array<int, 8>{0, 0, 13, 3, 3, 3, 7, 0}));
}

TEST_F(SpritesTest, EachSpriteIsPaintedAtItsRowAndRecordsBeyondTheLastReplaceSprite58) {
    std::vector<SpriteArt> records;
    for (int i = 0; i < 61; ++i) records.push_back(Numbered(i));
    WriteFile("Zt.Fig", FigFile(records));
    int delay = 50;
    LoadSprites(delay);
    // The last sprite of each group is left where the group is painted.
    const struct {
        int y, lastSprite;
    } places[] = {{20, 14}, {40, 15}, {60, 16}, {80, 23}, {100, 28}, {120, 33}, {140, 35}, {160, 50}, {180, 60}};
    for (const auto& p : places) EXPECT_EQ(NumberOnScreen(p.y + 1), p.lastSprite) << "y " << p.y;
    EXPECT_EQ(Sprites()[58].pixels.size(), 150u);
    ClearDevice();
    OpenPlayField();
    PutSprite(1, 1, 58);
    PutSprite(1, 2, 57);
    int last = 0, before = 0;
    for (int x = 9; x >= 0; --x) {
        last = last * 4 + ScreenPixel(1 + x, 1);
        before = before * 4 + ScreenPixel(11 + x, 1);
    }
    EXPECT_EQ(last, 60);
    EXPECT_EQ(before, 57);
}

TEST_F(SpritesTest, EscWhileLoadingEndsTheProgramWithoutTheClosingScreen) {
    WriteFile("Zt.Fig", FigFile({Filled('1'), Filled('2'), Filled('3')}));
    PushKey(27);
    int delay = 50;
    EXPECT_EQ(RunToEnd([&] { LoadSprites(delay); }), 0);
    EXPECT_FALSE(GraphicsOpen());
    for (int row = 1; row <= kTextRows; ++row) EXPECT_EQ(TextScreenRow(row).find_first_not_of(' '), std::string::npos) << row;
}

TEST_F(SpritesTest, AnotherKeyWhileLoadingDropsThePauses) {
    std::vector<SpriteArt> records(kSpriteCount, Filled('2'));
    WriteFile("Zt.Fig", FigFile(records));
    struct Case {
        const char* what;
        std::string script;
        std::int64_t expectedMs;
    } cases[] = {
        // Three records are shown at 50 ms each before the key is seen.
        {"a letter during loading", "wait 120\nkey x\n", 150},
        {"a letter before loading", "key x\n", 0},
        {"an extended key", "key Alt+J\n", 0},
    };
    for (const Case& c : cases) {
        std::string error;
        host.script = ScriptPlayer{};
        ASSERT_TRUE(host.script.Parse(c.script, error)) << error;
        host.hasScript = true;
        int delay = 50;
        const std::int64_t start = host.NowUs();
        EXPECT_EQ(RunToEnd([&] { LoadSprites(delay); }), -1) << c.what;
        EXPECT_EQ(delay, 0) << c.what;
        EXPECT_EQ((host.NowUs() - start) / 1000, c.expectedMs) << c.what;
        EXPECT_EQ(KeysWaiting(), 0) << c.what;
        EXPECT_EQ(Sprites()[58].pixels.size(), 150u) << c.what;
    }
}

TEST_F(SpritesTest, ExtendedKeyWhoseScanCodeIsTheEscByteDoesNotEndTheProgram) {
    WriteFile("Zt.Fig", FigFile({Filled('1'), Filled('2')}));
    PushKey(0, 27);
    int delay = 50;
    EXPECT_EQ(RunToEnd([&] { LoadSprites(delay); }), -1);
    EXPECT_EQ(delay, 0);
    EXPECT_TRUE(GraphicsOpen());
}

TEST_F(SpritesTest, FigureFileGoneWhenTheSpritesAreBuiltStopsWithTheFileError) {
    int delay = 50;
    EXPECT_EQ(RunToEnd([&] { LoadSprites(delay); }), 0);
    EXPECT_FALSE(GraphicsOpen());
    EXPECT_EQ(TextScreenRow(1), " Hubo problemas durante la lectura del fichero ZT.FIG. Programa abortado. ");
    EXPECT_FALSE(SpritesLoaded());
}

TEST_F(SpritesTest, FreeingEmptiesTheSetAndLoadingAgainRebuildsIt) {
    WriteFile("Zt.Fig", FigFile({Filled('1'), Filled('2')}));
    int delay = 0;
    LoadSprites(delay);
    FreeSprites();
    EXPECT_FALSE(SpritesLoaded());
    for (const Image& image : Sprites()) EXPECT_TRUE(image.pixels.empty());
    WriteFile("Zt.Fig", FigFile({Filled('3')}));
    LoadSprites(delay);
    EXPECT_EQ(Sprites()[0].pixels[0], 3);
    EXPECT_TRUE(Sprites()[1].pixels.empty());
}

// --- drawing a sector ---

class SectorTest : public PlayFieldTest {
protected:
    static void Put(int row, int col, CellCode code) { SetCell(row, col, code); }
};

TEST_F(SectorTest, FloorSectorShowsOnlyThePlayerAndGetsAFigureAboveTheLastRow) {
    for (int sector = 1; sector <= 9; ++sector) {
        State().labyrinth.grid.fill(Floor);
        State().labyrinth.sector = static_cast<std::uint8_t>(sector);
        Put(12, 30, PlayerCell);
        ClearViewPort();
        // The figure's place is drawn row first from a generator re-seeded from the clock, which
        // does not move while the sector is drawn.
        Randomize();
        const int row = Random(11) + 1, col = Random(30) + 1;
        Random(1000);
        DrawSector();
        const GameState& s = State();
        EXPECT_EQ(s.sector.figRow, row) << "sector " << sector;
        EXPECT_EQ(s.sector.figCol, col) << "sector " << sector;
        EXPECT_EQ(s.sector.playerCol, 30);
        EXPECT_EQ(s.sector.playerRow, 12);
        EXPECT_EQ(SpriteAtPixel(290, 165), 14) << "the player faces right";
        int drawn = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 300; ++x)
                if (ScreenPixel(1 + x, 1 + y) != 0) ++drawn;
        EXPECT_EQ(drawn, 150) << "sector " << sector << ": nothing but the player";
        EXPECT_GE(s.sector.figRow, 1);
        EXPECT_LE(s.sector.figRow, 11);
        EXPECT_GE(s.sector.figCol, 1);
        EXPECT_LE(s.sector.figCol, 30);
        EXPECT_TRUE(CellIs(s.sector.figRow, s.sector.figCol, Figure));
        EXPECT_EQ(s.sector.occupancy[s.sector.figRow][s.sector.figCol], 1);
        EXPECT_EQ(s.sector.figState, 0);
        EXPECT_TRUE(FigureInSector());
    }
}

TEST_F(SectorTest, EachCellCodeIsDrawnWithItsSprite) {
    State().labyrinth.sector = 5;
    State().game.facing = Left;
    const struct {
        CellCode code;
        int sprite;
    } cases[] = {
        {Wall, 23},      {QuietWall, 23}, {OneTryDoor, 28}, {PlayerCell, 8}, {KeyItem, 15},
        {TimeItem, 16},  {ShotItem, 35},  {RetryDoor, 33},  {Prisoner, 58},  {Figure, kBlankCell},
        {'X', kBlankCell}, {Floor, kBlankCell},
    };
    int col = 2;
    for (const auto& c : cases) {
        Put(3, col, c.code);
        col += 2;
    }
    DrawSector();
    col = 2;
    for (const auto& c : cases) {
        EXPECT_EQ(SpriteAtCell(3, col), c.sprite) << "code " << c.code;
        col += 2;
    }
    EXPECT_EQ(State().sector.playerCol, 8);
    EXPECT_EQ(State().sector.playerRow, 3);
}

TEST_F(SectorTest, ExitBarCoversOneColumnAndOneRowMoreThanItsCell) {
    State().labyrinth.sector = 1;
    Put(1, 1, Exit);
    Put(3, 3, Exit);
    Put(3, 4, Wall);  // drawn after the exit: it covers the column the bar reaches into
    DrawSector();
    // The interleave pattern in colour 2, anchored to the screen.
    auto patternPixel = [](int ax, int ay) {
        const int rowBits = (ay % 2 == 0) ? 0xCC : 0x33;
        return ((rowBits >> (7 - ax % 8)) & 1) ? 2 : 0;
    };
    for (int y = 0; y <= 16; ++y)
        for (int x = 0; x <= 11; ++x) {
            const int expected = (x <= 10 && y <= 15) ? patternPixel(1 + x, 1 + y) : 0;
            ASSERT_EQ(ScreenPixel(1 + x, 1 + y), expected) << x << "," << y;
        }
    EXPECT_EQ(SpriteAtCell(3, 4), 23);
    EXPECT_EQ(ScreenPixel(1 + 20, 1 + 45), patternPixel(21, 46)) << "the bar's own row below the cell";
}

// Types a key at the 100th and the 200th look at the keyboard, while the cells are being drawn.
class TypistHost : public HeadlessHost {
public:
    int polls = 0;
    void Poll() override {
        ++polls;
        if (polls == 100 || polls == 200) PushKey(0, 0x4D);
        HeadlessHost::Poll();
    }
};

TEST_F(SectorTest, KeysPressedWhileTheSectorIsDrawnAreLost) {
    TypistHost typist;
    SetCurrentHost(&typist);
    PushKey('a');
    State().labyrinth.sector = 1;
    Put(4, 4, PlayerCell);
    DrawSector();
    EXPECT_GE(typist.polls, 361) << "a look at the keyboard before each cell";
    EXPECT_FALSE(KeyPressed());
    PushKey('c');
    EXPECT_EQ(ReadKey(), 'c') << "the first key after drawing counts";
    SetCurrentHost(&host);
}

TEST_F(SectorTest, FigureIsPlacedOnlyOnAFreeCellAndNotAtAllWhenThereIsNone) {
    struct Case {
        const char* what;
        int freeRow, freeCol;  // the one Floor or PlayerCell of rows 1 to 11, or 0 for none
        CellCode freeCode;
        bool placed;
    } cases[] = {
        {"one floor cell", 7, 19, Floor, true},
        {"only the player's cell: free for the figure's steps, but no place for a figure", 2, 30, PlayerCell, false},
        {"rows 1 to 11 full", 0, 0, Floor, false},
    };
    for (const Case& c : cases) {
        State().labyrinth.sector = 4;
        State().labyrinth.grid.fill(Wall);
        for (int col = 1; col <= 30; ++col) Put(12, col, Floor);  // never a figure's row
        Put(11, 5, Figure);                                       // a figure left behind blocks
        if (c.freeRow) Put(c.freeRow, c.freeCol, c.freeCode);
        const Grid before = State().labyrinth.grid;
        PlaceFigure();
        const GameState& s = State();
        EXPECT_EQ(s.sector.occupancy[12][1], 0) << c.what;
        EXPECT_EQ(s.sector.occupancy[11][5], c.freeRow == 11 && c.freeCol == 5 ? 1 : 2) << c.what;
        if (c.freeRow && !c.placed) {
            EXPECT_EQ(s.sector.occupancy[c.freeRow][c.freeCol], 0) << c.what;
        }
        if (c.placed) {
            EXPECT_EQ(s.sector.figRow, c.freeRow) << c.what;
            EXPECT_EQ(s.sector.figCol, c.freeCol) << c.what;
            EXPECT_TRUE(CellIs(c.freeRow, c.freeCol, Figure)) << c.what;
            EXPECT_EQ(s.sector.occupancy[c.freeRow][c.freeCol], 1) << c.what;
            EXPECT_EQ(s.sector.figState, 0) << c.what;
        } else {
            EXPECT_FALSE(FigureInSector()) << c.what;
            EXPECT_EQ(s.sector.figRow, 0) << c.what;
            EXPECT_EQ(s.sector.figCol, 0) << c.what;
            EXPECT_EQ(s.sector.figState, kNoFigureState) << c.what;
            EXPECT_EQ(s.labyrinth.grid, before) << c.what;
        }
    }
}

// The game's own sprites on one of its labyrinths. With ZT_SHOTS set to a directory, the sector
// and a sheet of all 59 sprites are written there as PNG files to look at.
TEST_F(SectorTest, GameSpritesDrawTheFirstLabyrinth) {
    ASSERT_TRUE(std::filesystem::exists(GameFile("Zt.Fig")) && std::filesystem::exists(GameFile("ZT.LAB")))
        << "the build made no Zt.Fig and ZT.LAB in " << GameDir();
    CopyGameFile("Zt.Fig");
    CopyGameFile("ZT.LAB");
    FreeSprites();
    SetViewPort(0, 0, 319, 199, ClipOn);
    int delay = 50;
    const std::int64_t start = host.NowUs();
    LoadSprites(delay);
    EXPECT_EQ(host.NowUs() - start, 59 * 50 * 1000);
    for (int i = 0; i < kSpriteCount; ++i) {
        ASSERT_EQ(Sprites()[i].pixels.size(), 150u) << i;
        int ink = 0;
        for (auto p : Sprites()[i].pixels) ink += p != 0;
        EXPECT_GT(ink, 0) << "sprite " << i << " shows nothing";
    }
    const char* shots = std::getenv("ZT_SHOTS");

    // The sheet: all sprites in rows of ten, two pixels apart.
    ClearDevice();
    SetViewPort(0, 0, 319, 199, ClipOn);
    for (int i = 0; i < kSpriteCount; ++i) PutImage(4 + (i % 10) * 14, 4 + (i / 10) * 19, Sprites()[i], NormalPut);
    if (shots) {
        EXPECT_TRUE(WriteScreenPng(std::string(shots) + "/sprite_sheet.png"));
    }

    LoadLabyrinth(1, State().labyrinth.grid);
    int startRow = 0, startCol = 0;
    for (int r = 1; r <= kGridRows; ++r)
        for (int c = 1; c <= kGridCols; ++c)
            if (GridCell(State().labyrinth.grid, r, c) == PlayerCell) startRow = r, startCol = c;
    ASSERT_NE(startRow, 0);
    State().labyrinth.sector = static_cast<std::uint8_t>(SectorOf(startRow, startCol));
    ClearDevice();
    SetBkColor(1);
    SetViewPort(1, 1, 300, 180, ClipOn);
    DrawSector();
    const GameState& s = State();
    EXPECT_EQ(s.sector.playerRow, startRow - SectorTable[s.labyrinth.sector].rowOrigin);
    EXPECT_EQ(s.sector.playerCol, startCol - SectorTable[s.labyrinth.sector].colOrigin);
    Image player = ScreenArea(10 * s.sector.playerCol - 10, 15 * s.sector.playerRow - 15);
    EXPECT_EQ(player.pixels, Sprites()[14].pixels);
    if (shots) {
        EXPECT_TRUE(WriteScreenPng(std::string(shots) + "/lab01_start_sector.png"));
    }
}

}  // namespace
}  // namespace zt::test

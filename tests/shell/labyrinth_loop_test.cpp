// The labyrinth loop: the number of the labyrinth and its preparation text, what each labyrinth
// starts afresh, the credits window, the prisoners, the start cell and its sector, the play
// screen, a labyrinth without a start cell, and a restart going back to the title screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "quiz/question_base.h"
#include "records/ranking.h"
#include "shell/labyrinth_loop.h"
#include "shell/shell_test_support.h"
#include "support/test_support.h"
#include "world/labyrinth_file.h"
#include "world/sectors.h"

namespace zt::test {
namespace {

// The title screen answered: a key cuts the pauses short, Enter takes the first base once the
// credits are typed, the name, no instructions.
std::string TitleKeys(const std::string& name) {
    return "wait 100\nkey Space\nwait 3000\nkey Enter\ntype " + name + "\nkey Enter\nkey N\n";
}
const std::string kTitleKeys = TitleKeys("ANA");

Grid FloorWithStartAt(int row, int col) {
    Grid grid;
    grid.fill(Floor);
    GridCell(grid, row, col) = PlayerCell;
    return grid;
}

// What the game showed and held while it asked whether to leave.
struct Seen {
    bool asked = false;
    Grid grid{};
    std::string levelText;
    int level = 0, sector = 0, startRow = 0, startCol = 0, startSector = 0, playerRow = 0, playerCol = 0;
    std::int32_t score = 0, bonusCount = 0;
    bool spritesLoaded = false, restartPending = true;
    Screen screen{};
    // What every labyrinth starts afresh.
    int backgroundColour = -1, mapCount = -1;
    bool firePending = true, shotInFlight = true;
    double clockSeconds = -1;
};

class LabyrinthLoopTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WriteFile("Zt.Fig", SignedFigFile());
        Fresh();
    }

    // A new run of the game: a host whose clock starts at 0, fresh services and state, no
    // sprites (also for each case of a table).
    void Fresh() {
        game.emplace();
        SetCurrentHost(&*game);
        ResetServices();
        ResetGameState();
        InitGraph(CgaDriver, CgaMode1, "");
        FreeSprites();
        seen = Seen{};
        entersAfterQuit = 0;
    }

    void Labyrinths(const std::vector<Grid>& grids) { WriteFile("ZT.LAB", LabyrinthFile(grids)); }
    // A base of one question for the title screen to offer.
    void Base(const std::string& name = "BASE") {
        const QuestionRecordBytes record = EncodeQuestionRecord({"T", "Q", {"", "A", "B", "C", "D", "E"}, 1});
        WriteFile(name + ".pgs", {record.begin(), record.end()});
    }

    void Script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(game->script.Parse(text, error)) << error;
        game->hasScript = true;
    }

    // Plays from labyrinth `from` (the title screen runs first for 1, answered with kTitleKeys)
    // until Esc, `waitMs` after the start or the last key; looks at everything while the game
    // asks whether to leave, then answers "S", and Enter to the ranking's message. Gives the exit
    // code.
    int PlayUntilQuit(int from, int waitMs = 4000, const std::string& before = "") {
        State().game.level = static_cast<std::int16_t>(from - 1);
        Script(before + (from == 1 ? TitleKeys(name) : "") + "wait " + std::to_string(waitMs) + "\nkey Esc");
        game->onWaitForKey = [this] {
            if (seen.asked) {
                if (++entersAfterQuit <= 3) PushKey(13);  // the ranking's message; a few at most, never a hang
                return;
            }
            if (!TextShown(61, 81, "REALMENTE DESEA TERMINAR (S/N)?", 0, SmallFont, 4)) return;
            const GameState& s = State();
            seen = Seen{true,       s.labyrinth.grid,       s.labyrinth.levelText,   s.game.level,       s.labyrinth.sector,
                        s.labyrinth.startRow, s.labyrinth.startCol,   s.labyrinth.startSector, s.sector.playerRow,   s.sector.playerCol,
                        s.game.score,    s.game.bonusCount, SpritesLoaded(), s.game.restartPending, Framebuffer()};
            seen.backgroundColour = s.labyrinth.backgroundColour;
            seen.mapCount = s.labyrinth.mapCount;
            seen.firePending = s.labyrinth.firePending;
            seen.shotInFlight = s.labyrinth.shotInFlight;
            const ClockReading c = GetTime();
            seen.clockSeconds = c.hour * 3600 + c.minute * 60 + c.second + c.hundredths / 100.0;
            PushKey('S');
        };
        return RunToEnd([] { LabyrinthLoop(); });
    }

    std::optional<HeadlessHost> game;
    Seen seen;
    std::string name = "ANA";  // typed on the title screen
    int entersAfterQuit = 0;
};

TEST_F(LabyrinthLoopTest, TheFirstLabyrinthComesAfterTheTitleScreenWithItsNumberAndPlayScreen) {
    Labyrinths({FloorWithStartAt(2, 3)});
    Base();
    EXPECT_EQ(PlayUntilQuit(1, 1000), 0);
    ASSERT_TRUE(seen.asked);
    EXPECT_TRUE(seen.spritesLoaded);  // the title screen built them
    EXPECT_EQ(seen.level, 1);
    EXPECT_EQ(seen.levelText, "01");
    const auto& px = seen.screen;
    auto at = [&px](int x, int y) { return px[y * kScreenWidth + x]; };
    EXPECT_TRUE(TextShownIn(px, 304, 0, "01", 2));
    // The frame round the play field, in colour 3.
    EXPECT_EQ(at(0, 0), 3);
    EXPECT_EQ(at(301, 181), 3);
    EXPECT_EQ(at(150, 181), 3);
    EXPECT_EQ(at(301, 90), 3);
    // The player in the play field, and the status line below it.
    EXPECT_EQ(seen.playerRow, 2);
    EXPECT_EQ(seen.playerCol, 3);
    EXPECT_TRUE(TextShownIn(px, 0, 185, "Tiempo", 2));
}

TEST_F(LabyrinthLoopTest, TheTenthLabyrinthShowsTenAndTheBaseNameDownTheRightEdge) {
    std::vector<Grid> grids;
    for (int i = 1; i <= 10; ++i) grids.push_back(FloorWithStartAt(i, 2 * i));
    Labyrinths(grids);
    GameState& s = State();
    s.game.baseName = "ZT";
    // What the ninth labyrinth left behind.
    s.labyrinth.backgroundColour = 9;
    s.labyrinth.mapCount = 3;
    s.labyrinth.firePending = s.labyrinth.shotInFlight = true;
    SetTime(0, 5, 17, 50);
    EXPECT_EQ(PlayUntilQuit(10, 1000), 0);
    ASSERT_TRUE(seen.asked);
    EXPECT_EQ(seen.backgroundColour, 1);
    EXPECT_EQ(seen.mapCount, 0);
    EXPECT_FALSE(seen.firePending || seen.shotInFlight);
    EXPECT_LT(seen.clockSeconds, 2.0);  // set to 00:00:00.00 as the labyrinth began, a second ago
    EXPECT_EQ(seen.levelText, "10");
    EXPECT_EQ(seen.startRow, 10);  // the tenth record was loaded
    EXPECT_EQ(seen.startCol, 20);
    EXPECT_FALSE(seen.spritesLoaded);  // no title screen in the middle of a game
    EXPECT_TRUE(TextShownIn(seen.screen, 304, 0, "10", 2));
    EXPECT_TRUE(TextShownIn(seen.screen, 309, 20, "Z", 3));
    EXPECT_TRUE(TextShownIn(seen.screen, 309, 28, "T", 3));
}

TEST_F(LabyrinthLoopTest, ALabyrinthWithoutAStartCellStopsAfterThePreparationText) {
    struct Case {
        int level;
        const char* text;
    };
    for (const Case& c : {Case{1, "Inicializando Laberinto # 01..."}, Case{10, "Inicializando Laberinto # 10..."}}) {
        SCOPED_TRACE(c.text);
        Fresh();
        Grid noStart;
        noStart.fill(Floor);
        Labyrinths(std::vector<Grid>(10, noStart));
        Base();
        if (c.level == 1) Script(kTitleKeys);
        State().game.level = static_cast<std::int16_t>(c.level - 1);
        EXPECT_EQ(RunToEnd([] { LabyrinthLoop(); }), 0);
        // The text stayed on screen when graphics was left for the stop.
        EXPECT_TRUE(TextShown(20, 90, c.text, 3));
        EXPECT_EQ(TextScreenRow(1), " Hubo problemas durante la lectura del fichero ZT.LAB. Programa abortado. ");
    }
}

// The preparation text is on screen, presented, for half a second before the play screen
// replaces it; keys typed meanwhile are thrown away with the sector's drawing, as ever.
TEST_F(LabyrinthLoopTest, ThePreparationTextStaysHalfASecondBeforeThePlayScreen) {
    struct Watch : HeadlessHost {
        std::int64_t textFrom = -1, textUntil = -1, playFrom = -1;
        void WaitUntil(std::int64_t us) override {
            if (textFrom < 0 && TextShown(20, 90, "Inicializando Laberinto # 03...", 3)) {
                textFrom = NowUs();
                textUntil = us;
            }
            HeadlessHost::WaitUntil(us);
        }
        void Idle(int) override {  // the first pass of the in-play loop
            playFrom = NowUs();
            if (TextShown(20, 90, "Inicializando", 3)) playFrom = -2;
            throw ProgramEnd{0};
        }
    } watch;
    Labyrinths({FloorWithStartAt(2, 3), FloorWithStartAt(2, 3), FloorWithStartAt(2, 3)});
    SetCurrentHost(&watch);
    State().game.level = 2;
    EXPECT_EQ(RunToEnd([] { LabyrinthLoop(); }), 0);
    ASSERT_GE(watch.textFrom, 0) << "the preparation text never stood on screen during a wait";
    EXPECT_EQ(watch.textUntil - watch.textFrom, 500000);
    EXPECT_GE(watch.playFrom, watch.textUntil) << "the play screen came too soon, or kept the text";
}

TEST_F(LabyrinthLoopTest, TheStartCellGivesTheStartSectorAndThePlayersPlaceInIt) {
    struct Case {
        int row, col, sector;
    };
    for (const Case& c : {Case{14, 45, 5}, Case{1, 1, 1}, Case{12, 30, 1}, Case{13, 31, 5}, Case{13, 1, 4},
                          Case{24, 60, 5}, Case{25, 61, 9}, Case{36, 90, 9}, Case{2, 89, 3}}) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        Fresh();
        Labyrinths({FloorWithStartAt(c.row, c.col), FloorWithStartAt(c.row, c.col)});
        EXPECT_EQ(PlayUntilQuit(2, 1000), 0);
        ASSERT_TRUE(seen.asked);
        EXPECT_EQ(seen.startRow, c.row);
        EXPECT_EQ(seen.startCol, c.col);
        EXPECT_EQ(seen.startSector, c.sector);
        EXPECT_EQ(seen.sector, c.sector);
        EXPECT_EQ(seen.playerRow, c.row - SectorTable[c.sector].rowOrigin);
        EXPECT_EQ(seen.playerCol, c.col - SectorTable[c.sector].colOrigin);
    }
}

// Every prisoner of the labyrinth as played, checked against the labyrinth as stored: on a
// Floor cell off the seam lines. Gives how many there are.
int CheckPrisoners(const Grid& played, const Grid& stored) {
    int prisoners = 0;
    for (int row = 1; row <= kGridRows; ++row)
        for (int col = 1; col <= kGridCols; ++col) {
            const CellCode now = GridCell(played, row, col), was = GridCell(stored, row, col);
            if (now == Prisoner) {
                ++prisoners;
                EXPECT_EQ(was, Floor) << "prisoner at " << row << "," << col;
                EXPECT_FALSE(IsSeamRow(row) || IsSeamCol(col)) << "prisoner at " << row << "," << col;
            } else if (now != was) {
                EXPECT_EQ(now, Figure) << "changed cell at " << row << "," << col;
            }
        }
    return prisoners;
}

TEST_F(LabyrinthLoopTest, PrisonersStandOnlyOnFloorOffTheSeamsAndAsManyAsThereIsRoomFor) {
    // Walls everywhere but the seam lines, which are Floor, and `free` Floor cells off them.
    auto seamsAndFree = [](int free) {
        Grid grid;
        grid.fill(Wall);
        for (int row = 1; row <= kGridRows; ++row)
            for (int col = 1; col <= kGridCols; ++col)
                if (IsSeamRow(row) || IsSeamCol(col)) GridCell(grid, row, col) = Floor;
        GridCell(grid, 13, 1) = PlayerCell;
        for (int i = 0; i < free; ++i) GridCell(grid, 30, 70 + i) = Floor;
        return grid;
    };
    struct Case {
        const char* what;
        Grid grid;
        int least, most;
    };
    for (const Case& c : {Case{"only seams free", seamsAndFree(0), 0, 0},
                          Case{"one free cell", seamsAndFree(1), 1, 1},
                          Case{"an open labyrinth", FloorWithStartAt(1, 1), 1, 8}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        Labyrinths({c.grid, c.grid});
        EXPECT_EQ(PlayUntilQuit(2, 1000), 0);
        ASSERT_TRUE(seen.asked);
        const int prisoners = CheckPrisoners(seen.grid, c.grid);
        EXPECT_GE(prisoners, c.least);
        EXPECT_LE(prisoners, c.most);
    }
}

TEST_F(LabyrinthLoopTest, PrisonersOfTheGamesOwnLabyrinths) {
    ASSERT_TRUE(std::filesystem::exists(GameFile("ZT.LAB"))) << "the build made no ZT.LAB in " << GameDir();
    CopyGameFile("ZT.LAB");
    for (int level = 2; level <= 15; ++level) {
        SCOPED_TRACE(level);
        Fresh();
        EXPECT_EQ(PlayUntilQuit(level, 1000), 0);
        ASSERT_TRUE(seen.asked);
        Grid stored{};
        LoadLabyrinth(level, stored);
        const int prisoners = CheckPrisoners(seen.grid, stored);
        EXPECT_GE(prisoners, 1);
        EXPECT_LE(prisoners, 8);
    }
}

TEST_F(LabyrinthLoopTest, TheCreditsOfTheBaseShowBeforeTheFirstLabyrinth) {
    Labyrinths({FloorWithStartAt(2, 3)});
    const QuestionRecordBytes record = EncodeQuestionRecord({"T", "Q", {"", "A", "B", "C", "D", "E"}, 1});
    WriteFile("HISTORIA.pgs", {record.begin(), record.end()});
    const BaseCreditsBytes credits = EncodeBaseCredits({"Historia de Europa", "Ana Ruiz", "Colegio Sur", "1994"});
    WriteFile("HISTORIA.AUT", {credits.begin(), credits.end()});

    bool shown = false;
    int enters = 0;
    game->onWaitForKey = [&] {
        if (shown && ++enters <= 3) PushKey(13);  // the ranking's message after the quit
        if (shown || !TextShown(50, 55, "CREDITOS DE LA BASE ACTIVA", 0)) return;
        shown = ScreenPixel(15, 50) == 2 && ScreenPixel(16, 51) == 1 &&  // frame and fill
                TextShown(20, 75, "DESCRIPCION: ", 2) && TextShown(20, 85, "Historia de Europa", 0) &&
                TextShown(20, 95, "AUTOR: ", 2) && TextShown(20, 105, "Ana Ruiz", 0) &&
                TextShown(20, 115, "CENTRO: ", 2) && TextShown(20, 125, "Colegio Sur", 0) &&
                TextShown(20, 135, "FECHA: ", 2) && TextShown(20, 145, "1994", 0);
        PushKey(13);
    };
    Script(kTitleKeys + "wait 1000\nkey Esc\nkey S");
    EXPECT_EQ(RunToEnd([] { LabyrinthLoop(); }), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(State().game.baseName, "HISTORIA");
}

TEST_F(LabyrinthLoopTest, ARestartInTheSeventhLabyrinthBeginsANewGameAtTheFirstWithTheTitleScreen) {
    Labyrinths(std::vector<Grid>(7, FloorWithStartAt(5, 5)));
    Base();
    GameState& s = State();
    s.game.score = 700;
    s.game.bonusCount = 3;
    // "I" and "S" in the seventh labyrinth, the title screen; the quit question comes in the first.
    EXPECT_EQ(PlayUntilQuit(7, 1000, "wait 1000\nkey I\nwait 100\nkey S\n" + kTitleKeys), 0);
    ASSERT_TRUE(seen.asked);
    EXPECT_EQ(seen.level, 1);
    EXPECT_EQ(seen.levelText, "01");
    EXPECT_TRUE(seen.spritesLoaded);
    EXPECT_FALSE(seen.restartPending);
    EXPECT_EQ(seen.score, 0);
    EXPECT_EQ(seen.bonusCount, 1);
    EXPECT_TRUE(TextShownIn(seen.screen, 304, 0, "01", 2));
}

TEST_F(LabyrinthLoopTest, AfterTheFifteenthLabyrinthComesTheFinalChallengeAndNoLabyrinth) {
    // No ZT.LAB: loading a labyrinth would stop the program for it.
    State().game.level = 15;
    State().labyrinth.timeUsed = 99;
    const int code = RunToEnd([] { LabyrinthLoop(); });
    EXPECT_NE(code, -1);  // the final challenge ended the program or waits for the player
    EXPECT_EQ(State().game.level, 16);
    EXPECT_EQ(State().labyrinth.timeUsed, 0);  // the pass still began with the per-labyrinth resets
    EXPECT_FALSE(SpritesLoaded());   // and no title screen
    EXPECT_EQ(TextScreenRow(1).find("ZT.LAB"), std::string::npos);
}

TEST_F(LabyrinthLoopTest, AuthorsModeStartsAtTheLabyrinthAskedFor) {
    std::vector<Grid> grids;
    for (int i = 1; i <= 7; ++i) grids.push_back(FloorWithStartAt(i, 2 * i));
    struct Case {
        const char* typed;
        int level;
    };
    for (const Case& c : {Case{"kx#7", 7}, Case{"KX#0", 1}, Case{"KX#", 1}}) {
        SCOPED_TRACE(c.typed);
        Fresh();
        Labyrinths(grids);
        Base();
        name = c.typed;
        EXPECT_EQ(PlayUntilQuit(1, 1000), 0);
        ASSERT_TRUE(seen.asked);
        EXPECT_EQ(seen.level, c.level);
        EXPECT_EQ(seen.startRow, c.level);  // that labyrinth's own record
        EXPECT_TRUE(TextShownIn(seen.screen, 304, 0, c.level < 10 ? "0" + std::to_string(c.level) : std::to_string(c.level), 2));
        EXPECT_EQ(State().game.playerName, "AUTORES");
        EXPECT_FALSE(State().game.authorsModeActive);  // cleared as the labyrinth began
    }
}

TEST_F(LabyrinthLoopTest, AuthorsModeSixteenIsTheFinalChallengeAndSeventeenEndsTheLoop) {
    // No ZT.LAB, so a labyrinth would stop the program for it; and no ZT.IMG, which the final
    // challenge stops for as it shows its first picture.
    Base();
    Script(TitleKeys("KX#16"));
    EXPECT_EQ(RunToEnd([] { LabyrinthLoop(); }), 0);
    EXPECT_EQ(State().game.level, 16);
    EXPECT_EQ(TextScreenRow(1), " Hubo problemas durante la lectura del fichero ZT.IMG. Programa abortado. ");

    Fresh();
    Base();
    Script(TitleKeys("KX#17"));
    EXPECT_EQ(RunToEnd([] { LabyrinthLoop(); }), -1);  // the loop ends, and with it the program
    EXPECT_EQ(State().game.level, 17);
    EXPECT_EQ(TextScreenForTerminal(false), "");
}

TEST_F(LabyrinthLoopTest, ClosingTheWindowInALabyrinthEntersTheScoreAndElsewhereJustEnds) {
    Labyrinths({FloorWithStartAt(2, 3)});
    Base();
    State().game.score = 700;
    Script(kTitleKeys + "wait 2000\nclose\n");
    EXPECT_EQ(RunToEnd([] { LabyrinthLoop(); }), 0);
    EXPECT_EQ(TextScreenForTerminal(false), "");  // no closing screen
    RankingList list;
    ASSERT_TRUE(ReadRanking(list));
    EXPECT_EQ(list[0].name, "ANA");
    EXPECT_EQ(list[0].score, 700);
    EXPECT_EQ(list[1].name, "........");

    // On the title screen, in the picker and at the name: the program ends, the ranking as it was.
    for (const char* script : {"wait 100\nkey Space\nwait 3000\nclose\n", "wait 100\nkey Space\nwait 3000\nkey Enter\nwait 4000\nclose\n"}) {
        SCOPED_TRACE(script);
        std::vector<std::uint8_t> before, after;
        ReadWholeFile("BASE.rec", before);
        Fresh();
        State().game.score = 900;
        Script(script);
        EXPECT_EQ(RunToEnd([] { LabyrinthLoop(); }), 0);
        ReadWholeFile("BASE.rec", after);
        EXPECT_EQ(after, before);
    }
}

}  // namespace
}  // namespace zt::test

// Saved games: the save dialog writes one 3,265-byte record, with the player where the player
// stands, and ends with the closing screen; the restore dialog checks the record and the
// password, deletes the file and puts the game in play with its counters redrawn; the names that
// may not become a file, a damaged save or one with values no game holds, a wrong password, a
// failed write and a file that cannot be deleted each leave the saves on disk as they were, and
// a save given up at the password leaves nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "formats/saved_game.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/png.h"
#include "records/saved_games.h"
#include "shell/shell_test_support.h"
#include "shell/in_play_loop.h"
#include "support/test_support.h"
#include "ui/stops.h"
#include "ui/windows.h"
#include "world/figure.h"
#include "world/sectors.h"
#include "world/sprites.h"
#include "world/status_line.h"

namespace zt::test {
namespace {

// "R" as the in-play loop takes it: the restore dialog, and after a game was put in play the
// clock's first tick, whose report (time up, say) the loop answers.
void RestoreInPlay() {
    if (RestoreGame()) zt::Answer(PlayTick());
}

namespace fs = std::filesystem;

// The labyrinth in play when a dialog opens: the player at sector cell (10, 5) of the middle
// sector (Grid row 22, column 35), a wall, a key, a door and the exit about, no wandering figure.
constexpr int kRow = 10, kCol = 5;
constexpr int kGridRow = 22, kGridCol = 35;

class SavedGamesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetCurrentHost(&play);
        InitGraph(CgaDriver, CgaMode1, "");
        GiveSignedSprites();
        InPlay();
    }

    // A game in labyrinth 3 with counters and a score of its own, its play screen drawn.
    static void InPlay() {
        GameState& s = State();
        s.labyrinth.grid.fill(Floor);
        for (int col = 1; col <= kGridCols; ++col) GridCell(s.labyrinth.grid, 1, col) = Wall;
        GridCell(s.labyrinth.grid, 3, 3) = KeyItem;
        GridCell(s.labyrinth.grid, 30, 70) = OneTryDoor;
        GridCell(s.labyrinth.grid, 36, 90) = Exit;
        GridCell(s.labyrinth.grid, kGridRow, kGridCol) = PlayerCell;
        s.game.level = 3;
        s.labyrinth.levelText = "03";
        s.labyrinth.sector = 5;
        s.game.facing = Right;
        s.game.baseName = "CIENCIAS";
        s.game.playerName = "ANA";
        ClearDevice();
        SetBkColor(s.labyrinth.backgroundColour);
        SetColor(2);
        OutTextXY(304, 0, s.labyrinth.levelText);
        PlayFieldView();
        DrawSector();
        SetCell(s.sector.figRow, s.sector.figCol, Floor);
        s.sector.figRow = kNoFigureRow;
        s.sector.figCol = 0;
        s.sector.figState = kNoFigureState;
        InitStatusLine();
        s.labyrinth.keys = 2;
        s.labyrinth.shots = 1;
        s.game.score = 12345;
        s.game.bonusCount = 3;
        s.labyrinth.timeUsed = 40;
        SetTime(0, 0, 0, 0);
        s.labyrinth.lastTickSecond = 0;
    }

    // At each wait for a key: the screen and the game's folder as they stand, then the next
    // answer typed ("\r" Enter, "\x1b" Esc). With no answers left the run ends as a script that
    // ran out of keys. With ZT_RECORDS_SHOTS naming a folder, each of these screens goes there as
    // TEST-N.png.
    void Answer(std::vector<std::string> answers) {
        screens.clear();
        folders.clear();
        play.onWaitForKey = [this, answers, next = std::size_t{0}]() mutable {
            screens.push_back(Framebuffer());
            folders.push_back(FilesInFolder());
            if (const char* folder = std::getenv("ZT_RECORDS_SHOTS")) {
                const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
                WriteScreenPng(std::string(folder) + "/" + test->name() + "-" + std::to_string(shotNumber++) + ".png");
            }
            if (next < answers.size()) TypeKeys(answers[next++]);
        };
    }

    // A save of the game in play under NAME and PASSWORD, which ends the program.
    int Save(const std::string& name, const std::string& password) {
        Answer({"S", name + "\r", password + "\r"});
        return RunToEnd(SaveGame);
    }

    // The names in the game's folder, in name order.
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::vector<std::uint8_t> FileBytes(const std::string& name) {
        std::vector<std::uint8_t> bytes;
        ReadWholeFile(name, bytes);
        return bytes;
    }

    // A saved game as the game writes it, for the restores.
    SavedGame StoredGame() const {
        SavedGame game;
        game.password = "CLAVE";
        game.level = 7;
        game.keys = 4;
        game.shots = 3;
        game.score = 12345;
        game.timeUsed = 60;
        game.grid.fill(Floor);
        game.grid[(5 - 1) * kGridCols + (80 - 1)] = PlayerCell;  // row 5, column 80: sector 3
        game.grid[(6 - 1) * kGridCols + (80 - 1)] = Wall;
        game.grid[(7 - 1) * kGridCols + (82 - 1)] = ShotItem;
        return game;
    }

    void WriteSave(const std::string& name, const SavedGame& game) {
        WriteFile(name, Bytes(game));
    }

    static std::vector<std::uint8_t> Bytes(const SavedGame& game) {
        const SavedGameBytes bytes = EncodeSavedGame(game);
        return {bytes.begin(), bytes.end()};
    }
    static SavedGame Decoded(const std::vector<std::uint8_t>& bytes) {
        return DecodeSavedGame(std::span<const std::uint8_t, kSavedGameSize>(bytes.data(), kSavedGameSize));
    }

    WatchingHost play;
    std::vector<Screen> screens;
    std::vector<std::vector<std::string>> folders;
    int shotNumber = 0;
};

bool SameScreen(const Screen& a) { return a == Framebuffer(); }

// A real folder whose files may be changed but where none may be deleted: read-only for a
// player without rights to it, and append-only where the tests run as root, whom the rights do
// not stop. Given back as it was when the value goes. `Made()` is false where neither can be had
// (a file system without the flag, no right to set it).
class UndeletableFolder {
public:
    explicit UndeletableFolder(const fs::path& dir) : dir_(dir), probe_(dir / "probe") {
        std::ofstream(probe_).put('x');
        if (::geteuid() == 0) {
            fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            int flags = 0;
            if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
                flags |= FS_APPEND_FL;
                appendOnly_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
            }
        } else {
            fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        }
        // Whether it bites: a file here that cannot be deleted.
        made_ = ::unlink(probe_.c_str()) != 0;
        if (!made_) Undo();
    }
    ~UndeletableFolder() {
        Undo();
        std::error_code ec;
        fs::remove(probe_, ec);
    }
    UndeletableFolder(const UndeletableFolder&) = delete;
    UndeletableFolder& operator=(const UndeletableFolder&) = delete;
    bool Made() const { return made_; }

private:
    void Undo() {
        if (appendOnly_) {
            int flags = 0;
            if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_APPEND_FL;
                ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
            }
            appendOnly_ = false;
        }
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add);
    }
    fs::path dir_, probe_;
    int fd_ = -1;
    bool appendOnly_ = false;
    bool made_ = false;
};

// The dialogs draw in the play field, which is the viewport during play: their coordinates are
// the field's, one pixel right of and below the screen's.
constexpr int kField = 1;

// Whether the screen holds `text` at the field's (x, y) in `colour`, in the font of the dialogs.
bool Shown(const Screen& screen, int x, int y, const std::string& text, int colour) {
    return TextShownIn(screen, kField + x, kField + y, text, colour);
}
bool Shown(int x, int y, const std::string& text, int colour) { return Shown(Framebuffer(), x, y, text, colour); }

// The colour at the field's (x, y).
int At(const Screen& screen, int x, int y) { return screen[(kField + y) * kScreenWidth + kField + x]; }

// Whether the I/O message box stands with its top at the field's y.
bool IoMessageShown(const Screen& screen, int y) {
    const std::string text = "Error de Lectura/Escritura (I/O)";
    const int x = (GetMaxX() - TextWidth(text)) / 2;
    return Shown(screen, x + 5, y + 5, text, 0) && At(screen, x, y) == 0 && At(screen, x + 3, y + 3) == 2;
}

TEST_F(SavedGamesTest, ASaveWritesOneRecordOfTheGameAsItStandsAndEndsWithTheClosingScreen) {
    const Grid grid = State().labyrinth.grid;
    EXPECT_EQ(Save("juan", "clave"), 0);

    // The question, the file name field, the password field: each window as the dialog draws it.
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_TRUE(Shown(screens[0], 35, 38, "Desea grabar el juego (S/N)", 3));
    EXPECT_EQ(At(screens[0], 25, 30), 2);  // the frame's corner
    EXPECT_TRUE(Shown(screens[1], 30, 38, "Fichero:", 0));
    EXPECT_EQ(At(screens[1], 20, 30), 0);
    EXPECT_EQ(At(screens[1], 200, 40), 3);  // the window's fill
    EXPECT_TRUE(Shown(screens[2], 95, 38, "JUAN", 0));  // typed as capitals
    EXPECT_TRUE(Shown(screens[2], 50, 68, "Clave:", 0));
    EXPECT_EQ(At(screens[2], 200, 70), 1);
    // The last screen: "El juego fue grabado" over "Grabando el juego...".
    EXPECT_TRUE(Shown(50, 98, "El juego fue grabado", 2));
    EXPECT_EQ(At(Framebuffer(), 45, 95), 1);
    EXPECT_EQ(TextScreenRow(1), Cp437ToUtf8(TextScrambler(ScrambledCreditLine())));

    // Nothing in the folder while the player answers, types the name or the password; then one
    // record of exactly 3,265 bytes, named as typed with .CCL, nothing else left beside it, and
    // the ranking not written.
    for (const auto& folder : folders) EXPECT_TRUE(folder.empty());
    const std::vector<std::uint8_t> bytes = FileBytes("JUAN.CCL");
    ASSERT_EQ(bytes.size(), kSavedGameSize);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"JUAN.CCL"});
    const SavedGame game = Decoded(bytes);
    EXPECT_EQ(game.password, "CLAVE");
    EXPECT_EQ(bytes[0], 5);
    EXPECT_NE(std::string(bytes.begin() + 1, bytes.begin() + 6), "CLAVE");  // kept scrambled
    EXPECT_EQ(game.level, 3);
    EXPECT_EQ(game.keys, 2);
    EXPECT_EQ(game.shots, 1);
    EXPECT_EQ(game.score, 12345);
    EXPECT_EQ(game.timeUsed, 40);
    EXPECT_TRUE(std::equal(grid.begin(), grid.end(), game.grid.begin()));
}

TEST_F(SavedGamesTest, NoToEitherQuestionLeavesTheScreenExactlyAsItWasAndEveryOtherKeyIsIgnored) {
    const Screen before = Framebuffer();
    Answer({"x", "\r", "n"});
    EXPECT_EQ(RunToEnd(SaveGame), -1);
    EXPECT_EQ(screens.size(), 3u);  // the x and the Enter did not answer
    EXPECT_TRUE(SameScreen(before));
    Answer({"N"});
    EXPECT_EQ(RunToEnd(RestoreInPlay), -1);
    EXPECT_TRUE(Shown(screens[0], 30, 38, "Desea restaurar un juego (S/N)", 3));
    EXPECT_EQ(At(screens[0], 275, 30), 2);
    EXPECT_TRUE(SameScreen(before));
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(SavedGamesTest, EscInTheFileNameEndsTheNameAndTheSaveGoesOnWithWhatWasTyped) {
    Answer({"S", "ab\x1b", "\x1b"});
    EXPECT_EQ(RunToEnd(SaveGame), 0);
    EXPECT_EQ(FileBytes("AB.CCL").size(), kSavedGameSize);
}

TEST_F(SavedGamesTest, SavingOverAnOldSaveReplacesItWholeAndAFailedWriteKeepsTheOldOne) {
    WriteFile("Juan.ccl", std::vector<std::uint8_t>(5000, 0x55));
    EXPECT_EQ(Save("JUAN", "NUEVA"), 0);
    const std::vector<std::uint8_t> bytes = FileBytes("Juan.ccl");
    ASSERT_EQ(bytes.size(), kSavedGameSize);
    EXPECT_EQ(Decoded(bytes).password, "NUEVA");
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"Juan.ccl"});  // replaced under its own name

    // A disk that fills up before the whole record is written, and one where nothing can be
    // written at all. The old game had emptied the save by then; now the message comes, the
    // dialog closes and the old save is there as it was, with nothing left beside it.
    struct Case {
        const char* what;
        FileFaults faults;
        int messageY;  // the message under the note of the writing, or at once under the name
    };
    for (const Case& c : {Case{"full at the first byte", FileFaults{.writeFailsAt = 0}, 130},
                          Case{"full in the grid", FileFaults{.writeFailsAt = 1000}, 130},
                          Case{"full at the last byte", FileFaults{.writeFailsAt = kSavedGameSize - 1}, 130},
                          Case{"a folder the player may not write", FileFaults{.writeDenied = true}, 90}}) {
        SCOPED_TRACE(c.what);
        InPlay();
        const Screen before = Framebuffer();
        SetFileFaults(c.faults);
        Answer({"S", "JUAN\r", "OTRA\r", "x"});
        EXPECT_EQ(RunToEnd(SaveGame), -1);
        SetFileFaults({});
        const Screen& message = screens.back();
        if (c.messageY == 130) {
            ASSERT_EQ(screens.size(), 4u);
            EXPECT_TRUE(Shown(message, 50, 98, "Grabando el juego...", 2));
        } else {
            ASSERT_EQ(screens.size(), 3u);  // refused before the password
        }
        EXPECT_TRUE(IoMessageShown(message, c.messageY));
        EXPECT_TRUE(SameScreen(before));
        EXPECT_EQ(FileBytes("Juan.ccl"), bytes);
        EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"Juan.ccl"});
    }
}

TEST_F(SavedGamesTest, ASaveGivenUpAtThePasswordLeavesNoFile) {
    // The program ended while the password is asked for: the script has no more keys, or the
    // player closes the window.
    struct Case {
        const char* what;
        bool closeWindow;
    };
    for (const Case& c : {Case{"no more keys", false}, Case{"the window closed", true}}) {
        SCOPED_TRACE(c.what);
        InPlay();
        Answer({"S", "JUAN\r"});
        if (c.closeWindow) {
            auto answer = play.onWaitForKey;
            play.onWaitForKey = [this, answer] {
                answer();
                if (screens.size() == 3) WindowClosed();
            };
        }
        EXPECT_EQ(RunToEnd(SaveGame), c.closeWindow ? 0 : play.outOfKeysCode);
        ASSERT_EQ(screens.size(), 3u);
        EXPECT_TRUE(Shown(screens[2], 50, 68, "Clave:", 0));
        EXPECT_TRUE(FilesInFolder().empty());
    }
}

TEST_F(SavedGamesTest, NamesThatCouldLeaveTheGamesFolderOrAreNoPlainFileNameAreRefused) {
    struct Case {
        std::string name;
        bool allowed;
    };
    for (const Case& c : {Case{"JUAN", true}, Case{"MI PARTIDA 2", true}, Case{"A.B", true},
                          Case{std::string("\xA5U", 2), true},  // Ñ in code page 437
                          Case{" A", true}, Case{"", false}, Case{" ", false}, Case{"    ", false},
                          Case{".", false}, Case{"..", false}, Case{".OCULTA", false},
                          Case{"../JUAN", false}, Case{"A/B", false}, Case{"A\\B", false}, Case{"C:JUAN", false},
                          Case{"\\\\SERVIDOR", false}, Case{"JU\x01" "AN", false}, Case{"JUAN\x7F", false}}) {
        EXPECT_EQ(SavedGameNameAllowed(c.name), c.allowed) << "\"" << c.name << "\"";
    }

    // In the dialogs: the I/O message under the name window, nothing written or read anywhere,
    // and the game goes on.
    fs::create_directory(dir / "SUB");
    WriteSave("SUB/JUAN.CCL", StoredGame());
    WriteSave("   .CCL", StoredGame());  // a save of blanks an earlier version wrote: no name to find
    const Screen before = Framebuffer();
    for (const std::string name : {"../JUAN", "SUB/JUAN", "C:JUAN", "..", "", "   "}) {
        SCOPED_TRACE(name);
        Answer({"S", name + "\r", "x"});
        EXPECT_EQ(RunToEnd(SaveGame), -1);
        ASSERT_EQ(screens.size(), 3u);
        EXPECT_TRUE(IoMessageShown(screens[2], 90));
        EXPECT_TRUE(SameScreen(before));
        Answer({"S", name + "\r", "x"});
        EXPECT_EQ(RunToEnd(RestoreInPlay), -1);
        ASSERT_EQ(screens.size(), 3u);
        EXPECT_TRUE(IoMessageShown(screens[2], 90));
        EXPECT_TRUE(SameScreen(before));
        EXPECT_EQ(State().game.level, 3);
    }
    EXPECT_FALSE(fs::exists(dir.parent_path() / "JUAN.CCL"));
    EXPECT_EQ(FileBytes("SUB/JUAN.CCL").size(), kSavedGameSize);
    EXPECT_FALSE(fs::exists(dir.parent_path() / "JUAN.CCL.tmp"));
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"   .CCL", "SUB"}));
}

TEST_F(SavedGamesTest, ANameIsTheFilesNameInUtf8AndIsFoundAgainTheSameWay) {
    struct Case {
        std::string typed;  // code page 437, as the field gives it
        std::string file;   // the name on disk
    };
    for (const Case& c : {Case{"\xA4\xA5", "ñÑ.CCL"}, Case{"A\xA5O 2", "AÑO 2.CCL"}, Case{"\x82\xA0\x81", "éáü.CCL"},
                          Case{"JUAN", "JUAN.CCL"}}) {
        SCOPED_TRACE(c.file);
        InPlay();
        EXPECT_EQ(Save(c.typed, "CLAVE"), 0);
        EXPECT_EQ(FilesInFolder(), std::vector<std::string>{c.file});
        EXPECT_EQ(FileBytes(c.file).size(), kSavedGameSize);

        InPlay();
        State().game.level = 1;
        Answer({"S", c.typed + "\r", "CLAVE\r"});
        EXPECT_EQ(RunToEnd(RestoreInPlay), -1);
        EXPECT_EQ(State().game.level, 3);
        EXPECT_TRUE(FilesInFolder().empty());
    }

    // A save an earlier version wrote under the code page bytes of the name is found too, and
    // deleted as it is restored; the UTF-8 name comes first when both are there.
    WriteSave("A\xA5O.CCL", StoredGame());
    Answer({"S", "A\xA5O\r", "CLAVE\r"});
    EXPECT_EQ(RunToEnd(RestoreInPlay), -1);
    EXPECT_EQ(State().game.level, 7);
    EXPECT_TRUE(FilesInFolder().empty());
    SavedGame other = StoredGame();
    other.level = 9;
    WriteSave("A\xA5O.CCL", StoredGame());
    WriteSave("AÑO.CCL", other);
    Answer({"S", "A\xA5O\r", "CLAVE\r"});
    EXPECT_EQ(RunToEnd(RestoreInPlay), -1);
    EXPECT_EQ(State().game.level, 9);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"A\xA5O.CCL"});
}

TEST_F(SavedGamesTest, ASaveHasThePlayerWhereThePlayerStandsWhateverTheGridHoldsAndRestoresThere) {
    // The player stands at the middle sector's cell (10, 5), Grid (22, 35). A figure or a shot
    // may have written over that cell, or left an old player cell behind; the last player cell
    // row by row is where a restore puts the player.
    struct Case {
        const char* what;
        CellCode atPlayer;
        int oldRow, oldCol;  // an old player cell left in the grid; 0: none
    };
    for (const Case& c : {Case{"the player's cell lost to the floor", Floor, 0, 0},
                          Case{"the player's cell taken by the figure", Figure, 0, 0},
                          Case{"lost, and an old one above", Floor, 5, 5},
                          Case{"kept, and an old one below", PlayerCell, 30, 10}}) {
        SCOPED_TRACE(c.what);
        InPlay();
        GameState& s = State();
        GridCell(s.labyrinth.grid, kGridRow, kGridCol) = c.atPlayer;
        if (c.oldRow) GridCell(s.labyrinth.grid, c.oldRow, c.oldCol) = PlayerCell;
        const Grid grid = s.labyrinth.grid;
        EXPECT_EQ(Save("X", "CLAVE"), 0);
        const SavedGame saved = Decoded(FileBytes("X.CCL"));
        EXPECT_EQ(std::count(saved.grid.begin(), saved.grid.end(), PlayerCell), 1);
        EXPECT_EQ(GridCell(saved.grid, kGridRow, kGridCol), PlayerCell);
        for (int i = 0; i < kGridCells; ++i) {  // the rest as it was, the old player cell floor
            if (i == (kGridRow - 1) * kGridCols + kGridCol - 1) continue;
            EXPECT_EQ(saved.grid[i], grid[i] == PlayerCell ? Floor : grid[i]) << "cell " << i;
        }

        InPlay();
        s.labyrinth.grid.fill(Floor);
        s.labyrinth.startRow = 1;
        s.labyrinth.startCol = 1;
        Answer({"S", "X\r", "CLAVE\r"});
        EXPECT_EQ(RunToEnd(RestoreInPlay), -1);
        EXPECT_FALSE(fs::exists(dir / "X.CCL"));
        EXPECT_EQ(s.labyrinth.startRow, kGridRow);
        EXPECT_EQ(s.labyrinth.startCol, kGridCol);
        EXPECT_EQ(s.labyrinth.sector, 5);
        EXPECT_EQ(s.sector.playerRow, kRow);
        EXPECT_EQ(s.sector.playerCol, kCol);
        EXPECT_EQ(SpriteShownAt(kRow, kCol), FacingSprite[s.game.facing]);
    }
}

TEST_F(SavedGamesTest, ARestoreWithThePasswordPutsTheSavedGameInPlayAndDeletesTheFile) {
    const SavedGame stored = StoredGame();
    WriteSave("Juan.ccl", stored);  // names are matched without regard to case
    // What a restore keeps: the question flags, the map looks, the facing, the background.
    GameState& s = State();
    s.run.questionUsed.set(17);
    s.labyrinth.mapCount = 2;
    s.game.facing = Left;
    Answer({"S", "JUAN\r", "clave\r"});
    EXPECT_EQ(RunToEnd(RestoreInPlay), -1);
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_TRUE(Shown(screens[2], 50, 68, "Clave:", 0));

    EXPECT_FALSE(fs::exists(dir / "Juan.ccl"));
    EXPECT_EQ(s.game.level, 7);
    EXPECT_EQ(s.labyrinth.levelText, "07");
    EXPECT_EQ(s.labyrinth.keys, 4);
    EXPECT_EQ(s.labyrinth.shots, 3);
    EXPECT_EQ(s.game.score, 12345);
    EXPECT_EQ(s.labyrinth.timeUsed, 60);
    EXPECT_EQ(s.game.bonusCount, 3);  // the next bonus at 15,000
    EXPECT_TRUE(s.run.questionUsed.test(17));
    EXPECT_EQ(s.labyrinth.mapCount, 2);
    EXPECT_EQ(s.game.facing, Left);
    EXPECT_EQ(s.game.playerName, "ANA");
    EXPECT_EQ(s.game.baseName, "CIENCIAS");
    // The grid as saved, but for the wandering figure the sector placed anew.
    int differences = 0;
    for (std::size_t i = 0; i < s.labyrinth.grid.size(); ++i)
        if (s.labyrinth.grid[i] != stored.grid[i]) {
            EXPECT_EQ(s.labyrinth.grid[i], Figure);
            ++differences;
        }
    EXPECT_LE(differences, 1);
    EXPECT_EQ(s.labyrinth.startRow, 5);
    EXPECT_EQ(s.labyrinth.startCol, 80);
    EXPECT_EQ(s.labyrinth.sector, 3);
    EXPECT_EQ(s.labyrinth.startSector, 3);
    EXPECT_EQ(s.sector.playerRow, 5);
    EXPECT_EQ(s.sector.playerCol, 20);

    // On screen: sector 3 over the dialogs, "07", and the status line's counters and score.
    EXPECT_EQ(SpriteShownAt(5, 20), FacingSprite[Left]);
    EXPECT_EQ(SpriteShownAt(6, 20), sprite::Wall);
    EXPECT_EQ(SpriteShownAt(7, 22), sprite::ShotSupply);
    EXPECT_TRUE(TextShown(304, 0, "07", 2));
    EXPECT_TRUE(TextShown(220, 187, "4", 3));
    EXPECT_TRUE(TextShown(249, 187, "3", 3));
    EXPECT_TRUE(TextShown(270, 187, "12345", 1));
    // The time bar drawn from the time used: 60 units blanked at its right end.
    EXPECT_EQ(ScreenPixel(200 - 61, 189), 1);
    EXPECT_EQ(ScreenPixel(200 - 59, 189), 0);

    // The same file a second time: it is gone, and the I/O message says so.
    Answer({"S", "JUAN\r", "x"});
    EXPECT_EQ(RunToEnd(RestoreInPlay), -1);
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_TRUE(IoMessageShown(screens[2], 90));
    EXPECT_EQ(s.game.level, 7);
}

TEST_F(SavedGamesTest, RestoredCountersOfNoneShowNoneAndAnEarnedBonusIsNotGrantedAgain) {
    struct Case {
        std::int32_t score;
        std::int32_t bonusCount;
    };
    // A score a little above a multiple of 5,000: the old game reckoned the bonus step from the
    // score 100 points short and so paid that bonus a second time.
    for (const Case& c : {Case{5050, 2}, Case{4950, 1}, Case{0, 1}, Case{-300, 1}, Case{10000, 3}}) {
        SCOPED_TRACE(c.score);
        InPlay();
        SavedGame game = StoredGame();
        game.keys = 0;
        game.shots = 0;
        game.score = c.score;
        WriteSave("X.CCL", game);
        Answer({"S", "X\r", "CLAVE\r"});
        EXPECT_EQ(RunToEnd(RestoreInPlay), -1);
        const GameState& s = State();
        EXPECT_EQ(s.labyrinth.keys, 0);
        EXPECT_EQ(s.labyrinth.shots, 0);
        EXPECT_EQ(s.game.score, c.score);
        EXPECT_EQ(s.game.bonusCount, c.bonusCount);
        EXPECT_TRUE(TextShown(220, 187, "0", 3));
        EXPECT_TRUE(TextShown(249, 187, "0", 3));
        EXPECT_EQ(GetBkColor(), s.labyrinth.backgroundColour);
    }
}

TEST_F(SavedGamesTest, AnEmptyPasswordRestoresWithAnEmptyOneAndTheFigureSavedInTheGridIsNoGhost) {
    SavedGame game = StoredGame();
    game.password = "";
    // The wandering figure stood at row 5, column 85 when the game was saved.
    game.grid[(5 - 1) * kGridCols + (85 - 1)] = Figure;
    WriteSave("X.CCL", game);
    Answer({"S", "X\r", "\r"});
    EXPECT_EQ(RunToEnd(RestoreInPlay), -1);
    const GameState& s = State();
    EXPECT_EQ(s.game.level, 7);
    EXPECT_EQ(std::count(s.labyrinth.grid.begin(), s.labyrinth.grid.end(), Figure), FigureInSector() ? 1 : 0);
    if (!(s.sector.figRow == 5 && s.sector.figCol == 25)) {
        EXPECT_EQ(GridCell(s.labyrinth.grid, 5, 85), Floor);
    }
}

TEST_F(SavedGamesTest, AWrongPasswordIsDeniedAndKeepsTheFile) {
    WriteSave("X.CCL", StoredGame());
    const std::vector<std::uint8_t> bytes = FileBytes("X.CCL");
    const Screen before = Framebuffer();
    for (const std::string typed : {"CLAV", "CLAVES", "", " CLAVE"}) {
        SCOPED_TRACE(typed);
        Answer({"S", "X\r", typed + "\r", "x"});
        EXPECT_EQ(RunToEnd(RestoreInPlay), -1);
        ASSERT_EQ(screens.size(), 4u);
        EXPECT_TRUE(Shown(screens[3], 50, 98, "Acceso denegado...", 0));
        EXPECT_EQ(At(screens[3], 45, 95), 2);
        EXPECT_TRUE(SameScreen(before));
        EXPECT_EQ(FileBytes("X.CCL"), bytes);
        EXPECT_EQ(State().game.level, 3);
    }
}

TEST_F(SavedGamesTest, ADamagedSaveOrOneWithValuesNoGameHoldsIsRefusedBeforeAnythingIsDeletedAndStays) {
    // A save of the game's own, changed by `change`.
    const auto changed = [this](auto change) {
        SavedGame game = StoredGame();
        change(game);
        return Bytes(game);
    };
    const std::vector<std::uint8_t> good = Bytes(StoredGame());
    std::vector<std::uint8_t> shortFile(good.begin(), good.end() - 1);
    std::vector<std::uint8_t> longFile = good;
    longFile.push_back(0);
    const auto score = [&](std::int32_t value) { return changed([value](SavedGame& g) { g.score = value; }); };
    const auto time = [&](std::uint16_t value) { return changed([value](SavedGame& g) { g.timeUsed = value; }); };
    const Screen before = Framebuffer();
    for (const auto& [what, bytes] :
         {std::pair{"one byte short", shortFile}, std::pair{"one byte long", longFile},
          std::pair{"empty", std::vector<std::uint8_t>{}},
          std::pair{"labyrinth 0", changed([](SavedGame& g) { g.level = 0; })},
          std::pair{"labyrinth 16", changed([](SavedGame& g) { g.level = 16; })},
          std::pair{"no start cell", changed([](SavedGame& g) { std::replace(g.grid.begin(), g.grid.end(), PlayerCell, Floor); })},
          std::pair{"time used 143", time(143)}, std::pair{"time used 200", time(200)},
          std::pair{"time used 32768", time(32768)}, std::pair{"time used 65535 (-1)", time(65535)},
          std::pair{"score 100,000,001", score(100'000'001)}, std::pair{"score -100,000,001", score(-100'000'001)},
          std::pair{"score 2,000,000,000", score(2'000'000'000)}, std::pair{"the highest score", score(INT32_MAX)},
          std::pair{"the lowest score", score(INT32_MIN)}}) {
        SCOPED_TRACE(what);
        WriteFile("X.CCL", bytes);
        Answer({"S", "X\r", "x"});
        EXPECT_EQ(RunToEnd(RestoreInPlay), -1);
        // Refused at once, before the password is asked.
        ASSERT_EQ(screens.size(), 3u);
        EXPECT_TRUE(IoMessageShown(screens[2], 90));
        EXPECT_TRUE(SameScreen(before));
        EXPECT_EQ(FileBytes("X.CCL"), bytes);
        EXPECT_EQ(State().game.level, 3);
    }
}

TEST_F(SavedGamesTest, TheUtmostValuesAGameCanHoldAreRestored) {
    struct Case {
        const char* what;
        std::int32_t score;
        std::uint16_t timeUsed;
        std::uint8_t keys, shots;
    };
    for (const Case& c : {Case{"score 100,000,000", 100'000'000, 60, 4, 3}, Case{"score -100,000,000", -100'000'000, 60, 4, 3},
                          Case{"time used 139", 12345, 139, 4, 3}, Case{"255 keys and shots", 12345, 60, 255, 255}}) {
        SCOPED_TRACE(c.what);
        InPlay();
        SavedGame game = StoredGame();
        game.score = c.score;
        game.timeUsed = c.timeUsed;
        game.keys = c.keys;
        game.shots = c.shots;
        WriteSave("X.CCL", game);
        Answer({"S", "X\r", "CLAVE\r"});
        EXPECT_EQ(RunToEnd(RestoreInPlay), -1);
        const GameState& s = State();
        EXPECT_FALSE(fs::exists(dir / "X.CCL"));
        EXPECT_EQ(s.game.level, 7);
        EXPECT_EQ(s.game.score, c.score);
        EXPECT_EQ(s.labyrinth.timeUsed, c.timeUsed);
        EXPECT_EQ(s.labyrinth.keys, c.keys);
        EXPECT_EQ(s.labyrinth.shots, c.shots);
    }

    // Saved as the last tick used the time up: restored, and the time is up at once.
    InPlay();
    SavedGame game = StoredGame();
    game.timeUsed = 142;
    WriteSave("X.CCL", game);
    Answer({"S", "X\r", "CLAVE\r"});
    RunToEnd(RestoreInPlay);
    EXPECT_FALSE(fs::exists(dir / "X.CCL"));
    EXPECT_EQ(State().labyrinth.timeUsed, 142);
    EXPECT_TRUE(State().labyrinth.levelDone);
}

TEST_F(SavedGamesTest, ASaveThatCannotBeDeletedStaysWholeAndIsNotRestored) {
    // A save where the player may not change a thing, and a real folder where the save itself
    // may be written but not deleted. The old game emptied the file before it tried to delete
    // it, and so left it empty there, the game not restored.
    WriteSave("X.CCL", StoredGame());
    const std::vector<std::uint8_t> bytes = FileBytes("X.CCL");
    Screen before = Framebuffer();
    const auto refused = [&] {
        Answer({"S", "X\r", "CLAVE\r", "x"});
        EXPECT_EQ(RunToEnd(RestoreInPlay), -1);
        ASSERT_EQ(screens.size(), 4u);
        EXPECT_TRUE(IoMessageShown(screens[3], 100));
        EXPECT_TRUE(SameScreen(before));
        EXPECT_EQ(FileBytes("X.CCL"), bytes);
        EXPECT_EQ(State().game.level, 3);
        EXPECT_EQ(State().game.score, 12345);
    };
    {
        SCOPED_TRACE("every file read-only");
        SetFileFaults(FileFaults{.writeDenied = true});
        refused();
        SetFileFaults({});
    }

    // Where it can be deleted, the same save restores.
    Answer({"S", "X\r", "CLAVE\r"});
    EXPECT_EQ(RunToEnd(RestoreInPlay), -1);
    EXPECT_EQ(State().game.level, 7);
    EXPECT_TRUE(FilesInFolder().empty());

    {
        SCOPED_TRACE("a folder where nothing may be created or erased, its files writable");
        InPlay();
        WriteSave("X.CCL", StoredGame());
        before = Framebuffer();
        SetFileFaults(FileFaults{.folderLocked = true});
        refused();
        SetFileFaults({});
    }

    InPlay();
    WriteSave("X.CCL", StoredGame());
    before = Framebuffer();
    UndeletableFolder folder(dir);
    if (!folder.Made()) GTEST_SKIP() << "no folder can be had here where a file may not be deleted";
    SCOPED_TRACE("a folder where nothing is deleted");
    refused();
}

}  // namespace
}  // namespace zt::test

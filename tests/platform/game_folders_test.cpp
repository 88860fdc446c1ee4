// The game's two folders: names looked up in the play folder, then among the shipped files, which
// are only ever read; and the choice of the folders for a run from the build, an installed game,
// XDG_DATA_HOME and --dir.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/game_folders.h"
#include "support/test_support.h"

namespace zt::test {
namespace {

namespace fs = std::filesystem;


class FileFoldersTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Put(dir / "shipped/ZT.LAB", "lab");
        Put(dir / "shipped/CIENCIAS.pgs", "shipped ciencias");
        Put(dir / "shipped/HISTORIA.pgs", "shipped historia");
        Put(dir / "play/ciencias.PGS", "the player's ciencias");
        Put(dir / "play/PROPIA.pgs", "the player's own");
        SetFileFolders({(dir / "play").string(), (dir / "shipped").string()});
    }
};

// Reading: the play folder first, whatever the case, then the shipped files; the listing holds
// both, a shipped base hidden by the player's of the same name.
TEST_F(FileFoldersTest, NamesAreLookedUpInThePlayFolderThenAmongTheShippedFiles) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile("Zt.Lab", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "lab");
    ASSERT_TRUE(ReadWholeFile("CIENCIAS.PGS", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "the player's ciencias");
    EXPECT_TRUE(FileExists("historia.pgs"));
    EXPECT_FALSE(FileExists("GEOGRAFI.pgs"));
    EXPECT_EQ(ResolveFileName("zt.lab"), (dir / "shipped/ZT.LAB").string());
    EXPECT_EQ(ResolveFileName("NUEVO.rec"), (dir / "play/NUEVO.rec").string());
    EXPECT_EQ(ResolveFileName("../ZT.LAB"), "../ZT.LAB");  // no matching outside the folders
    EXPECT_EQ(Listed("*.pgs"), (std::vector<std::string>{"ciencias.PGS", "HISTORIA.pgs", "PROPIA.pgs"}));
}

// Writing: only ever in the play folder. A shipped file opens for reading alone (though the disk
// would let it be written), and creating, renaming or erasing a name that only the shipped folder
// holds leaves the shipped file as it was.
TEST_F(FileFoldersTest, ShippedFilesAreOnlyEverRead) {
    RecordFile f;
    f.Assign("HISTORIA.pgs");
    f.Reset(1, false);
    ASSERT_EQ(f.IoResult(), IoOk);
    EXPECT_FALSE(f.Writable());
    f.Close();
    f.Assign("PROPIA.pgs");
    f.Reset(1, false);
    ASSERT_EQ(f.IoResult(), IoOk);
    EXPECT_TRUE(f.Writable());
    f.Close();

    f.Assign("historia.pgs");
    f.Rewrite(1, false);
    ASSERT_EQ(f.IoResult(), IoOk);
    const std::uint8_t byte = 'x';
    f.Write(&byte, false);
    f.Close();
    EXPECT_EQ(Contents(dir / "play/historia.pgs"), "x");
    EXPECT_EQ(Contents(dir / "shipped/HISTORIA.pgs"), "shipped historia");

    EXPECT_EQ(EraseFile("ZT.LAB"), IoFileNotFound);
    EXPECT_EQ(RenameFile("ZT.LAB", "OTRO.LAB"), IoFileNotFound);
    EXPECT_TRUE(WriteWholeFile("ZT.LAB", {'n', 'e', 'w'}));
    EXPECT_EQ(Contents(dir / "play/ZT.LAB"), "new");
    EXPECT_EQ(Contents(dir / "shipped/ZT.LAB"), "lab");
    EXPECT_EQ(EraseFile("zt.lab"), IoOk);  // the player's copy
    EXPECT_EQ(Contents(dir / "shipped/ZT.LAB"), "lab");
    EXPECT_TRUE(FileExists("ZT.LAB"));  // the shipped one again
}

class ChooseFoldersTest : public GameTest {
protected:
    FolderInputs Installed() {
        Put(dir / "prefix/share/zantiro/ZT.LAB", "lab");
        fs::create_directories(dir / "prefix/bin");
        fs::create_directories(dir / "home");
        return {(dir / "prefix/bin").string(), "../share/zantiro", "", "", (dir / "home").string()};
    }
    bool Choose(const FolderInputs& in) {
        error.clear();
        return ChooseFileFolders(in, folders, error);
    }
    FileFolders folders;
    std::string error;
};

// From the build: no data beside the program, so the current directory alone, as the old game.
TEST_F(ChooseFoldersTest, ARunFromTheBuildPlaysInTheCurrentDirectory) {
    fs::create_directories(dir / "build");
    ASSERT_TRUE(Choose({(dir / "build").string(), "../share/zantiro", "", "", (dir / "home").string()})) << error;
    EXPECT_EQ(folders.play, "");
    EXPECT_EQ(folders.shipped, "");
    EXPECT_FALSE(fs::exists(dir / "home"));
}

// Installed: the shipped files from the prefix, the play folder made in the data home on the first
// start, for the user alone and with its note; a later start finds it and adds nothing.
TEST_F(ChooseFoldersTest, AnInstalledGamePlaysInThePlayersDataFolder) {
    const FolderInputs in = Installed();
    ASSERT_TRUE(Choose(in)) << error;
    const fs::path player = dir / "home/.local/share/zantiro";
    EXPECT_EQ(folders.shipped, (dir / "prefix/share/zantiro").string());
    EXPECT_EQ(folders.play, player.string());
    ASSERT_TRUE(fs::is_directory(player));
    EXPECT_EQ(fs::status(player).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(dir / "home/.local").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_NE(Contents(player / kPlayerFolderNote).find("NOMBRE.rec"), std::string::npos);

    fs::remove(player / kPlayerFolderNote);
    ASSERT_TRUE(Choose(in)) << error;
    EXPECT_TRUE(fs::is_empty(player));

    // XDG_DATA_HOME when it is an absolute path; a relative one is ignored, as the XDG rules say.
    FolderInputs xdg = in;
    xdg.xdgDataHome = (dir / "xdg").string();
    ASSERT_TRUE(Choose(xdg)) << error;
    EXPECT_EQ(folders.play, (dir / "xdg/zantiro").string());
    xdg.xdgDataHome = "relative/data";
    EXPECT_EQ(PlayerDataFolder(xdg), player.string());
}

TEST_F(ChooseFoldersTest, DirPlaysInTheFolderGivenAndNothingElseIsMade) {
    fs::create_directories(dir / "clase");
    FolderInputs in = Installed();
    in.dirFlag = (dir / "clase").string();
    ASSERT_TRUE(Choose(in)) << error;
    EXPECT_EQ(folders.play, in.dirFlag);
    EXPECT_EQ(folders.shipped, (dir / "prefix/share/zantiro").string());
    EXPECT_TRUE(fs::is_empty(dir / "home"));

    in.dirFlag = (dir / "no-such").string();
    EXPECT_FALSE(Choose(in));
    EXPECT_EQ(error, "--dir " + in.dirFlag + ": no such folder");
}

// Without a home, or with a file where the folder should be, the run stops with one line.
TEST_F(ChooseFoldersTest, APlayersFolderThatCannotBeMadeIsSaid) {
    FolderInputs in = Installed();
    Put(dir / "home/.local/share", "a file in the way");
    EXPECT_FALSE(Choose(in));
    EXPECT_NE(error.find("cannot make the folder " + (dir / "home/.local/share/zantiro").string()),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("--dir FOLDER"), std::string::npos);
    in.home.clear();
    EXPECT_FALSE(Choose(in));
    EXPECT_NE(error.find("no home folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace zt::test

// The file services in a folder that others can write into, as a class's shared folder: links
// planted under the game's file names, links that stay within the game's folders, a pipe under
// a name; and the bases of long names, listed by their first eight letters and found again by
// them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/test_support.h"

namespace zt::test {
namespace {

namespace fs = std::filesystem;


int ResetResult(const std::string& name, bool* writable = nullptr) {
    RecordFile f;
    f.Assign(name);
    f.Reset(1, false);
    const int result = f.IoResult();
    if (writable) *writable = f.Writable();
    return result;
}

int RewriteResult(const std::string& name) {
    RecordFile f;
    f.Assign(name);
    f.Rewrite(1, false);
    const int result = f.IoResult();
    if (result == IoOk) {
        const std::uint8_t byte = 'w';
        f.Write(&byte, false);
    }
    return result;
}

// A play folder as a class shares it, the shipped files of an installed game, and a folder of
// another user's, outside both.
class SharedFolderTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Put(dir / "play/CIENCIAS.pgs", "the class's base");
        Put(dir / "shipped/ZT.LAB", "lab");
        Put(dir / "shipped/HISTORIA.pgs", "shipped historia");
        Put(outside, "another user's file");
        SetFileFolders({(dir / "play").string(), (dir / "shipped").string()});
    }
    fs::path play() const { return dir / "play"; }
    const fs::path outside = dir / "fuera/secreto";
};

// A link planted under a name the game reads, writes, appends to or empties, to a file outside
// the game's folders, or to where one would be made: none of it reaches there. The game's names
// and the names its temporaries once had, in any case.
TEST_F(SharedFolderTest, ALinkToOutsideIsNeitherReadNorWrittenNorEmptied) {
    const fs::path absent = dir / "fuera/nuevo";
    for (const char* name : {"CIENCIAS.rec", "ciencias.REC", "CIENCIAS.SDF", "PARTIDA.CCL", "CIENCIAS.re$",
                             "PARTIDA.CCL.tmp", "CIENCIAS.pgs.part", "CIENCIAS.AUT.part"}) {
        for (const fs::path& target : {outside, absent}) {
            SCOPED_TRACE(std::string(name) + " -> " + target.string());
            fs::create_symlink(target, play() / name);
            const std::string asked = name == std::string("ciencias.REC") ? "CIENCIAS.rec" : name;
            EXPECT_EQ(ResetResult(asked), IoAccessDenied);
            EXPECT_EQ(RewriteResult(asked), IoAccessDenied);
            EXPECT_FALSE(WriteWholeFile(asked, {'w'}));
            std::vector<std::uint8_t> bytes;
            EXPECT_FALSE(ReadWholeFile(asked, bytes));
            EXPECT_FALSE(FileExists(asked));
            EXPECT_EQ(Contents(outside), "another user's file");
            EXPECT_FALSE(fs::exists(absent));

            // A new file renamed over the name replaces the link, not what it leads to.
            Put(play() / "NUEVO.tmp", "new");
            ASSERT_EQ(RenameFile("NUEVO.tmp", asked), IoOk);
            EXPECT_FALSE(fs::is_symlink(play() / name));
            EXPECT_EQ(Contents(play() / name), "new");
            EXPECT_EQ(Contents(outside), "another user's file");
            EXPECT_FALSE(fs::exists(absent));
            fs::remove(play() / name);

            // Erasing the name takes the link away and leaves its target.
            fs::create_symlink(target, play() / name);
            EXPECT_EQ(EraseFile(asked), IoOk);
            EXPECT_FALSE(fs::is_symlink(play() / name));
            EXPECT_EQ(Contents(outside), "another user's file");
        }
    }
    // The search lists no link to outside, and a link is never the file renamed.
    fs::create_symlink(outside, play() / "AJENA.pgs");
    EXPECT_EQ(Listed("*.pgs"), (std::vector<std::string>{"CIENCIAS.pgs", "HISTORIA.pgs"}));
    EXPECT_EQ(RenameFile("AJENA.pgs", "OTRA.pgs"), IoAccessDenied);
    EXPECT_EQ(Contents(outside), "another user's file");
}

// A link within the folder, or into the shipped files, is another name of a file the game may
// read: it is read and listed, never written through (the update is for reading alone), and a
// chain of them is followed while it stays there. A link to a folder under the play folder, a
// loop and a link of the shipped files into the play folder's place are the other cases.
TEST_F(SharedFolderTest, ALinkWithinTheGamesFoldersIsReadButNeverWrittenThrough) {
    fs::create_symlink("CIENCIAS.pgs", play() / "MISMA.pgs");
    fs::create_symlink(play() / "MISMA.pgs", play() / "CADENA.pgs");
    fs::create_symlink("../play/CIENCIAS.pgs", play() / "RODEO.pgs");
    fs::create_symlink(dir / "shipped/ZT.LAB", play() / "ZT.LAB");
    Put(play() / "sub/DENTRO.pgs", "below");
    fs::create_symlink("sub/DENTRO.pgs", play() / "DENTRO.pgs");
    fs::create_symlink("BUCLE2.pgs", play() / "BUCLE1.pgs");
    fs::create_symlink("BUCLE1.pgs", play() / "BUCLE2.pgs");

    for (const char* name : {"MISMA.pgs", "CADENA.pgs", "RODEO.pgs"}) {
        SCOPED_TRACE(name);
        bool writable = true;
        EXPECT_EQ(ResetResult(name, &writable), IoOk);
        EXPECT_FALSE(writable);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(ReadWholeFile(name, bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "the class's base");
        EXPECT_EQ(RewriteResult(name), IoAccessDenied);
        EXPECT_FALSE(WriteWholeFile(name, {'w'}));
        EXPECT_EQ(Contents(play() / "CIENCIAS.pgs"), "the class's base");
    }
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile("ZT.LAB", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "lab");
    EXPECT_EQ(ResetResult("DENTRO.pgs"), IoAccessDenied);
    EXPECT_EQ(ResetResult("BUCLE1.pgs"), IoAccessDenied);
    EXPECT_EQ(Listed("*.pgs"), (std::vector<std::string>{"CADENA.pgs", "CIENCIAS.pgs", "HISTORIA.pgs",
                                                         "MISMA.pgs", "RODEO.pgs"}));
}

// The shipped files may be links of the installation (a distribution's files spread over its
// folders): they are followed wherever they lead, for reading, and listed.
TEST_F(SharedFolderTest, TheShippedFilesAreReadThroughTheirLinks) {
    Put(dir / "doc/ZT.HLP", "help");
    Put(dir / "doc/GEOGRAFI.pgs", "shipped geografia");
    fs::create_symlink("../doc/ZT.HLP", dir / "shipped/ZT.HLP");
    fs::create_symlink(dir / "doc/GEOGRAFI.pgs", dir / "shipped/GEOGRAFI.pgs");
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines("zt.hlp", lines));
    EXPECT_EQ(lines, std::vector<std::string>{"help"});
    bool writable = true;
    EXPECT_EQ(ResetResult("GEOGRAFI.pgs", &writable), IoOk);
    EXPECT_FALSE(writable);
    EXPECT_EQ(Listed("*.pgs"), (std::vector<std::string>{"CIENCIAS.pgs", "GEOGRAFI.pgs", "HISTORIA.pgs"}));
}

// A pipe or a folder under a game file's name is no file: the game neither waits on it for ever
// nor takes it for one.
TEST_F(SharedFolderTest, APipeOrAFolderUnderAGameFileNameIsNoFile) {
    ASSERT_EQ(::mkfifo((play() / "CIENCIAS.rec").c_str(), 0666), 0);
    fs::create_directory(play() / "CIENCIAS.SDF");
    for (const char* name : {"CIENCIAS.rec", "CIENCIAS.SDF"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ResetResult(name), IoFileNotFound);
        std::vector<std::uint8_t> bytes;
        EXPECT_FALSE(ReadWholeFile(name, bytes));
        EXPECT_FALSE(WriteWholeFile(name, {'w'}));
        EXPECT_EQ(RewriteResult(name), IoAccessDenied);
    }
    EXPECT_EQ(Listed("*.*"), (std::vector<std::string>{"CIENCIAS.pgs", "HISTORIA.pgs", "ZT.LAB"}));
}

// Bases of names longer than 8.3 go by their first eight letters, when those are free, and every
// file of the base is found again by that name, in any case; a name of letters beyond ASCII in
// the code page, and back in UTF-8 on the disk. What cannot be listed is said, with why.
TEST_F(SharedFolderTest, LongNamesGoByTheirFirstEightLettersWhileThoseAreFree) {
    for (const char* name : {"Matematicas.pgs", "Matematicas.AUT", "LENGUA 1.pgs", "ESPAÑA.pgs", "Quimica de hoy.pgs",
                             "Historia del arte.pgs", "Geografia fisica.pgs", "Geografia humana.pgs", "Mates.v2.pgs",
                             "Ελληνικά.pgs", "Matematicas.pgsx", "notas.txt"})
        Put(play() / name, name);

    EXPECT_EQ(Listed("*.pgs"), (std::vector<std::string>{"CIENCIAS.pgs", "ESPA\xA5" "A.pgs", "HISTORIA.pgs",
                                                         "LENGUA 1.pgs", "Matemati.pgs", "Quimica.pgs"}));
    const std::vector<UnlistedFile> unlisted = UnlistedFiles("*.pgs");
    std::vector<std::pair<std::string, UnlistedFile::Why>> got;
    for (const UnlistedFile& f : unlisted) got.emplace_back(f.name, f.why);
    using Why = UnlistedFile::Why;
    EXPECT_EQ(got, (std::vector<std::pair<std::string, Why>>{{"Geografia fisica.pgs", Why::NameTaken},
                                                             {"Geografia humana.pgs", Why::NameTaken},
                                                             {"Historia del arte.pgs", Why::NameTaken},
                                                             {"Mates.v2.pgs", Why::NameUnusable},
                                                             {"Ελληνικά.pgs", Why::NameUnusable}}));

    struct Case {
        const char* asked;
        fs::path found;
    } cases[] = {
        {"Matemati.pgs", play() / "Matematicas.pgs"},
        {"MATEMATI.aut", play() / "Matematicas.AUT"},
        {"Quimica.PGS", play() / "Quimica de hoy.pgs"},
        {"ESPA\xA5" "A.pgs", play() / "ESPAÑA.pgs"},
        {"espa\xA4" "a.pgs", play() / "ESPAÑA.pgs"},  // ñ and Ñ alike
        {"ESPAÑA.pgs", play() / "ESPAÑA.pgs"},        // the name given as on the disk
        {"HISTORIA.pgs", dir / "shipped/HISTORIA.pgs"},  // a name of its own before a cut one
        {"Geografi.pgs", play() / "Geografi.pgs"},       // two cut to it: neither, as a new file
        {"Matemati.rec", play() / "Matemati.rec"},
        {"ESPA\xA5" "A.rec", play() / "ESPAÑA.rec"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveFileName(c.asked), c.found.string()) << c.asked;

    // The base is read from its long file; its ranking is made, and found again, under the name
    // the game knows, in UTF-8 when it has an Ñ, whichever way the name comes.
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile("MATEMATI.PGS", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Matematicas.pgs");
    EXPECT_FALSE(FileExists("Geografi.pgs"));
    for (const char* name : {"Matemati.rec", "ESPA\xA5" "A.rec", "ESPAÑA.SDF"}) ASSERT_EQ(RewriteResult(name), IoOk) << name;
    EXPECT_EQ(Contents(play() / "Matemati.rec"), "w");
    EXPECT_EQ(Contents(play() / "ESPAÑA.rec"), "w");
    EXPECT_EQ(Contents(play() / "ESPAÑA.SDF"), "w");
    RecordFile temp;
    temp.RewriteUnique("ESPA\xA5" "A.rec", 1, false);
    ASSERT_EQ(temp.IoResult(), IoOk);
    temp.Close();
    EXPECT_EQ(RenameFile(temp.Name(), "espa\xA4" "a.REC"), IoOk);
    EXPECT_EQ(Contents(play() / "ESPAÑA.rec"), "");
    EXPECT_EQ(ResetResult("ESPAÑA.rec"), IoOk);

    // A file that takes the short name as its own hides the long one from then on.
    Put(play() / "MATEMATI.PGS", "own");
    EXPECT_EQ(ResolveFileName("Matemati.pgs"), (play() / "MATEMATI.PGS").string());
    EXPECT_EQ(UnlistedFiles("*.pgs").size(), unlisted.size() + 1);
}

}  // namespace
}  // namespace zt::test

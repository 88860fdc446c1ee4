// The hall of fame: the winner added to NAME.SDF as one 24-byte record, after the last whole
// record of a damaged file, and the list typed into the mirror, its last 18 lines when it is
// longer; a file that cannot be made, written, read or locked asked again after each key, given
// up with Esc with the file as it was and what it holds listed.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "finale/finale_test_support.h"
#include "formats/hall_of_fame_record.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "records/hall_of_fame.h"
#include "shell/shell_test_support.h"
#include "support/test_support.h"
#include "ui/mirror.h"

namespace zt::test {
namespace {

namespace fs = std::filesystem;

// Nothing of colour 1 (the list's) in the mirror's text column below the lines listed, down to
// the bottom of the screen.
bool NothingListedFrom(int y) {
    for (int yy = y; yy < kScreenHeight; ++yy)
        for (int x = 100; x <= 230; ++x)
            if (Framebuffer()[yy * kScreenWidth + x] == 1) return false;
    return true;
}

class HallOfFameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitGraph(CgaDriver, CgaMode1, "");
        // A mirror of black glass in a frame, kept as the challenge keeps it, and the victory's
        // text over it, which the list replaces.
        SetFillStyle(SolidFill, 3);
        Bar(0, 0, 319, 199);
        SetFillStyle(SolidFill, 0);
        Bar(95, 25, 225, 175);
        SaveMirror();
        SetFillStyle(SolidFill, 2);
        Bar(109, 28, 214, 120);
        GameState& s = State();
        s.game.baseName = "CIENCIAS";
        s.game.playerName = "ANA";
        s.game.score = 12500;
        host.onWaitForKey = [this] { waits.push_back(Framebuffer()); };
    }

    static std::vector<std::uint8_t> Bytes(const HallOfFameRecord& record) {
        const HallOfFameRecordBytes bytes = EncodeHallOfFameRecord(record);
        return {bytes.begin(), bytes.end()};
    }
    static std::vector<std::uint8_t> FileBytes() {
        std::vector<std::uint8_t> bytes;
        ReadWholeFile("CIENCIAS.SDF", bytes);
        return bytes;
    }

    // Whether `screen` shows the message box of ShowMessage with `text` in the triplex font.
    static bool MessageShownIn(const Screen& screen, const std::string& text) {
        SetTextStyle(TriplexFont, HorizDir, 1);
        const int x = (GetMaxX() - TextWidth(text)) / 2;
        return TextShownIn(screen, x + 5, 105, text, 0, TriplexFont, 1);
    }
    // The lines of the list from the first on, 7 pixels apart, and nothing listed below them.
    static void ExpectListed(const std::vector<std::string>& lines) {
        for (std::size_t k = 0; k < lines.size(); ++k)
            EXPECT_TRUE(TypedTextShown(109, 50 + 7 * static_cast<int>(k), lines[k], 1)) << "line " << k + 1 << ": " << lines[k];
        EXPECT_TRUE(NothingListedFrom(50 + 7 * static_cast<int>(lines.size())));
    }
    // Nothing in the folder but the hall of fame and the lock file the games take turns by.
    bool OnlyTheHallOfFameIsLeft() const {
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name != "CIENCIAS.SDF" && name != "CIENCIAS.SDF.lock") {
                ADD_FAILURE() << name << " was left in the folder";
                return false;
            }
        }
        return true;
    }

    std::vector<Screen> waits;
};

const std::string kCannotCreate = "ERROR CREANDO \"SALON DE LA FAMA\"";
const std::string kCannotRead = "ERROR LEYENDO \"SALON DE LA FAMA\"";

TEST_F(HallOfFameTest, TheFirstWinnerMakesTheFileOfOneRecordAndIsListedAlone) {
    EXPECT_EQ(RunToEnd(HallOfFameEntry), -1);
    EXPECT_TRUE(waits.empty());  // created silently

    const std::vector<std::uint8_t> bytes = FileBytes();
    EXPECT_EQ(bytes, Bytes({"ANA", "12500"}));
    EXPECT_EQ(bytes[0], 3);
    EXPECT_NE(std::string(bytes.begin() + 1, bytes.begin() + 4), "ANA");  // kept scrambled
    EXPECT_EQ(bytes[13], 5);

    EXPECT_TRUE(TextShown(109, 30, "SALON DE LA FAMA:", 2, SmallFont, 4));
    EXPECT_TRUE(TypedTextShown(109, 50, "ANA --> 12500", 1));
    EXPECT_TRUE(NothingListedFrom(57));
    EXPECT_EQ(Framebuffer()[100 * kScreenWidth + 200], 0);  // the victory text is gone, the glass back
    EXPECT_EQ(Framebuffer()[100 * kScreenWidth + 92], 3);
}

TEST_F(HallOfFameTest, TheWinnerGoesAfterTheLastWholeRecordOverADamagedTailAndEveryLineIsListed) {
    // Three winners before, the third with length bytes past its fields (200 and 99), and ten
    // bytes of a record never finished.
    std::vector<std::uint8_t> file = Bytes({"LUIS", "-250"});
    const std::vector<std::uint8_t> second = Bytes({"MARIA", "31000"});
    std::vector<std::uint8_t> damaged = Bytes({"ABCDEFGHIJKL", "1234567890"});
    damaged[0] = 200;
    damaged[13] = 99;
    file.insert(file.end(), second.begin(), second.end());
    file.insert(file.end(), damaged.begin(), damaged.end());
    const std::vector<std::uint8_t> whole = file;
    file.insert(file.end(), 10, 0x41);
    WriteFile("ciencias.sdf", file);  // names are matched without regard to case
    State().game.score = -40;

    EXPECT_EQ(RunToEnd(HallOfFameEntry), -1);
    std::vector<std::uint8_t> expected = whole;
    const std::vector<std::uint8_t> winner = Bytes({"ANA", "-40"});
    expected.insert(expected.end(), winner.begin(), winner.end());
    std::vector<std::uint8_t> bytes;
    ReadWholeFile("ciencias.sdf", bytes);
    EXPECT_EQ(bytes, expected);
    EXPECT_FALSE(fs::exists(dir / "CIENCIAS.SDF") && fs::exists(dir / "ciencias.sdf") &&
                 !fs::equivalent(dir / "CIENCIAS.SDF", dir / "ciencias.sdf"));

    // In the order of the victories, 7 pixels a line; the damaged record's texts are cut to
    // their 12 and 10 characters and the line to 24.
    EXPECT_TRUE(TypedTextShown(109, 50, "LUIS --> -250", 1));
    EXPECT_TRUE(TypedTextShown(109, 57, "MARIA --> 31000", 1));
    EXPECT_TRUE(TypedTextShown(109, 64, "ABCDEFGHIJKL --> 1234567", 1));
    EXPECT_TRUE(TypedTextShown(109, 71, "ANA --> -40", 1));
    EXPECT_TRUE(NothingListedFrom(78));
}

TEST_F(HallOfFameTest, AFileThatCannotBeMadeIsTriedAgainAfterEachKeyAndEscGivesUpWritingNothing) {
    // A folder of the file's name stands where the file should go.
    fs::create_directory(dir / "CIENCIAS.SDF");
    const std::string message = "ERROR CREANDO \"SALON DE LA FAMA\"";
    int attempts = 0;
    host.onWaitForKey = [&] {
        waits.push_back(Framebuffer());
        if (++attempts == 2) fs::remove(dir / "CIENCIAS.SDF");  // put right between two attempts
        PushKey('x');
    };
    EXPECT_EQ(RunToEnd(HallOfFameEntry), -1);
    ASSERT_EQ(waits.size(), 2u);
    SetTextStyle(TriplexFont, HorizDir, 1);
    const int x = (GetMaxX() - TextWidth(message)) / 2;
    EXPECT_TRUE(TextShownIn(waits[1], x + 5, 105, message, 0, TriplexFont, 1));
    EXPECT_EQ(waits[1][100 * kScreenWidth + x], 0);
    EXPECT_EQ(waits[1][103 * kScreenWidth + x + 3], 2);
    EXPECT_EQ(FileBytes(), Bytes({"ANA", "12500"}));
    EXPECT_TRUE(TypedTextShown(109, 50, "ANA --> 12500", 1));

    // Esc on the message: the attempts end, nothing is written, and the winner still sees the
    // hall of fame's heading with the name.
    fs::remove(dir / "CIENCIAS.SDF");
    fs::create_directory(dir / "CIENCIAS.SDF");
    waits.clear();
    host.onWaitForKey = [&] {
        waits.push_back(Framebuffer());
        PushKey(27);
    };
    EXPECT_EQ(RunToEnd(HallOfFameEntry), -1);
    EXPECT_EQ(waits.size(), 1u);
    EXPECT_TRUE(fs::is_directory(dir / "CIENCIAS.SDF"));
    EXPECT_TRUE(TextShown(109, 30, "SALON DE LA FAMA:", 2, SmallFont, 4));
    EXPECT_TRUE(TypedTextShown(109, 50, "ANA --> 12500", 1));
    EXPECT_TRUE(NothingListedFrom(57));
}

TEST_F(HallOfFameTest, AFileThatCannotBeReadOrChangedIsAnErrorOfReadingAndEscListsWhatItHolds) {
    const std::vector<std::uint8_t> luis = Bytes({"LUIS", "900"}), maria = Bytes({"MARIA", "31000"});
    std::vector<std::uint8_t> before = luis;
    before.insert(before.end(), maria.begin(), maria.end());
    struct Case {
        const char* what;
        std::function<void()> fault;
        std::vector<std::string> listed;  // after Esc: what could be read, then the winner
    };
    const Case cases[] = {
        {"every file may only be read", [] { SetFileFaults({.writeDenied = true}); },
         {"LUIS --> 900", "MARIA --> 31000", "ANA --> 12500"}},
        {"another game keeps the lock (a folder stands for its lock file)",
         [this] { fs::create_directory(dir / "CIENCIAS.SDF.lock"); }, {"ANA --> 12500"}},
        {"the disk fails in the second record", [] { SetFileFaults({.readFailsAt = 30}); },
         {"LUIS --> 900", "ANA --> 12500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("CIENCIAS.SDF", before);
        c.fault();
        waits.clear();
        host.onWaitForKey = [&] {
            waits.push_back(Framebuffer());
            PushKey(27);
        };
        EXPECT_EQ(RunToEnd(HallOfFameEntry), -1);
        ASSERT_EQ(waits.size(), 1u);
        EXPECT_TRUE(MessageShownIn(waits[0], kCannotRead));
        EXPECT_TRUE(TextShown(109, 30, "SALON DE LA FAMA:", 2, SmallFont, 4));
        ExpectListed(c.listed);
        SetFileFaults({});
        fs::remove(dir / "CIENCIAS.SDF.lock");
        EXPECT_EQ(FileBytes(), before);
        EXPECT_TRUE(OnlyTheHallOfFameIsLeft());
    }

    // A file that this user may really only read, where the user is held to it.
    WriteFile("CIENCIAS.SDF", before);
    fs::permissions(dir / "CIENCIAS.SDF", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (!std::fstream(dir / "CIENCIAS.SDF", std::ios::in | std::ios::out)) {
        waits.clear();
        EXPECT_EQ(RunToEnd(HallOfFameEntry), -1);
        ASSERT_EQ(waits.size(), 1u);
        EXPECT_TRUE(MessageShownIn(waits[0], kCannotRead));
        ExpectListed({"LUIS --> 900", "MARIA --> 31000", "ANA --> 12500"});
    }
    fs::permissions(dir / "CIENCIAS.SDF", fs::perms::owner_all);
    EXPECT_EQ(FileBytes(), before);

    // Put right while the message waits (the other game done): the next attempt keeps the winner.
    fs::create_directory(dir / "CIENCIAS.SDF.lock");
    waits.clear();
    host.onWaitForKey = [&] {
        waits.push_back(Framebuffer());
        fs::remove(dir / "CIENCIAS.SDF.lock");
        PushKey(' ');
    };
    EXPECT_EQ(RunToEnd(HallOfFameEntry), -1);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_TRUE(MessageShownIn(waits[0], kCannotRead));
    std::vector<std::uint8_t> after = before;
    const std::vector<std::uint8_t> ana = Bytes({"ANA", "12500"});
    after.insert(after.end(), ana.begin(), ana.end());
    EXPECT_EQ(FileBytes(), after);
    ExpectListed({"LUIS --> 900", "MARIA --> 31000", "ANA --> 12500"});
}

TEST_F(HallOfFameTest, AFullDiskKeepsTheFileAsItWasAndSaysSoUntilEscOrRoom) {
    const std::vector<std::uint8_t> luis = Bytes({"LUIS", "900"}), maria = Bytes({"MARIA", "31000"});
    std::vector<std::uint8_t> before = luis;
    before.insert(before.end(), maria.begin(), maria.end());
    // The disk fills up after so many bytes of the new list (two old records and the winner).
    for (const std::int64_t full : {0, 16, 24, 40, 60}) {
        SCOPED_TRACE("room for " + std::to_string(full) + " bytes");
        WriteFile("CIENCIAS.SDF", before);
        SetFileFaults({.writeFailsAt = full});
        waits.clear();
        // A key tries again on the disk still full; Esc gives up.
        host.onWaitForKey = [&] {
            waits.push_back(Framebuffer());
            PushKey(waits.size() < 2 ? ' ' : 27);
        };
        EXPECT_EQ(RunToEnd(HallOfFameEntry), -1);  // no run-time error
        ASSERT_EQ(waits.size(), 2u);
        EXPECT_TRUE(MessageShownIn(waits[0], kCannotCreate));
        EXPECT_TRUE(MessageShownIn(waits[1], kCannotCreate));
        SetFileFaults({});
        EXPECT_EQ(FileBytes(), before);
        EXPECT_TRUE(OnlyTheHallOfFameIsLeft());
        ExpectListed({"LUIS --> 900", "MARIA --> 31000", "ANA --> 12500"});
    }

    // The first winner of a base on a full disk: no file is left at all.
    fs::remove(dir / "CIENCIAS.SDF");
    SetFileFaults({.writeFailsAt = 10});
    waits.clear();
    host.onWaitForKey = [&] {
        waits.push_back(Framebuffer());
        PushKey(27);
    };
    EXPECT_EQ(RunToEnd(HallOfFameEntry), -1);
    EXPECT_EQ(waits.size(), 1u);
    SetFileFaults({});
    EXPECT_FALSE(fs::exists(dir / "CIENCIAS.SDF"));
    EXPECT_TRUE(OnlyTheHallOfFameIsLeft());

    // Room made while the message waits: the winner goes in whole.
    WriteFile("CIENCIAS.SDF", before);
    SetFileFaults({.writeFailsAt = 40});
    waits.clear();
    host.onWaitForKey = [&] {
        waits.push_back(Framebuffer());
        SetFileFaults({});
        PushKey(' ');
    };
    EXPECT_EQ(RunToEnd(HallOfFameEntry), -1);
    EXPECT_EQ(waits.size(), 1u);
    std::vector<std::uint8_t> after = before;
    const std::vector<std::uint8_t> ana = Bytes({"ANA", "12500"});
    after.insert(after.end(), ana.begin(), ana.end());
    EXPECT_EQ(FileBytes(), after);
    EXPECT_TRUE(OnlyTheHallOfFameIsLeft());
}

// The list in the mirror of the challenge's own picture.
class HallOfFameMirrorTest : public FinaleTest {};

TEST_F(HallOfFameMirrorTest, ALongListShowsItsLastLinesInTheMirrorEndingWithTheNewWinner) {
    // Picture 5 as the challenge keeps it: its mirror kept, then the glass's text column black.
    ShowPicture5();
    const Screen picture = Framebuffer();
    SaveMirror();
    SetFillStyle(SolidFill, 0);
    Bar(109, 28, 214, 170);
    // Thirty winners before this one, P01 with 1001 points to P30 with 1030.
    std::vector<std::uint8_t> file;
    for (int n = 1; n <= 30; ++n) {
        const std::string name = std::string(n < 10 ? "P0" : "P") + std::to_string(n);
        const HallOfFameRecordBytes bytes = EncodeHallOfFameRecord({name, std::to_string(1000 + n)});
        file.insert(file.end(), bytes.begin(), bytes.end());
    }
    WriteFile("CIENCIAS.SDF", file);
    GameState& s = State();
    s.game.baseName = "CIENCIAS";
    s.game.playerName = "ANA";
    s.game.score = 12500;
    const double begun = game.Seconds();
    EXPECT_EQ(RunToEnd(HallOfFameEntry), -1);
    const double typing = game.Seconds() - begun;
    Shot("hall_of_fame_31");

    // The 18 lines that fit, P14 to P30 and then the new winner at y 169, over the glass.
    for (int n = 14; n <= 30; ++n)
        EXPECT_TRUE(TypedTextShown(109, 50 + 7 * (n - 14), "P" + std::to_string(n) + " --> " + std::to_string(1000 + n), 1))
            << "P" << n;
    EXPECT_TRUE(TypedTextShown(109, 169, "ANA --> 12500", 1));
    // The frame, the answer's plate and all around are the picture's: no line went below the
    // glass, and whatever the mirror's text column does not hold was put back.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool listed = x >= 109 && x <= 224 && y >= 28 && y < 176;
            if (!listed) {
                ASSERT_EQ(Pixel(x, y), picture[y * kScreenWidth + x]) << "at " << x << "," << y;
            }
        }
    // Only the lines shown took their typing time: 50 ms a character of 18 lines, about 16 s.
    EXPECT_LT(typing, 18 * 23 * 0.05 + 1);
    // The file holds all 31.
    std::vector<std::uint8_t> bytes;
    ReadWholeFile("CIENCIAS.SDF", bytes);
    EXPECT_EQ(bytes.size(), 31u * kHallOfFameRecordSize);
}

}  // namespace
}  // namespace zt::test

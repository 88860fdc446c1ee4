// The hall of fame: the winner appended to NAME.SDF as one 24-byte record, after the last whole
// record of a damaged file, and the whole list typed into the mirror; a file that cannot be made
// or opened asked again after each key, given up with Esc.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "finale/mirror.h"
#include "formats/hall_of_fame_record.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "records/hall_of_fame.h"
#include "shell/shell_test_support.h"
#include "support/test_support.h"

namespace zt::test {
namespace {

namespace fs = std::filesystem;

// Whether `text` stands at (x, y) in `colour` as TypeText types it in the small font at size 3
// with one pixel between characters: every ink pixel of each glyph in that colour, no other pixel
// of its cell in it.
bool TypedShown(int x, int y, std::string_view text, int colour) {
    for (char ch : text) {
        const Glyph& glyph = FindGlyph(SmallFont, 3, static_cast<std::uint8_t>(ch));
        for (int gy = 0; gy < FontHeight(SmallFont, 3); ++gy)
            for (int gx = 0; gx < glyph.advance; ++gx) {
                const bool ink = gx < glyph.width && gy < glyph.height && glyph.Ink(gx, gy);
                if ((Framebuffer()[(y + gy) * kScreenWidth + x + gx] == colour) != ink) return false;
            }
        x += ch == ' ' ? 1 + 5 : 1 + glyph.advance;
    }
    return true;
}

// Nothing of colour 1 (the list's) in the mirror's text column below the lines listed.
bool NothingListedFrom(int y) {
    for (int yy = y; yy <= 180; ++yy)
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
        s.baseName = "CIENCIAS";
        s.playerName = "ANA";
        s.score = 12500;
        host.onWaitForKey = [this] { waits.push_back(Framebuffer()); };
    }
    void TearDown() override {
        ReleaseMirror();
        GameTest::TearDown();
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

    std::vector<Screen> waits;
};

TEST_F(HallOfFameTest, TheFirstWinnerMakesTheFileOfOneRecordAndIsListedAlone) {
    EXPECT_EQ(RunToEnd(HallOfFameEntry), -1);
    EXPECT_TRUE(waits.empty());  // created silently

    const std::vector<std::uint8_t> bytes = FileBytes();
    EXPECT_EQ(bytes, Bytes({"ANA", "12500"}));
    EXPECT_EQ(bytes[0], 3);
    EXPECT_NE(std::string(bytes.begin() + 1, bytes.begin() + 4), "ANA");  // kept scrambled
    EXPECT_EQ(bytes[13], 5);

    EXPECT_TRUE(TextShown(109, 30, "SALON DE LA FAMA:", 2, SmallFont, 4));
    EXPECT_TRUE(TypedShown(109, 50, "ANA --> 12500", 1));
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
    State().score = -40;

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
    EXPECT_TRUE(TypedShown(109, 50, "LUIS --> -250", 1));
    EXPECT_TRUE(TypedShown(109, 57, "MARIA --> 31000", 1));
    EXPECT_TRUE(TypedShown(109, 64, "ABCDEFGHIJKL --> 1234567", 1));
    EXPECT_TRUE(TypedShown(109, 71, "ANA --> -40", 1));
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
    EXPECT_TRUE(TypedShown(109, 50, "ANA --> 12500", 1));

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
    EXPECT_TRUE(TypedShown(109, 50, "ANA --> 12500", 1));
    EXPECT_TRUE(NothingListedFrom(57));
}

TEST_F(HallOfFameTest, AFileThatMayOnlyBeReadIsAnErrorOfReadingAndEscLeavesItAsItWas) {
    const std::vector<std::uint8_t> before = Bytes({"LUIS", "900"});
    WriteFile("CIENCIAS.SDF", before);
    fs::permissions(dir / "CIENCIAS.SDF", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (std::fstream(dir / "CIENCIAS.SDF", std::ios::in | std::ios::out)) {
        fs::permissions(dir / "CIENCIAS.SDF", fs::perms::owner_all);
        GTEST_SKIP() << "this user may write a file that is only to be read";
    }
    host.onWaitForKey = [&] {
        waits.push_back(Framebuffer());
        PushKey(27);
    };
    EXPECT_EQ(RunToEnd(HallOfFameEntry), -1);
    ASSERT_EQ(waits.size(), 1u);
    SetTextStyle(TriplexFont, HorizDir, 1);
    const std::string message = "ERROR LEYENDO \"SALON DE LA FAMA\"";
    const int x = (GetMaxX() - TextWidth(message)) / 2;
    EXPECT_TRUE(TextShownIn(waits[0], x + 5, 105, message, 0, TriplexFont, 1));
    fs::permissions(dir / "CIENCIAS.SDF", fs::perms::owner_all);
    EXPECT_EQ(FileBytes(), before);
}

}  // namespace
}  // namespace zt::test

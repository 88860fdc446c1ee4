// The file picker on the headless host, at the title screen's place and colours: the names of the
// files as the directory search gives them, ten rows with the arrow, scrolling without wrap, the
// field typed over, Enter and Esc, the joystick, and the screen put back exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/screen_text.h"
#include "support/test_support.h"
#include "support/watching_host.h"
#include "ui/file_picker.h"
#include "ui/keys.h"

namespace zt::test {
namespace {

constexpr std::uint8_t kBackspace = 8, kEnter = 13, kEsc = 27;
// The title screen's picker: window at (194, 35), frame 2, fill 0, text 1, highlighted text 0,
// bar 1; in the 8 x 8 font its right edge is at 284 and, with ten rows, its bottom at 193.
constexpr int kX = 194, kY = 35, kX2 = 284, kFullY2 = 193;

class FilePickerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitGraph(CgaDriver, CgaMode1, "");
        SetTextStyle(DefaultFont, HorizDir, 1);
        // A screen of every colour, so whatever the picker leaves behind shows.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) PutPixel(x, y, (x * 7 + y * 3) % 4);
    }
    void Files(const std::vector<std::string>& names) {
        for (const std::string& n : names) std::ofstream(dir / n) << "x";
    }
    // STEM01.pgs, STEM02.pgs, ... (three digits from 100 names on), in name order.
    static std::vector<std::string> Numbered(const char* stem, int count) {
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%0*d.pgs", stem, count < 100 ? 2 : 3, i);
            names.push_back(name);
        }
        return names;
    }
    // Runs the picker; gives its exit key, `result` changed as the picker left it.
    char Pick(std::string& result) {
        char exit = 0;
        EXPECT_EQ(RunToEnd([&] { FilePicker(kX, kY, 2, 0, 1, 0, 1, "*.pgs", result, exit); }), -1);
        return exit;
    }
    // Row n (from 1) shows `name`, highlighted or not.
    static bool RowShows(int n, const std::string& name, bool highlighted) {
        return TextShown(kX + 5, kY + 23 + (n - 1) * 13, name, highlighted ? 0 : 1);
    }
    static bool FieldShows(const std::string& text) { return TextShown(kX + 5, kY + 5, text, 1); }
    // The arrow at the bottom right of a window whose bottom edge is y2: colour 2 on black.
    static bool ArrowShown(int y2) {
        static const char* glyph[8] = {"00000", "00200", "00200", "00200", "00200", "02220", "00200", "00000"};
        for (int i = 1; i <= 8; ++i)
            for (int j = 1; j <= 5; ++j)
                if (ScreenPixel(kX2 - 4 + j, y2 - 15 + i) != glyph[i - 1][j - 1] - '0') return false;
        return true;
    }
    // Acts at each wait for a key, one step after another.
    void AtEachWait(std::vector<std::function<void()>> steps) {
        host.onWaitForKey = [this, steps, n = size_t{0}]() mutable {
            ASSERT_LT(n, steps.size()) << "the picker waited once more than expected";
            steps[n++]();
        };
    }
};

TEST_F(FilePickerTest, ElevenFilesGiveTenRowsAndTheArrowAndTheListScrollsWithoutWrapping) {
    Files(Numbered("BASE", 11));
    Files({"NOTAS.txt", "BASE99.pgs.bak"});
    std::filesystem::create_directory(dir / "CARPETA.pgs");
    AtEachWait({
        [this] {
            EXPECT_TRUE(FieldShows("BASE01"));
            EXPECT_TRUE(RowShows(1, "BASE01", true));
            for (int n = 2; n <= 10; ++n) EXPECT_TRUE(RowShows(n, "BASE" + std::string(n < 10 ? "0" : "") + std::to_string(n), false)) << n;
            EXPECT_TRUE(ArrowShown(kFullY2));
            EXPECT_EQ(ScreenPixel(kX2, kFullY2), 2);  // the window's corner: ten rows, no more
            PushKey(0, ScanUp);                       // nothing above the first name
        },
        [this] {
            EXPECT_TRUE(RowShows(1, "BASE01", true));
            EXPECT_TRUE(RowShows(10, "BASE10", false));
            EXPECT_TRUE(ArrowShown(kFullY2));
            for (int i = 0; i < 10; ++i) PushKey(0, ScanDown);
        },
        [this] {
            // The eleventh name is highlighted on the last row; the list moved up by one.
            EXPECT_TRUE(RowShows(1, "BASE02", false));
            EXPECT_TRUE(RowShows(9, "BASE10", false));
            EXPECT_TRUE(RowShows(10, "BASE11", true));
            EXPECT_TRUE(FieldShows("BASE11"));
            EXPECT_FALSE(ArrowShown(kFullY2));
            PushKey(0, ScanDown);  // nothing below the last either
        },
        [this] {
            EXPECT_TRUE(RowShows(10, "BASE11", true));
            EXPECT_TRUE(RowShows(1, "BASE02", false));
            for (int i = 0; i < 9; ++i) PushKey(0, ScanUp);
        },
        [this] {
            // Back up to the top row: the list stays until the highlight leaves it.
            EXPECT_TRUE(RowShows(1, "BASE02", true));
            EXPECT_TRUE(RowShows(10, "BASE11", false));
            PushKey(0, ScanUp);
        },
        [this] {
            EXPECT_TRUE(RowShows(1, "BASE01", true));
            EXPECT_TRUE(RowShows(10, "BASE10", false));
            EXPECT_TRUE(ArrowShown(kFullY2));
            Keys({{0, ScanDown}, {0, ScanDown}, {kEnter, 0}});
        },
    });
    const Screen before = Framebuffer();
    std::string result = "ANTES";
    EXPECT_EQ(Pick(result), kEnter);
    EXPECT_EQ(result, "BASE03");
    EXPECT_EQ(Framebuffer(), before);
}

TEST_F(FilePickerTest, ThreeHundredNamesAtMostTheLastFoundTakingTheLastPlace) {
    Files(Numbered("N", 305));  // N001 .. N305, found in name order
    std::vector<std::string> names;
    int count = 0;
    ScanFiles("*.PGS", names, count);
    ASSERT_EQ(count, 300);
    ASSERT_EQ(names.size(), 300u);
    EXPECT_EQ(names[0], "N001");
    EXPECT_EQ(names[298], "N299");
    EXPECT_EQ(names[299], "N305");

    // Names are what comes before the first full stop, as found on disk.
    for (const std::string& n : Numbered("N", 305)) std::filesystem::remove(dir / n);
    Files({"geografi.PGS", "Mates.pgs", "A.B.pgs", "LEEME.txt"});
    ScanFiles("*.pgs", names, count);
    EXPECT_EQ(count, 2);  // "A.B.pgs" is no 8.3 name the directory search can give
    EXPECT_EQ(names, (std::vector<std::string>{"geografi", "Mates"}));
}

TEST_F(FilePickerTest, TypingGoesOverTheFieldAndMovingTheHighlightThrowsItAway) {
    Files({"GEOGRAFI.pgs", "HISTORIA.pgs"});
    AtEachWait({
        [this] { TypeKeys("2"); },
        [this] {
            EXPECT_TRUE(FieldShows("GEOGRAFI2"));
            EXPECT_TRUE(RowShows(1, "GEOGRAFI", true));
            TypeKeys("xyz");
        },
        [this] {
            EXPECT_TRUE(FieldShows("GEOGRAFI2X"));  // ten characters at most
            Keys({{kBackspace, 0}, {kBackspace, 0}});
        },
        [this] {
            EXPECT_TRUE(FieldShows("GEOGRAFI"));
            PushKey(0, ScanDown);
        },
        [this] {
            EXPECT_TRUE(FieldShows("HISTORIA"));
            TypeKeys("a");
        },
        [this] {
            EXPECT_TRUE(FieldShows("HISTORIAA"));
            PushKey(0, ScanUp);
        },
        [this] {
            EXPECT_TRUE(FieldShows("GEOGRAFI"));  // what was typed is gone
            for (int i = 0; i < 8; ++i) PushKey(kBackspace);
            PushKey(kEnter);
        },
    });
    std::string result = "ANTES";
    EXPECT_EQ(Pick(result), kEnter);
    EXPECT_EQ(result, "");  // Enter on an emptied field gives the empty name
}

TEST_F(FilePickerTest, BlanksTypedAfterTheNameAreNotPartOfTheResult) {
    Files({"GEOGRAFI.pgs", "HISTORIA.pgs"});
    struct Case {
        std::vector<std::pair<std::uint8_t, std::uint8_t>> keys;  // before Enter
        const char* field;                                        // as shown when Enter comes
        const char* result;
    };
    for (const Case& c : {
             Case{{{' ', 0}}, "GEOGRAFI ", "GEOGRAFI"},                      // Space at the list
             Case{{{0, ScanDown}, {' ', 0}, {' ', 0}}, "HISTORIA  ", "HISTORIA"},
             Case{{{' ', 0}, {'2', 0}}, "GEOGRAFI 2", "GEOGRAFI 2"},         // a blank inside stays
             Case{{{kBackspace, 0}, {kBackspace, 0}, {kBackspace, 0}, {kBackspace, 0}, {kBackspace, 0},
                   {kBackspace, 0}, {kBackspace, 0}, {kBackspace, 0}, {' ', 0}, {' ', 0}},
                  "  ", ""},  // blanks alone are no name: the title screen asks again
         }) {
        SCOPED_TRACE(std::string("field \"") + c.field + "\"");
        AtEachWait({
            [&c] {
                for (const auto& [ascii, scan] : c.keys) PushKey(ascii, scan);
            },
            [&c] {
                EXPECT_TRUE(FieldShows(c.field));
                PushKey(kEnter);
            },
        });
        std::string result = "ANTES";
        EXPECT_EQ(Pick(result), kEnter);
        EXPECT_EQ(result, c.result);
    }
    // What Space and Enter give names the base on disk.
    std::string result;
    Keys({{' ', 0}, {kEnter, 0}});
    host.onWaitForKey = nullptr;
    EXPECT_EQ(Pick(result), kEnter);
    EXPECT_TRUE(FileExists(result + ".pgs")) << "\"" << result << "\"";
}

TEST_F(FilePickerTest, EscLeavesTheResultAndTheScreenAsTheyWere) {
    // With the arrow on screen, which reaches a column past the window's edge.
    Files(Numbered("BASE", 11));
    const Screen before = Framebuffer();
    Keys({{'z', 0}, {0, ScanDown}, {kEsc, 0}});
    std::string result = "ANTES";
    EXPECT_EQ(Pick(result), kEsc);
    EXPECT_EQ(result, "ANTES");
    EXPECT_EQ(Framebuffer(), before);
}

TEST_F(FilePickerTest, NoMatchingFileGivesTheEmptyFieldAloneAndOneFileDoesNotMove) {
    const Screen before = Framebuffer();
    AtEachWait({
        [this] {
            EXPECT_TRUE(FieldShows(""));
            EXPECT_EQ(ScreenPixel(kX2, kY + 28), 2);  // the bottom right corner of a window of no rows
            TypeKeys("mi base");
            Keys({{0, ScanDown}, {kEnter, 0}});
        },
    });
    std::string result;
    EXPECT_EQ(Pick(result), kEnter);
    EXPECT_EQ(result, "MI BASE");
    EXPECT_EQ(Framebuffer(), before);

    Files({"UNICA.pgs"});
    host.onWaitForKey = nullptr;
    Keys({{0, ScanDown}, {0, ScanUp}, {0, ScanDown}, {kEnter, 0}});
    EXPECT_EQ(Pick(result), kEnter);
    EXPECT_EQ(result, "UNICA");
    EXPECT_EQ(Framebuffer(), before);
}

TEST_F(FilePickerTest, TheStickStepsTenTimesASecondAndTheButtonsAreEnterAndEsc) {
    Files(Numbered("BASE", 11));
    WatchingHost watch;
    SetCurrentHost(&watch);
    watch.joystick = {100, 100, false, false};
    CalibrateJoystick();
    ASSERT_TRUE(State().run.joystickEnabled);

    // Held down for five steps, then button 1.
    int steps = 0;
    watch.joystick.y = 150;
    watch.onDelay = [&] {
        if (++steps == 5) watch.joystick = {100, 100, true, false};
    };
    const std::int64_t start = watch.NowUs();
    std::string result;
    EXPECT_EQ(Pick(result), kEnter);
    EXPECT_EQ(result, "BASE06");
    EXPECT_EQ(steps, 5);
    EXPECT_GE(watch.NowUs() - start, 500000);  // 100 ms after each step of the stick
    EXPECT_LT(watch.NowUs() - start, 600000);

    // Button 2 leaves, and so does Esc when both are held.
    watch.onDelay = nullptr;
    watch.joystick = {100, 100, true, true};
    result = "ANTES";
    EXPECT_EQ(Pick(result), kEsc);
    EXPECT_EQ(result, "ANTES");
}

}  // namespace
}  // namespace zt::test

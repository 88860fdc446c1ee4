// The help viewer on the headless host: pages of 17 lines rounded up with blank lines, the page
// keys within the first and last page, lines cut to 50, a text longer than the old table held,
// the messages when ZT.HLP cannot be opened, the joystick, and the screen put back as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "presentation/help_viewer.h"
#include "support/screen_text.h"
#include "support/test_support.h"
#include "support/watching_host.h"
#include "ui/keys.h"

namespace zt::test {
namespace {

constexpr std::uint8_t kEsc = 27;

std::string Numbered(int n) {
    std::string digits = std::to_string(n);
    return "LINEA " + std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits;
}

class HelpViewerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitGraph(CgaDriver, CgaMode1, "");
        SetTextStyle(DefaultFont, HorizDir, 1);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) PutPixel(x, y, (x * 7 + y * 3) % 4);
    }
    // ZT.HLP as the game's text files are: CR LF after every line and a Ctrl-Z at the end.
    void Help(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        text += '\x1A';
        WriteFile("ZT.HLP", std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    void NumberedHelp(int count) {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i) lines.push_back(Numbered(i));
        Help(lines);
    }
    // The viewer shows `lines` from the top of its page, and nothing below them.
    static bool PageShows(const std::vector<std::string>& lines) {
        for (size_t k = 0; k < lines.size(); ++k)
            if (!TextShown(10, 20 + 10 * static_cast<int>(k), lines[k], 3, SmallFont, 4)) return false;
        for (int y = 20 + 10 * static_cast<int>(lines.size()); y <= 190; ++y)
            for (int x = 10; x <= 310; ++x)
                if (ScreenPixel(x, y) != 0) return false;
        return true;
    }
    // Page p of a text of numbered lines.
    static bool NumberedPageShows(int page, int count) {
        std::vector<std::string> lines;
        for (int i = 17 * page - 16; i <= std::min(17 * page, count); ++i) lines.push_back(Numbered(i));
        return PageShows(lines);
    }
    int View() { return RunToEnd([] { HelpViewer(); }); }
    // Every ink pixel of `text` in the small font stands at (x, y) in `colour`.
    static bool InkShown(int x, int y, std::string_view text, int colour) {
        for (char ch : text) {
            const Glyph& g = FindGlyph(SmallFont, 4, static_cast<std::uint8_t>(ch));
            for (int gy = 0; gy < g.height; ++gy)
                for (int gx = 0; gx < g.width; ++gx)
                    if (g.Ink(gx, gy) && ScreenPixel(x + gx, y + gy) != colour) return false;
            x += g.advance;
        }
        return true;
    }
};

TEST_F(HelpViewerTest, PagesOfSeventeenLinesTurnedWithinTheFirstAndTheLast) {
    struct Turn {
        std::uint8_t scan;
        int page;  // shown after the key
    };
    struct Case {
        int lines;
        std::vector<Turn> turns;
    };
    const std::vector<Case> cases = {
        {17, {{ScanPgDn, 1}, {ScanDown, 1}, {ScanPgUp, 1}}},                    // one page
        {18, {{ScanPgDn, 2}, {ScanPgDn, 2}, {ScanUp, 1}, {ScanPgUp, 1}}},       // line 18 and 16 blanks
        {51, {{ScanDown, 2}, {ScanDown, 3}, {ScanDown, 3}, {ScanPgUp, 2}}},     // three whole pages
        {0, {{ScanPgDn, 1}, {ScanPgUp, 1}}},                                    // an empty file: an empty page
        // More than the 136 lines the old viewer's table held: every page of them.
        {200, {{ScanPgDn, 2}, {ScanPgDn, 3}, {ScanPgDn, 4}, {ScanPgDn, 5}, {ScanPgDn, 6}, {ScanPgDn, 7},
               {ScanPgDn, 8}, {ScanPgDn, 9}, {ScanPgDn, 10}, {ScanPgDn, 11}, {ScanPgDn, 12}, {ScanPgDn, 12},
               {ScanPgUp, 11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines");
        NumberedHelp(c.lines);
        size_t turn = 0;
        int expected = 1;
        host.onWaitForKey = [&] {
            EXPECT_TRUE(NumberedPageShows(expected, c.lines)) << "page " << expected << " before key " << turn;
            if (turn == c.turns.size()) {
                PushKey(kEsc);
                return;
            }
            PushKey(0, c.turns[turn].scan);
            expected = c.turns[turn++].page;
        };
        EXPECT_EQ(View(), -1);
        EXPECT_EQ(turn, c.turns.size());
    }
}

TEST_F(HelpViewerTest, TheFrameTheLinesCutToFiftyAndTheScreenPutBack) {
    const std::string sixty = "ABCDEFGHIJabcdefghij0123456789ABCDEFGHIJabcdefghij0123456789";
    const std::string accented = "\xA4" "and\xA3 y \xA8" "qu\x82?";  // ñandú y ¿qué?, in code page 437
    Help({sixty, "SIGUIENTE", accented});
    const Screen before = Framebuffer();
    host.onWaitForKey = [&] {
        EXPECT_TRUE(PageShows({sixty.substr(0, 50), "SIGUIENTE", accented}));
        EXPECT_TRUE(TextShown(146, 1, "AYUDA", 3, SmallFont, 4));
        // The labels touch their boxes' top lines, drawn in their own colour: their ink is checked.
        EXPECT_TRUE(InkShown(15, 1, "SUBE-PgUp", 0));
        EXPECT_TRUE(InkShown(253, 1, "BAJA-PgDn", 0));
        EXPECT_EQ(ScreenPixel(0, 199), 1);    // the window's frame round the whole screen
        EXPECT_EQ(ScreenPixel(3, 100), 1);    // and the inner one
        EXPECT_EQ(ScreenPixel(140, 12), 2);   // the title's box
        EXPECT_EQ(ScreenPixel(300, 13), 3);   // the page-down box
        PushKey('x');                          // any other key changes nothing
        host.onWaitForKey = [] { PushKey(kEsc); };
    };
    SetViewPort(1, 1, 300, 180, ClipOn);  // as in the labyrinth
    EXPECT_EQ(View(), -1);
    EXPECT_EQ(Framebuffer(), before);
    EXPECT_EQ(TextWidth("A"), 8);  // the default font again
    PutPixel(0, 0, 3);             // on the full screen
    EXPECT_EQ(ScreenPixel(0, 0), 3);
    EXPECT_EQ(KeysWaiting(), 0);
}

TEST_F(HelpViewerTest, AFileThatCannotBeOpenedIsToldInAMessageBox) {
    struct Case {
        int ioResult;
        const char* text;
    };
    for (const Case& c : {Case{IoFileNotFound, "FICHERO ZT.HLP NO HALLADO"}, Case{IoDriveNotReady, "TORRE NO LISTA"},
                          Case{IoAccessDenied, "EL FICHERO ZT.HLP TIENE PROBLEMAS"},
                          Case{IoDiskReadError, "EL FICHERO ZT.HLP TIENE PROBLEMAS"}})
        EXPECT_EQ(HelpOpenErrorText(c.ioResult), c.text) << c.ioResult;

    // No ZT.HLP at all: the box at y 30, its text in colour 0 in the default font, and one key.
    const Screen before = Framebuffer();
    bool shown = false;
    host.onWaitForKey = [&] {
        const int width = 8 * 25, x = (319 - width) / 2;
        shown = TextShown(x + 5, 35, "FICHERO ZT.HLP NO HALLADO", 0) && ScreenPixel(x, 30) == 3 &&
                ScreenPixel(x + 3, 40) == 2;
        PushKey(0, ScanDown);
    };
    EXPECT_EQ(View(), -1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Framebuffer(), before);
    EXPECT_EQ(TextWidth("A"), 8);
    EXPECT_EQ(KeysWaiting(), 0);
}

TEST_F(HelpViewerTest, TheStickTurnsAPageATenthOfASecondAndTheButtonsLeave) {
    NumberedHelp(5 * 17);
    WatchingHost watch;
    SetCurrentHost(&watch);
    watch.joystick = {100, 100, false, false};
    CalibrateJoystick();
    ASSERT_TRUE(State().run.joystickEnabled);
    const Screen before = Framebuffer();

    // Held down: each turn waits 100 ms first, with the page before it still on screen.
    int turns = 0;
    watch.joystick.y = 160;
    watch.onDelay = [&] {
        ++turns;
        EXPECT_TRUE(NumberedPageShows(turns, 5 * 17)) << "turn " << turns;
        EXPECT_EQ(watch.NowUs(), (turns - 1) * 100000);
        if (turns == 3) watch.joystick = {100, 100, false, true};  // down still, and button 2
    };
    watch.tones.clear();
    EXPECT_EQ(View(), -1);
    EXPECT_EQ(turns, 3);
    EXPECT_EQ(Framebuffer(), before);

    // Button 1 leaves as well.
    watch.onDelay = nullptr;
    watch.joystick = {100, 100, true, false};
    EXPECT_EQ(View(), -1);
    EXPECT_EQ(Framebuffer(), before);
}

}  // namespace
}  // namespace zt::test

// Windows restore what they cover; message boxes, typed text and the scrambler.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace zt::test {
namespace {

class WindowsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitGraph(CgaDriver, CgaMode1, "");
        for (int i = 0; i < 4000; ++i) PutPixel((i * 53) % 320, (i * 29) % 200, 1 + i % 3);
    }
    // The columns where a row holds colour `c`, first and last.
    static std::pair<int, int> Span(int y, int c) {
        int first = -1, last = -1;
        for (int x = 0; x < 320; ++x)
            if (ScreenPixel(x, y) == c) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }
};

TEST_F(WindowsTest, OverlappingWindowsClosedInReverseOrderRestoreTheScreen) {
    auto before = Framebuffer();
    SavedWindow a, b;
    OpenWindow(20, 20, 200, 120, 3, 2, a, DoubleFrame);
    OpenWindow(100, 60, 300, 190, 2, 1, b, SingleFrame);
    EXPECT_NE(Framebuffer(), before);
    CloseWindow(b);
    CloseWindow(a);
    EXPECT_EQ(Framebuffer(), before);
}

TEST_F(WindowsTest, FrameStyles) {
    SavedWindow w;
    OpenWindow(10, 10, 60, 40, 3, 0, w, 0);  // anything but 2 is a single frame
    EXPECT_EQ(ScreenPixel(10, 10), 3);
    EXPECT_EQ(ScreenPixel(12, 20), 0);
    CloseWindow(w);
    OpenWindow(10, 10, 60, 40, 3, 0, w, DoubleFrame);
    EXPECT_EQ(ScreenPixel(12, 20), 3);
    EXPECT_EQ(ScreenPixel(11, 20), 0);
    EXPECT_EQ(GetColor(), 3);
    CloseWindow(w);
}

TEST_F(WindowsTest, MessageBoxGeometryAndTheKeyThatClosesIt) {
    SetTextStyle(DefaultFont, HorizDir, 1);
    ClearDevice();
    auto before = Framebuffer();
    std::pair<int, int> frameRow, textRow;
    int bottom = -1;
    host.onWaitForKey = [&] {
        frameRow = Span(80, 3);
        textRow = {999, -1};
        for (int y = 85; y < 93; ++y) {
            auto [first, last] = Span(y, 1);
            if (first >= 0) textRow = {std::min(textRow.first, first), std::max(textRow.second, last)};
        }
        for (int y = 80; y < 120; ++y)
            if (ScreenPixel(79, y) == 3) bottom = y;
        PushKey(0, ScanDown);
    };
    ShowMessage(80, 3, 2, 1, "ABCDEFGHIJKLMNOPQRST");  // 20 characters: w = 160, x = 79
    EXPECT_EQ(frameRow, std::make_pair(79, 250));
    EXPECT_EQ(bottom, 98);                 // h + 10 below the top
    EXPECT_GE(textRow.first, 84);          // the text starts at x + 5
    EXPECT_LE(textRow.first, 86);
    EXPECT_LE(textRow.second, 84 + 160);
    EXPECT_EQ(Framebuffer(), before);      // closed without a trace
    std::uint8_t scan = 0;
    EXPECT_EQ(ReadKeyEvent(scan), 0);
    EXPECT_EQ(scan, 0);  // the arrow was taken whole
}

TEST_F(WindowsTest, TypeTextAdvancesBlanksByFiveAndPausesAfterEachCharacter) {
    SetTextStyle(DefaultFont, HorizDir, 1);
    ClearDevice();
    SetColor(3);
    std::int64_t t = host.NowUs();
    TypeText(10, 10, 1, 50, "A B");
    EXPECT_EQ(host.NowUs() - t, 150000);
    // "A" at 10, "B" at 10 + 9 + 6 = 25: compare with "B" drawn alone.
    auto typed = Framebuffer();
    ClearDevice();
    OutTextXY(10, 10, "A");
    OutTextXY(25, 10, "B");
    EXPECT_EQ(Framebuffer(), typed);
    t = host.NowUs();
    TypeText(10, 10, 1, 50, "");
    EXPECT_EQ(host.NowUs(), t);
}

TEST_F(WindowsTest, VerticalAndCentredText) {
    SetTextStyle(DefaultFont, HorizDir, 1);
    ClearDevice();
    SetColor(3);
    VerticalText(309, 20, "AB");
    auto vertical = Framebuffer();
    ClearDevice();
    OutTextXY(309, 20, "A");
    OutTextXY(309, 28, "B");
    EXPECT_EQ(Framebuffer(), vertical);
    ClearDevice();
    CentreText(0, "ABCD");  // (319 - 32) div 2 = 143
    auto centred = Framebuffer();
    ClearDevice();
    OutTextXY(143, 0, "ABCD");
    EXPECT_EQ(Framebuffer(), centred);
}

TEST_F(WindowsTest, SpacesAndBeep) {
    EXPECT_EQ(Spaces(0), "");
    EXPECT_EQ(Spaces(-3), "");
    EXPECT_EQ(Spaces(300).size(), 255u);
    EXPECT_EQ(Spaces(80), std::string(80, ' '));
    Beep(260, 180);
    ASSERT_EQ(host.tones.size(), 2u);
    EXPECT_EQ(host.tones[0].hz, 260);
    EXPECT_EQ(host.tones[1].timeUs - host.tones[0].timeUs, 180000);
}

TEST_F(WindowsTest, ScramblerHidesLettersAndDigitsAndIsItsOwnInverse) {
    std::string all;
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(TextScrambler(TextScrambler(all)), all);
    std::string s = TextScrambler("Ana 123 z");
    EXPECT_EQ(s.size(), 9u);
    EXPECT_EQ(s[3], ' ');
    EXPECT_EQ(s[7], ' ');
    for (int i : {0, 1, 2, 4, 5, 6, 8}) EXPECT_NE(s[i], "Ana 123 z"[i]);
    EXPECT_EQ(TextScrambler("\xA4"), "\xA4");  // outside the range
}

TEST_F(WindowsTest, YesNoIgnoresEveryOtherKey) {
    Keys({{0, ScanUp}, {'x', 0}, {13, 0}, {'s', 0}});
    EXPECT_EQ(ReadYesNo(), 'S');
    Keys({{'N', 0}});
    EXPECT_EQ(ReadYesNo(), 'N');
}

}  // namespace
}  // namespace zt::test

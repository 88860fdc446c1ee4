// The text field played on the headless host: capitals and accented letters as typed, Backspace
// wiping the last character's cell and the cursor, the beep while full, keys that do not fit, and
// a screen left with the text and no cursor, at each of the game's fields.
#include <gtest/gtest.h>

#include <string>

#include "support/screen_text.h"
#include "support/test_support.h"
#include "ui/edit_field.h"
#include "ui/keys.h"

namespace zt::test {
namespace {

constexpr std::uint8_t kBackspace = 8, kEnter = 13, kEsc = 27;

// One of the game's fields: where it stands, its two colours and its length.
struct FieldUse {
    const char* what;
    int x, y, eraseColour, textColour, maxLen;
};
//                                                    x    y  erase text len
constexpr FieldUse kSavedGameName = {"saved game file", 95, 38, 3, 0, 20};
constexpr FieldUse kPassword = {"saved game password", 105, 68, 1, 0, 15};
constexpr FieldUse kPlayerName = {"player name", 245, 160, 0, 3, 8};

class EditFieldTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitGraph(CgaDriver, CgaMode1, "");
        SetTextStyle(DefaultFont, HorizDir, 1);
    }
    // The window behind the field in its erase colour, and the caller's colour.
    static void Background(const FieldUse& f) {
        SetFillStyle(SolidFill, f.eraseColour);
        Bar(0, f.y - 5, 319, f.y + 15);
        SetColor(f.textColour);
    }
    // Runs the field with the keys queued; gives the text and sets `exit`.
    std::string Edit(const FieldUse& f, char& exit) {
        std::string text;
        EXPECT_EQ(RunToEnd([&] { EditField(f.x, f.y, f.eraseColour, f.textColour, f.maxLen, text, exit); }), -1);
        return text;
    }
    int Beeps() const {
        int n = 0;
        for (const ToneEvent& t : host.tones) n += t.hz == 260;
        return n;
    }
    // What the screen should be: the background and the text drawn plainly, nothing else.
    static Screen Plain(const FieldUse& f, const std::string& text) {
        Screen saved = Framebuffer();
        Background(f);
        OutTextXY(f.x, f.y, text);
        Screen plain = Framebuffer();
        for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) PutPixel(i % kScreenWidth, i / kScreenWidth, saved[i]);
        return plain;
    }
    static bool CursorAt(const FieldUse& f, int column, int colour) {
        for (int y = f.y; y <= f.y + 8; ++y)
            if (Framebuffer()[y * kScreenWidth + f.x + column] != colour) return false;
        return true;
    }
};

TEST_F(EditFieldTest, LettersBecomeCapitalsAccentedLettersStayAsTypedAndNoCursorIsLeft) {
    for (const FieldUse& f : {kSavedGameName, kPassword, kPlayerName}) {
        SCOPED_TRACE(f.what);
        ClearDevice();
        Background(f);
        host.tones.clear();
        bool cursorSeen = false;
        host.onWaitForKey = [&] {
            cursorSeen = CursorAt(f, 0, f.textColour);
            TypeKeys("a\xA4o\xA0z1");  // a, ñ, o, á, z, 1
            PushKey(kEnter);
        };
        char exit = 0;
        EXPECT_EQ(Edit(f, exit), "A\xA4O\xA0Z1");
        host.onWaitForKey = nullptr;
        EXPECT_EQ(exit, kEnter);
        EXPECT_TRUE(cursorSeen) << "no cursor at the start of the empty field";
        EXPECT_EQ(Framebuffer(), Plain(f, "A\xA4O\xA0Z1")) << "the field left more than its text";
        EXPECT_EQ(Beeps(), 0);
    }
}

TEST_F(EditFieldTest, TheCursorStandsAfterTheLastCharacterWhileTyping) {
    const FieldUse& f = kPlayerName;
    Background(f);
    Screen afterAna{};
    host.onWaitForKey = [&] {
        if (KeysWaiting() == 0) {
            afterAna = Framebuffer();
            PushKey(kEnter);
        }
    };
    TypeKeys("ana");
    char exit = 0;
    EXPECT_EQ(Edit(f, exit), "ANA");
    EXPECT_TRUE(TextShownIn(afterAna, f.x, f.y, "ANA", f.textColour));
    for (int y = f.y; y <= f.y + 8; ++y) EXPECT_EQ(afterAna[y * kScreenWidth + f.x + 24], f.textColour) << y;
}

TEST_F(EditFieldTest, BackspaceWipesTheLastCellAndTheCursorAsIfItHadNeverBeenTyped) {
    for (const FieldUse& f : {kSavedGameName, kPlayerName}) {
        SCOPED_TRACE(f.what);
        // The screen while the field waits after "AW" and Backspace, and after "A" alone.
        Screen erased{}, typedOnce{};
        for (auto [keys, screen] : {std::pair{std::string("aw\b"), &erased}, std::pair{std::string("a"), &typedOnce}}) {
            ClearDevice();
            Background(f);
            Screen* into = screen;  // a structured binding cannot be captured before C++20 in clang 14
            host.onWaitForKey = [&, into] {
                if (KeysWaiting() == 0) {
                    *into = Framebuffer();
                    PushKey(kEnter);
                }
            };
            TypeKeys(keys);
            char exit = 0;
            EXPECT_EQ(Edit(f, exit), "A");
        }
        host.onWaitForKey = nullptr;
        EXPECT_EQ(erased, typedOnce);
        // Backspace on an empty field changes nothing and does not beep.
        ClearDevice();
        Background(f);
        host.tones.clear();
        Keys({{kBackspace, 0}, {kBackspace, 0}, {kEnter, 0}});
        char exit = 0;
        EXPECT_EQ(Edit(f, exit), "");
        EXPECT_EQ(Beeps(), 0);
        EXPECT_EQ(Framebuffer(), Plain(f, ""));
    }
}

TEST_F(EditFieldTest, AFullFieldBeepsAtEveryKeyAndTakesNoMore) {
    const FieldUse& f = kPlayerName;
    Background(f);
    // Seven characters, no beep; the eighth fills the field and beeps; a ninth is refused and
    // beeps; Enter beeps too and ends the field.
    int waits = 0;
    host.onWaitForKey = [&] {
        ++waits;
        if (waits == 1) TypeKeys("abcdefg");
        else if (waits == 2) {
            EXPECT_EQ(Beeps(), 0);
            TypeKeys("h");
        } else if (waits == 3) {
            EXPECT_EQ(Beeps(), 1);
            TypeKeys("i");
        } else if (waits == 4) {
            EXPECT_EQ(Beeps(), 2);
            PushKey(0, ScanLeft);
        } else {
            EXPECT_EQ(Beeps(), 3);  // an extended key is refused with the beep as well
            PushKey(kEnter);
        }
    };
    char exit = 0;
    EXPECT_EQ(Edit(f, exit), "ABCDEFGH");
    EXPECT_EQ(exit, kEnter);
    EXPECT_EQ(Beeps(), 4);
    EXPECT_EQ(host.tones.back().hz, 0);  // each beep ends in silence
    EXPECT_EQ(Framebuffer(), Plain(f, "ABCDEFGH"));

    // A field of no characters at all is full from the start.
    ClearDevice();
    host.tones.clear();
    Keys({{'x', 0}, {kEnter, 0}});
    FieldUse none = f;
    none.maxLen = 0;
    EXPECT_EQ(Edit(none, exit), "");
    EXPECT_EQ(Beeps(), 2);
}

TEST_F(EditFieldTest, KeysThatDoNotFitDrawNothingAndEscKeepsTheText) {
    const FieldUse& f = kPassword;
    Background(f);
    Keys({{0, ScanLeft}, {0, ScanF1}, {9, 0}, {'x', 0}, {'y', 0}, {kEsc, 0}});
    char exit = 0;
    EXPECT_EQ(Edit(f, exit), "XY");
    EXPECT_EQ(exit, kEsc);
    EXPECT_EQ(Framebuffer(), Plain(f, "XY"));
    EXPECT_EQ(KeysWaiting(), 0);  // the extended keys were taken whole
}

}  // namespace
}  // namespace zt::test

// The browser edition's keys: the page's presses, named as the browser names them, give the same
// bytes as the desktop's presses of the same keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/browser_keys.h"

namespace zt {
namespace {

using Keys = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

struct Case {
    const char* what;
    BrowserKeyPress press;
    Keys keys;
    bool taken;
    bool fullScreen = false;
};

TEST(BrowserKeys, PressesGiveTheDesktopsBytes) {
    auto press = [](const char* code, const char* key) { return BrowserKeyPress{code, key}; };
    auto with = [](BrowserKeyPress p, bool alt, bool altGr, bool ctrl, bool numLock) {
        p.alt = alt;
        p.altGr = altGr;
        p.ctrl = ctrl;
        p.numLock = numLock;
        return p;
    };
    const Case cases[] = {
        {"a letter", press("KeyA", "a"), {{'a', 0}}, true},
        {"a capital", press("KeyA", "A"), {{'A', 0}}, true},
        {"ñ on a Spanish layout", press("Semicolon", "ñ"), {{0xA4, 0}}, true},
        {"an accented vowel after a dead key", press("KeyA", "á"), {{0xA0, 0}}, true},
        {"the dead key itself", press("BracketLeft", "Dead"), {}, false},
        {"a digit", press("Digit1", "1"), {{'1', 0}}, true},
        {"Space", press("Space", " "), {{' ', 0}}, true},
        {"Enter", press("Enter", "Enter"), {{13, 0}}, true},
        {"Escape", press("Escape", "Escape"), {{27, 0}}, true},
        {"Backspace", press("Backspace", "Backspace"), {{8, 0}}, true},
        {"Tab", press("Tab", "Tab"), {{9, 0}}, true},
        {"the up arrow", press("ArrowUp", "ArrowUp"), {{0, 0x48}}, true},
        {"Page Down", press("PageDown", "PageDown"), {{0, 0x51}}, true},
        {"F1", press("F1", "F1"), {{0, 0x3B}}, true},
        {"Alt+J", with(press("KeyJ", "j"), true, false, false, false), {{0, 0x24}}, true},
        {"Alt+J where Alt changes the character", with(press("KeyJ", "∆"), true, false, false, false), {{0, 0x24}}, true},
        {"Alt with a digit is nothing", with(press("Digit1", "1"), true, false, false, false), {}, false},
        {"AltGr types its character", with(press("Digit2", "@"), false, true, false, false), {{'@', 0}}, true},
        {"Ctrl+R stays the browser's", with(press("KeyR", "r"), false, false, true, false), {}, false},
        {"keypad 7 without NumLock walks up-left", press("Numpad7", "Home"), {{0, 0x47}}, true},
        {"keypad 3 without NumLock walks down-right", press("Numpad3", "PageDown"), {{0, 0x51}}, true},
        {"keypad 5 without NumLock is nothing", press("Numpad5", "Clear"), {}, false},
        {"keypad 7 with NumLock types 7", with(press("Numpad7", "7"), false, false, false, true), {{'7', 0}}, true},
        {"the keypad's Enter", press("NumpadEnter", "Enter"), {{13, 0}}, true},
        {"F5 stays the browser's", press("F5", "F5"), {}, false},
        {"F12 stays the browser's", press("F12", "F12"), {}, false},
        {"Shift alone", press("ShiftLeft", "Shift"), {}, false},
        {"a character the code page lacks", press("KeyE", "€"), {}, false},
        {"F11 is full screen", press("F11", "F11"), {}, true, true},
        {"Alt+Enter is full screen", with(press("Enter", "Enter"), true, false, false, false), {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BrowserKeyResult r = TranslateBrowserKey(c.press);
        EXPECT_EQ(r.keys, c.keys);
        EXPECT_EQ(r.taken, c.taken);
        EXPECT_EQ(r.fullScreen, c.fullScreen);
    }
}

TEST(BrowserKeys, OnlyOneCharacterIsText) {
    EXPECT_EQ(BrowserKeyText("ñ"), "ñ");
    EXPECT_EQ(BrowserKeyText("Dead"), "");
    EXPECT_EQ(BrowserKeyText(""), "");
    EXPECT_EQ(BrowserKeyText("\xC3"), "");  // a cut character
}

}  // namespace
}  // namespace zt

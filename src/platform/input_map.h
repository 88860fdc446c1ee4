// How the SDL host turns what the player does into what the game reads: key presses into key bytes
// and scan codes (with the window's own keys, Alt+Enter and F12, kept for the host), typed text into
// code page 437, and a game controller into the axis counts and buttons of the old game port. Plain
// data in and out, no SDL, so it can be tested on its own. Owns no state.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace zt {

// The keys the host looks at on a key press; everything else gives its characters as text only.
enum class HostKey : std::uint8_t {
    Other,
    Letter,  // A to Z, with the letter in KeyDown::letter
    Enter, Escape, Backspace, Tab,
    Up, Down, Left, Right, Home, End, PageUp, PageDown,
    F1, F12,
    Pad1, Pad2, Pad3, Pad4, Pad5, Pad6, Pad7, Pad8, Pad9, PadEnter,
};

struct KeyDown {
    HostKey key = HostKey::Other;
    char letter = 0;      // 'a' to 'z' for HostKey::Letter
    bool alt = false;     // the left Alt key
    bool altGr = false;   // the right Alt key, which types characters on many layouts
    bool ctrl = false;
    bool numLock = false;
};

struct KeyAction {
    enum Kind : std::uint8_t { Nothing, Push, ToggleFullScreen, Screenshot };
    Kind kind = Nothing;
    std::uint8_t ascii = 0;  // for Push: 0 means an extended key with `scan`
    std::uint8_t scan = 0;
    // The text this press may also produce must not reach the game (the host gave the key itself,
    // or the press is a command such as Alt+J).
    bool swallowText = false;
};

KeyAction TranslateKeyDown(const KeyDown& key);

// The scan code of a letter key ('a' to 'z', either case), as Alt+letter reports it; 0 otherwise.
std::uint8_t LetterScanCode(char letter);

// Typed text (UTF-8) as the code page 437 bytes the game reads; characters the code page lacks and
// control characters are left out.
std::string TextToKeyBytes(std::string_view utf8);

// What a game controller or joystick reports, in its own units.
struct StickState {
    bool present = false;
    int axisX = 0, axisY = 0;  // -32768 .. 32767, right and down positive
    bool padUp = false, padDown = false, padLeft = false, padRight = false;
    bool button1 = false, button2 = false;
};

// The centre count of an axis at rest, the push inside which a stick still counts as at rest, and
// the counts a push beyond it moves (from the least to full deflection). The game's own dead zone
// is 10 counts, so any push the host lets through is well beyond it.
inline constexpr int kStickCentreCount = 1000;
inline constexpr int kStickDeadZone = 8000;
inline constexpr int kStickLeastCounts = 100;
inline constexpr int kStickFullCounts = 500;

// One axis as a count: the centre inside the dead zone, else the centre moved 100 to 500 counts.
int AxisCount(int axisValue);
// The whole reading: 0 on both axes with nothing attached; the pad counts as full deflection.
JoystickReading StickToReading(const StickState& stick);

}  // namespace zt

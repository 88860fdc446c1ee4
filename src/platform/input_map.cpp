// Key presses, typed text and the controller in the game's own terms.
#include "platform/input_map.h"

#include <array>

#include "platform/services.h"
#include "platform/utf8.h"

namespace zt {
namespace {

constexpr std::uint8_t kScanUp = 0x48, kScanDown = 0x50, kScanLeft = 0x4B, kScanRight = 0x4D;
constexpr std::uint8_t kScanHome = 0x47, kScanPgUp = 0x49, kScanEnd = 0x4F, kScanPgDn = 0x51;
constexpr std::uint8_t kScanF1 = 0x3B;

// The scan codes of the letter keys, a to z, as the keyboard rows lay them out.
//                                                 a     b     c     d     e     f     g     h     i
constexpr std::array<std::uint8_t, 26> kLetterScan = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
//                                                 j     k     l     m     n     o     p     q     r
                                                      0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
//                                                 s     t     u     v     w     x     y     z
                                                      0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

KeyAction Push(std::uint8_t ascii, std::uint8_t scan = 0) {
    return KeyAction{KeyAction::Push, ascii, scan, true};
}

KeyAction Extended(std::uint8_t scan) { return Push(0, scan); }

// The keypad with NumLock off: its corners are the diagonals, its crosses the arrows.
KeyAction PadKey(HostKey key) {
    switch (key) {
        case HostKey::Pad7: return Extended(kScanHome);
        case HostKey::Pad8: return Extended(kScanUp);
        case HostKey::Pad9: return Extended(kScanPgUp);
        case HostKey::Pad4: return Extended(kScanLeft);
        case HostKey::Pad6: return Extended(kScanRight);
        case HostKey::Pad1: return Extended(kScanEnd);
        case HostKey::Pad2: return Extended(kScanDown);
        case HostKey::Pad3: return Extended(kScanPgDn);
        default: return KeyAction{KeyAction::Nothing, 0, 0, true};  // the 5 in the middle
    }
}

}  // namespace

std::uint8_t LetterScanCode(char letter) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'z') return 0;
    return kLetterScan[static_cast<std::size_t>(letter - 'a')];
}

KeyAction TranslateKeyDown(const KeyDown& k) {
    const bool anyAlt = k.alt || k.altGr;
    if (k.key == HostKey::Letter && anyAlt) {
        std::uint8_t scan = LetterScanCode(k.letter);
        if (scan != 0) return Extended(scan);
    }
    if ((k.key == HostKey::Enter || k.key == HostKey::PadEnter) && anyAlt)
        return KeyAction{KeyAction::ToggleFullScreen, 0, 0, true};
    // Alt with anything else is no key for the game. Alt Gr is left alone: it types characters.
    if (k.alt) return KeyAction{KeyAction::Nothing, 0, 0, true};

    switch (k.key) {
        case HostKey::Enter:
        case HostKey::PadEnter: return Push(13);
        case HostKey::Escape: return Push(27);
        case HostKey::Backspace: return Push(8);
        case HostKey::Tab: return Push(9);
        case HostKey::Up: return Extended(kScanUp);
        case HostKey::Down: return Extended(kScanDown);
        case HostKey::Left: return Extended(kScanLeft);
        case HostKey::Right: return Extended(kScanRight);
        case HostKey::Home: return Extended(kScanHome);
        case HostKey::End: return Extended(kScanEnd);
        case HostKey::PageUp: return Extended(kScanPgUp);
        case HostKey::PageDown: return Extended(kScanPgDn);
        case HostKey::F1: return Extended(kScanF1);
        case HostKey::F12: return KeyAction{KeyAction::Screenshot, 0, 0, true};
        case HostKey::Pad1: case HostKey::Pad2: case HostKey::Pad3:
        case HostKey::Pad4: case HostKey::Pad5: case HostKey::Pad6:
        case HostKey::Pad7: case HostKey::Pad8: case HostKey::Pad9:
            // With NumLock on the keypad types its digits, which come as text.
            if (k.numLock) return KeyAction{};
            return PadKey(k.key);
        default: break;
    }
    // Control with a character key gives no character (Ctrl+C least of all: it must not stop us).
    if (k.ctrl && !k.altGr) return KeyAction{KeyAction::Nothing, 0, 0, true};
    return KeyAction{};
}

std::string TextToKeyBytes(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Char ch = DecodeUtf8(s.substr(i));
        i += ch.size;
        // A cut or broken sequence is dropped and what follows read on its own, not taken into a
        // made-up character; a control character written the long way is broken too (a 0 would
        // even be read as the first byte of an extended key and take the next character for its
        // scan code).
        if (ch.fault != Utf8Fault::None) continue;
        if (ch.cp < 0x20 || ch.cp == 0x7F) continue;  // control characters come as keys
        const int c = TextCharToCp437(ch.cp);
        if (c < 0) continue;  // the code page lacks it
        out.push_back(static_cast<char>(c));
    }
    return out;
}

int AxisCount(int v) {
    if (v < -32767) v = -32767;
    if (v > 32767) v = 32767;
    const int magnitude = v < 0 ? -v : v;
    if (magnitude <= kStickDeadZone) return kStickCentreCount;
    const int counts = kStickLeastCounts + (magnitude - kStickDeadZone) * (kStickFullCounts - kStickLeastCounts) /
                                               (32767 - kStickDeadZone);
    return v < 0 ? kStickCentreCount - counts : kStickCentreCount + counts;
}

JoystickReading StickToReading(const StickState& s) {
    JoystickReading r;
    if (!s.present) return r;
    int x = AxisCount(s.axisX), y = AxisCount(s.axisY);
    if (s.padLeft != s.padRight) x = kStickCentreCount + (s.padRight ? kStickFullCounts : -kStickFullCounts);
    if (s.padUp != s.padDown) y = kStickCentreCount + (s.padDown ? kStickFullCounts : -kStickFullCounts);
    r.x = static_cast<std::int16_t>(x);
    r.y = static_cast<std::int16_t>(y);
    r.button1 = s.button1;
    r.button2 = s.button2;
    return r;
}

}  // namespace zt

// The page's key presses in the game's own terms.
#include "platform/browser_keys.h"

#include <array>

#include "platform/utf8.h"

namespace zt {
namespace {

struct NamedKey {
    std::string_view name;
    HostKey key;
};

// The keys the host looks at, by the browser's name of their meaning.
constexpr std::array<NamedKey, 14> kNamedKeys = {{
    {"Enter", HostKey::Enter},       {"Escape", HostKey::Escape},  {"Backspace", HostKey::Backspace},
    {"Tab", HostKey::Tab},           {"ArrowUp", HostKey::Up},     {"ArrowDown", HostKey::Down},
    {"ArrowLeft", HostKey::Left},    {"ArrowRight", HostKey::Right}, {"Home", HostKey::Home},
    {"End", HostKey::End},           {"PageUp", HostKey::PageUp},  {"PageDown", HostKey::PageDown},
    {"F1", HostKey::F1},             {"F12", HostKey::F12},
}};

// The keypad by its physical keys, which are the same with NumLock on or off.
constexpr std::array<NamedKey, 10> kPadKeys = {{
    {"Numpad1", HostKey::Pad1}, {"Numpad2", HostKey::Pad2}, {"Numpad3", HostKey::Pad3},
    {"Numpad4", HostKey::Pad4}, {"Numpad5", HostKey::Pad5}, {"Numpad6", HostKey::Pad6},
    {"Numpad7", HostKey::Pad7}, {"Numpad8", HostKey::Pad8}, {"Numpad9", HostKey::Pad9},
    {"NumpadEnter", HostKey::PadEnter},
}};

char LowerLetter(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return (c >= 'a' && c <= 'z') ? c : 0;
}

}  // namespace

KeyDown BrowserKeyDown(const BrowserKeyPress& p) {
    KeyDown k;
    k.alt = p.alt;
    k.altGr = p.altGr;
    k.ctrl = p.ctrl;
    k.numLock = p.numLock;
    for (const NamedKey& pad : kPadKeys)
        if (p.code == pad.name) {
            k.key = pad.key;
            return k;
        }
    for (const NamedKey& named : kNamedKeys)
        if (p.key == named.name) {
            k.key = named.key;
            return k;
        }
    // A letter as the layout has it, as the SDL host takes it; with Alt some systems give another
    // character for the key, and then its place on the keyboard tells the letter.
    char letter = p.key.size() == 1 ? LowerLetter(p.key[0]) : 0;
    if (letter == 0 && p.code.size() == 4 && p.code.substr(0, 3) == "Key") letter = LowerLetter(p.code[3]);
    if (letter != 0) {
        k.key = HostKey::Letter;
        k.letter = letter;
    }
    return k;
}

std::string BrowserKeyText(std::string_view key) {
    // Names of keys ("Shift", "Dead", "F5") are longer than the one character a press types.
    if (key.empty()) return {};
    const Utf8Char ch = DecodeUtf8(key);
    if (ch.fault != Utf8Fault::None || ch.size != key.size()) return {};
    return std::string(key);
}

BrowserKeyResult TranslateBrowserKey(const BrowserKeyPress& p) {
    BrowserKeyResult r;
    if (p.code == "F11" || p.key == "F11") {
        r.fullScreen = r.taken = true;
        return r;
    }
    const KeyAction a = TranslateKeyDown(BrowserKeyDown(p));
    switch (a.kind) {
        case KeyAction::Push:
            r.keys.emplace_back(a.ascii, a.scan);
            r.taken = true;
            return r;
        case KeyAction::ToggleFullScreen:
            r.fullScreen = r.taken = true;
            return r;
        case KeyAction::Screenshot:
            return r;  // F12 stays the browser's: the page's picture is saved from the browser
        case KeyAction::Nothing:
            break;
    }
    if (a.swallowText) return r;
    for (char c : TextToKeyBytes(BrowserKeyText(p.key))) r.keys.emplace_back(static_cast<std::uint8_t>(c), 0);
    r.taken = !r.keys.empty();
    return r;
}

}  // namespace zt

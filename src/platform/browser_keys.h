// How the browser edition turns the page's key presses into what the game reads: the press's
// physical key (`code`) and its meaning on the player's layout (`key`), as the browser names them,
// go through the same translation as the SDL host's presses (input_map.h), so the keys, Alt+J,
// the keypad and the typed characters are the same bytes. Plain strings in and out, so it can be
// tested without a browser. Owns no state.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input_map.h"

namespace zt {

struct BrowserKeyPress {
    std::string_view code;  // "KeyJ", "ArrowUp", "Numpad7", ...
    std::string_view key;   // "j", "J", "ñ", "ArrowUp", "Home", "Dead", ...
    bool alt = false;       // Alt without AltGraph
    bool altGr = false;     // AltGraph (the browser reports it beside Ctrl and Alt on some systems)
    bool ctrl = false;      // Ctrl without AltGraph
    bool numLock = false;
};

// The press as the host's key: the keypad by its physical keys, the letters by the layout's.
KeyDown BrowserKeyDown(const BrowserKeyPress& press);

// The character a press types: `key` when it is one character, else nothing.
std::string BrowserKeyText(std::string_view key);

struct BrowserKeyResult {
    // What goes into the keyboard buffer: (ascii, scan) as PushKey takes them.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> keys;
    bool fullScreen = false;  // Alt+Enter or F11: the page toggles full screen
    // The press is the game's (or the page's): the browser must not act on it as well (scroll the
    // page, move the focus, go back a page). Presses the game has no use for stay the browser's.
    bool taken = false;
};

BrowserKeyResult TranslateBrowserKey(const BrowserKeyPress& press);

}  // namespace zt

// The SDL2 host, for players: a window, the keyboard, a game controller, the speaker as audio.
#pragma once
#include <memory>
#include <string>

#include "platform/host.h"

namespace zt {

struct SdlOptions {
    bool windowed = false;    // --window: start in a window instead of full screen
    bool mute = false;        // --mute: no speaker
    bool wholeScale = false;  // --integer-scale: whole blocks of real pixels, black borders
    std::string script;       // --script FILE
    std::string screenshotAtEnd;  // --screenshot FILE.png
    std::string tones;            // --tones FILE: every speaker tone with its time, written at the end
};

// Null when SDL cannot start (no display): main then says so and stops.
std::unique_ptr<Host> CreateSdlHost(const SdlOptions& options, std::string& error);

}  // namespace zt

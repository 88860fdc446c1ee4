// The web host, for the browser edition: the screen drawn into the page's canvas, the page's
// keyboard and gamepad, the speaker through Web Audio, and waits that give the browser its turn
// (the game's stack is put aside while it sleeps and taken up again after). Compiled with
// Emscripten only; the page's script (web/page.js) does the drawing, the sound and the storage.
#pragma once
#include <memory>

#include "platform/host.h"

namespace zt {

std::unique_ptr<Host> CreateWebHost();

}  // namespace zt

// The window's connection to the display, watched without going through SDL's event pump. A look
// at the events through SDL asks the display server, the stick and the system for news in half a
// dozen system calls; between two 10 ms passes of play that costs as much as the sleep. When the
// connection is a file descriptor (X11), one look at it tells whether anything came at all.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace zt {

// The descriptor events of `window` come in on, or -1 where there is none to watch (another video
// driver, another system).
int DisplayConnection(SDL_Window* window);

// Whether `fd` has something to read; without waiting.
bool DisplayReadable(int fd);

}  // namespace zt

#include "platform/sdl_display.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(__linux__)
#include <poll.h>
#endif

namespace zt {

int DisplayConnection(SDL_Window* window) {
#if defined(__linux__) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
        return ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}

bool DisplayReadable(int fd) {
#if defined(__linux__)
    pollfd watched{fd, POLLIN, 0};
    return poll(&watched, 1, 0) != 0;  // an error looks like news: SDL's pump has the last word
#else
    (void)fd;
    return true;
#endif
}

}  // namespace zt

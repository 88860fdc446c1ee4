// The SDL host's window: opening it on the display, full screen and back, and the screen scaled
// into its surface, only the rows that changed.
#include "platform/sdl_window.h"

#include <SDL.h>

#include <cstdio>

#include "platform/graphics.h"
#include "platform/png.h"
#include "platform/sdl_display.h"

namespace zt {

bool SdlWindow::Open(std::string& error) {
    if (window_) return true;
    if (!videoStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot open the window: ") + SDL_GetError();
            return false;
        }
        videoStarted_ = true;
        // Without a display SDL falls back on drawing nowhere; a game nobody can see must not
        // play on as if it were shown, unless that was asked for by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
            !(asked && SDL_strcasecmp(asked, driver) == 0)) {
            error = "cannot open the window: no display (is DISPLAY or WAYLAND_DISPLAY set?)";
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            videoStarted_ = false;
            return false;
        }
        // X11 gives a window a picture in shared memory, the lightest way to show a screen drawn
        // by the program. Left to itself SDL would put an OpenGL renderer behind it, which costs
        // tens of milliseconds and megabytes to start and, where there is no graphics driver, the
        // CPU of OpenGL done in software. (The variable in the environment still has the last word.)
        if (driver && SDL_strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    int scale = 3;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) scale = WindowScale(desktop.w, desktop.h);
    windowedW_ = 320 * scale;
    windowedH_ = 240 * scale;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    int w = windowedW_, h = windowedH_;
    SDL_Rect bounds;
    if (fullScreen_) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Opened with the display's size: see ToggleFullScreen.
        if (SDL_GetDisplayBounds(0, &bounds) == 0) {
            w = bounds.w;
            h = bounds.h;
        }
    }
    window_ = SDL_CreateWindow("ZANTIRO", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    if (!SDL_GetWindowSurface(window_)) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    frameUs_ = 1000000 / 60;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        frameUs_ = 1000000 / mode.refresh_rate;
    SDL_ShowCursor(fullScreen_ ? SDL_DISABLE : SDL_ENABLE);
    SDL_StartTextInput();
    displayFd_ = DisplayConnection(window_);
    spokeToDisplay_ = true;
    // The window at once in the screen's colours, and the game's first frame right after it.
    needsRedraw_ = true;
    Present(true);
    lastPresentUs_ = clock_.NowUs() - frameUs_;
    return true;
}

void SdlWindow::Close() {
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);  // and its surface with it
    }
    window_ = nullptr;
    displayFd_ = -1;
    shownSurface_ = nullptr;
    surfaceW_ = surfaceH_ = 0;
}

// Full screen is asked of the window manager, which also gives the window its old size back after.
// An X server with no window manager (a bare session, a virtual display) does neither: the window
// kept its size while SDL took it for the display's, and the picture, drawn for the display, was
// cut off at the window's edge. So the window is given the display's size itself on the way in, and
// its windowed size, centred, on the way out. (Its old place is not restored: right after full
// screen SDL places a window without its frame, so it would creep down a title bar each time.)
void SdlWindow::ToggleFullScreen() {
    if (!window_) return;
    spokeToDisplay_ = true;
    fullScreen_ = !fullScreen_;
    if (fullScreen_) {
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_ShowCursor(fullScreen_ ? SDL_DISABLE : SDL_ENABLE);
    needsRedraw_ = true;
}

void SdlWindow::Screenshot() {
    std::string name = NextScreenshotName();
    if (name.empty() || !WriteScreenPng(name)) std::fprintf(stderr, "zantiro: cannot write a screenshot\n");
}

bool SdlWindow::FramePending() { return needsRedraw_ || frames_.Changed(); }

void SdlWindow::Present(bool now) {
    if (!window_ || !FramePending()) return;
    const std::int64_t at = clock_.NowUs();
    if (!now && at - lastPresentUs_ < frameUs_) return;  // once per display refresh at most
    lastPresentUs_ = at;
    spokeToDisplay_ = true;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);  // a new one after every change of size
    if (!surface || surface->format->BytesPerPixel < 2) return;
    if (surface != shownSurface_ || surface->w != surfaceW_ || surface->h != surfaceH_) {
        shownSurface_ = surface;
        surfaceW_ = surface->w;
        surfaceH_ = surface->h;
        picture_ = PictureArea(surfaceW_, surfaceH_, scaling_);
        scaler_.Resize(picture_.w, picture_.h, scaling_);
        // A window of 32-bit RGB pixels is drawn into straight; only another format needs the
        // picture drawn aside first and converted (at 1280 x 1024 the aside is 5 MB).
        const Uint32 f = surface->format->format;
        if (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) {
            std::vector<std::uint32_t>().swap(staging_);
        } else {
            staging_.assign(static_cast<std::size_t>(picture_.w) * static_cast<std::size_t>(picture_.h), 0);
        }
        needsRedraw_ = true;
    }
    const bool whole = needsRedraw_;
    const std::array<std::uint32_t, 4> colours = ScreenColours();
    const auto& screen = Framebuffer();
    // Only the rows of the screen that changed since the last frame are scaled and sent again:
    // a step of the player or the figure is a few rows of the 200.
    ScreenRows rows{0, kScreenHeight - 1};
    if (!whole) {
        rows = frames_.ChangedRows();
        if (rows.None()) {
            frames_.Shown();
            return;
        }
    }
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const Uint32 format = surface->format->format;
    auto* corner = static_cast<std::uint8_t*>(surface->pixels) + picture_.y * surface->pitch +
                   picture_.x * surface->format->BytesPerPixel;
    RowSpan span;
    if (staging_.empty()) {
        span = scaler_.Draw(screen.data(), colours, reinterpret_cast<std::uint32_t*>(corner), surface->pitch / 4,
                            rows.first, rows.last);
    } else {
        span = scaler_.Draw(screen.data(), colours, staging_.data(), picture_.w, rows.first, rows.last);
        if (span.to > span.from)
            SDL_ConvertPixels(picture_.w, span.to - span.from, SDL_PIXELFORMAT_ARGB8888,
                              staging_.data() + static_cast<std::size_t>(span.from) * static_cast<std::size_t>(picture_.w),
                              picture_.w * 4, format, corner + span.from * surface->pitch, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) {
        SDL_UpdateWindowSurface(window_);
    } else if (span.to > span.from) {
        const SDL_Rect r{picture_.x, picture_.y + span.from, picture_.w, span.to - span.from};
        SDL_UpdateWindowSurfaceRects(window_, &r, 1);
    }
    frames_.Shown();
    needsRedraw_ = false;
}

}  // namespace zt

// The SDL host's window: the 320 x 200 screen shown in it at 4:3, full screen or windowed
// (Alt+Enter toggles), scaled by the host itself into the window's own surface (see
// host_window.h), which needs no graphics driver. Owns the SDL window and the picture laid out in
// it. SDL's video is started only when the game opens graphics mode, so the stops in text mode at
// start-up run without any display.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_frames.h"
#include "platform/host_window.h"
#include "platform/sdl_clock.h"

struct SDL_Window;
struct SDL_Surface;

namespace zt {

class SdlWindow {
public:
    SdlWindow(const SdlClock& clock, bool fullScreen, ScreenScaling scaling)
        : clock_(clock), fullScreen_(fullScreen), scaling_(scaling) {}
    ~SdlWindow() { Close(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window (starting SDL's video the first time) and shows the screen in it at once;
    // false, with `error` saying why, when there is no display to show it on.
    bool Open(std::string& error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    // The screen differs from what the window shows, or the window must be drawn anew.
    bool FramePending();
    // Shows the screen when it changed, at most once per display refresh unless `now`.
    void Present(bool now = false);
    // When a frame that waits for its turn may be shown.
    std::int64_t NextFrameUs() const { return lastPresentUs_ + frameUs_; }
    // The window was uncovered or changed its size: all of it, borders and all, is drawn again.
    void Redraw() { needsRedraw_ = true; }
    void ToggleFullScreen();
    // F12: the screen as zantiroNNN.png in the current directory.
    void Screenshot();

    // The display connection the window's events come in on, or -1 (see sdl_display.h).
    int DisplayFd() const { return displayFd_; }
    // The program spoke to the display since the events were last pumped: the replies may have
    // brought events along into SDL's own queue, which only a pump empties.
    bool SpokeToDisplay() const { return spokeToDisplay_; }
    void EventsPumped() { spokeToDisplay_ = false; }

private:
    const SdlClock& clock_;
    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
    bool fullScreen_;
    int windowedW_ = 960, windowedH_ = 720;  // the window's size out of full screen
    ScreenScaling scaling_;
    ScreenScaler scaler_;
    SDL_Surface* shownSurface_ = nullptr;  // the window's surface the picture was laid out for
    int surfaceW_ = 0, surfaceH_ = 0;
    PixelRect picture_;
    std::vector<std::uint32_t> staging_;  // for a window whose pixels are not 32-bit RGB
    bool needsRedraw_ = false;           // the whole window, borders and all
    FrameWatch frames_;                  // what the window shows
    std::int64_t lastPresentUs_ = 0;
    std::int64_t frameUs_ = 1000000 / 60;
    int displayFd_ = -1;
    bool spokeToDisplay_ = true;
};

}  // namespace zt

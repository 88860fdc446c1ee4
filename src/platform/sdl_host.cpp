// The SDL2 host: the window the 320 x 200 screen is shown in, the keyboard, a game controller and
// the speaker as audio. Owns every SDL object of the program. The game runs on one thread; only the
// audio callback runs on SDL's audio thread, and it shares nothing but the speaker queue, under a
// mutex.
//
// SDL's video is started only when the game opens graphics mode, so the stops in text mode at
// start-up run without any display. Waits sleep on the display connection, woken by each event the
// moment it comes; events are handled and frames presented in every wait and (at most once a
// display refresh) in every keyboard poll, so the window never freezes. A keyboard poll looks at
// the display connection itself first and asks SDL for events only when something came (see
// sdl_display.h). The screen is scaled by the host itself into the window's own surface (see
// host_window.h), which needs no graphics driver.
#include "platform/sdl_host.h"

#include <SDL.h>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/graphics.h"
#include "platform/host_window.h"
#include "platform/input_map.h"
#include "platform/output_file.h"
#include "platform/png.h"
#include "platform/program_end.h"
#include "platform/script.h"
#include "platform/sdl_display.h"
#include "platform/services.h"
#include "platform/speaker_render.h"

namespace zt {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kAudioBufferSamples = 1024;
// From a tone change to its sample: longer than an audio buffer and the callback's jitter, so every
// change is queued before its sample is written; short enough not to be heard as lag.
constexpr std::int64_t kSpeakerLatencyUs = 60000;
constexpr std::int16_t kSpeakerAmplitude = 3000;
// A keyboard poll looks at events this often at most: once a display refresh, as games do; play
// reads its keys every 10 ms pass, so a key waits at most one more pass for them.
constexpr std::int64_t kPollPumpUs = 16000;
// Between two full looks at the events, when the display connection is watched (see
// displayFd_), at most this long.
constexpr std::int64_t kFullPumpUs = 100000;
constexpr std::int64_t kSleepSliceUs = 4000;  // without a window: the longest sleep between two looks
// A wait for time alone, no longer than this, is slept through and the window looked at after it:
// the pass of play (10 ms) reads its keys at the next pass anyway, and a look at the display costs
// as much again as the sleep. Longer waits, and waits for a key, sleep on the display.
constexpr std::int64_t kPlainSleepUs = 12000;
// A wait for a key whose passes do nothing else sleeps this long at most between two passes; a key
// or any other event wakes it at once.
constexpr std::int64_t kQuietWaitUs = 1000000;
// Silent this long (well past the latency, so the last change has been played), the speaker rests:
// SDL's audio thread, which would otherwise wake for every buffer of silence, is held on the
// device's lock until the next tone. The renderer ties its samples to the clock again on waking.
constexpr std::int64_t kSpeakerRestUs = 150000;
constexpr std::int64_t kToneOnDeadlineUs = 3000;
constexpr std::int64_t kReportedHeap = 600000;

// The sound drivers tried, best first: on a PipeWire desktop its PulseAudio service answers the
// first, PipeWire's own driver serves one without that service, and ALSA goes to the card itself.
// An SDL_AUDIODRIVER in the environment is the only one tried.
constexpr const char* kAudioDrivers[] = {"pulseaudio", "pipewire", "alsa"};

// While it lives, what the process writes to stderr goes nowhere: the audio libraries print their
// own failures there (ALSA alone eight lines on a machine without a sound card), and the player is
// told once, in plain words, instead.
class StderrSilenced {
public:
    StderrSilenced() {
        std::fflush(stderr);
#if defined(__unix__) || defined(__APPLE__)
        saved_ = dup(2);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
#endif
    }
    ~StderrSilenced() {
        std::fflush(stderr);
#if defined(__unix__) || defined(__APPLE__)
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
#endif
    }
    StderrSilenced(const StderrSilenced&) = delete;
    StderrSilenced& operator=(const StderrSilenced&) = delete;

private:
    int saved_ = -1;
};

HostKey KeyOf(const SDL_Keysym& sym) {
    // The keypad by its physical keys, which are the same with NumLock on or off.
    switch (sym.scancode) {
        case SDL_SCANCODE_KP_1: return HostKey::Pad1;
        case SDL_SCANCODE_KP_2: return HostKey::Pad2;
        case SDL_SCANCODE_KP_3: return HostKey::Pad3;
        case SDL_SCANCODE_KP_4: return HostKey::Pad4;
        case SDL_SCANCODE_KP_5: return HostKey::Pad5;
        case SDL_SCANCODE_KP_6: return HostKey::Pad6;
        case SDL_SCANCODE_KP_7: return HostKey::Pad7;
        case SDL_SCANCODE_KP_8: return HostKey::Pad8;
        case SDL_SCANCODE_KP_9: return HostKey::Pad9;
        case SDL_SCANCODE_KP_ENTER: return HostKey::PadEnter;
        default: break;
    }
    switch (sym.sym) {
        case SDLK_RETURN: return HostKey::Enter;
        case SDLK_ESCAPE: return HostKey::Escape;
        case SDLK_BACKSPACE: return HostKey::Backspace;
        case SDLK_TAB: return HostKey::Tab;
        case SDLK_UP: return HostKey::Up;
        case SDLK_DOWN: return HostKey::Down;
        case SDLK_LEFT: return HostKey::Left;
        case SDLK_RIGHT: return HostKey::Right;
        case SDLK_HOME: return HostKey::Home;
        case SDLK_END: return HostKey::End;
        case SDLK_PAGEUP: return HostKey::PageUp;
        case SDLK_PAGEDOWN: return HostKey::PageDown;
        case SDLK_F1: return HostKey::F1;
        case SDLK_F12: return HostKey::F12;
        default: break;
    }
    if (sym.sym >= SDLK_a && sym.sym <= SDLK_z) return HostKey::Letter;
    return HostKey::Other;
}

class SdlHost final : public Host {
public:
    explicit SdlHost(const SdlOptions& options)
        : options_(options), scaling_(options.wholeScale ? ScreenScaling::Whole : ScreenScaling::Smooth) {}
    ~SdlHost() override;

    bool Start(std::string& error);

    // The game's own reads of the clock count as work done in a pass (see PassWasQuiet); the host
    // reads it through Now().
    std::int64_t NowUs() override {
        ++activity_;
        return Now();
    }
    void Idle(int ms) override;
    void IdleForKey(int ms) override;
    void WaitUntil(std::int64_t us) override;
    void Poll() override;
    void KeyBufferEmptied() override;
    void SetTone(int hz) override;
    JoystickReading ReadJoystick() override;
    std::int64_t FreeHeap() override { return kReportedHeap; }
    void GraphicsMode(bool on) override;
    void Finish(int code) override;

private:
    std::int64_t Now() const {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
    }

    // Events, the script and the window: one look at everything that goes on outside the game.
    void Pump();
    // The script and the window, without asking the display for events.
    void Look();
    // Nothing has come from outside since the last pump, as far as one look at the display
    // connection tells; false when that cannot be known without a pump.
    bool NothingCame();
    void HandleEvent(const SDL_Event& e);
    void HandleKeyDown(const SDL_KeyboardEvent& e);
    // Sleeps until `deadlineUs`, or with `untilKey` until a key is in the buffer, handling each
    // event as it comes and waking for the script and for frames due.
    void Wait(std::int64_t deadlineUs, bool untilKey);
    // True when the game did nothing since the previous pacing step but look at the keyboard: it
    // read no clock, waited no Delay, drew nothing, sounded nothing, read no attached stick.
    bool PassWasQuiet();

    bool OpenWindow(std::string& error);
    void CloseWindow();
    // The screen differs from what the window shows. The game redraws parts of it with the same
    // pixels all the time (the time bar, at every pass of play), which is no reason to present.
    bool FramePending();
    // Shows the screen when it changed, at most once per display refresh unless `now`.
    void Present(bool now = false);
    void ToggleFullScreen();
    void Screenshot();

    void OpenAudio();
    bool TryAudio(const char* driver);
    void CloseAudio();
    // The speaker is silent and not yet resting; it rests once silent for kSpeakerRestUs.
    bool SpeakerWillRest() const;
    void RestSpeaker();
    static void AudioCallback(void* self, Uint8* stream, int bytes);

    void OpenStick();
    void CloseStick();
    void StickChanged();

    SdlOptions options_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    bool sdlStarted_ = false;

    ScriptPlayer script_;
    bool hasScript_ = false;
    std::int64_t lastPumpUs_ = -kPollPumpUs;
    // The display connection watched between two looks at the events (see sdl_display.h), or -1.
    // SDL's pump is still needed after the program itself spoke to the display (the replies may
    // have brought events along into the library's own queue), while a stick is open (read by the
    // pump, not the connection), and every kFullPumpUs for what comes by other ways (a controller
    // plugged in, the input method).
    int displayFd_ = -1;
    bool spokeToDisplay_ = true;
    std::int64_t lastFullPumpUs_ = 0;
    bool swallowText_ = false;  // the text of the last key press must not reach the game

    // What the game did, counted, and the count and screen at the last pacing step.
    std::uint64_t activity_ = 0;
    std::uint64_t paceActivity_ = 0;
    std::uint64_t paceVersion_ = 0;

    // Window.
    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
    bool fullScreen_ = true;
    int windowedW_ = 960, windowedH_ = 720;  // the window's size out of full screen
    ScreenScaling scaling_;
    ScreenScaler scaler_;
    SDL_Surface* shownSurface_ = nullptr;  // the window's surface the picture was laid out for
    int surfaceW_ = 0, surfaceH_ = 0;
    PixelRect picture_;
    std::vector<std::uint32_t> staging_;  // for a window whose pixels are not 32-bit RGB
    bool needsRedraw_ = false;           // the whole window, borders and all
    std::uint64_t shownVersion_ = 0;
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> shownPixels_{};  // what the window shows
    std::array<std::uint32_t, 4> shownColours_{};
    std::int64_t lastPresentUs_ = 0;
    std::int64_t frameUs_ = 1000000 / 60;

    // Speaker.
    SDL_AudioDeviceID audio_ = 0;
    int audioRate_ = kSampleRate;
    bool audioTried_ = false;
    std::mutex speakerLock_;
    std::optional<SpeakerRenderer> speaker_;
    std::int64_t lastDeadlineUs_ = -1;  // the deadline the last WaitUntil returned at, for stamping tones
    // --tones: each change of the speaker as (time in microseconds, hertz or 0), as it was stamped.
    std::vector<std::pair<std::int64_t, int>> toneLog_;
    int lastHz_ = 0;                    // the last tone asked for, and its stamp
    std::int64_t lastToneUs_ = 0;
    bool speakerResting_ = false;       // the audio thread is held on the device's lock

    // Controller, or a plain joystick when the device has no controller mapping.
    SDL_GameController* controller_ = nullptr;
    SDL_Joystick* joystick_ = nullptr;
    bool sticksStarted_ = false;
};

SdlHost::~SdlHost() {
    CloseAudio();
    CloseStick();
    CloseWindow();
    if (sdlStarted_) SDL_Quit();
}

bool SdlHost::Start(std::string& error) {
    fullScreen_ = !options_.windowed;
    if (!options_.script.empty()) {
        if (!script_.Load(options_.script, error)) return false;
        hasScript_ = true;
    }
    // Ctrl+C in the terminal must not come to us as a closed window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // The stick is read at start-up, before graphics: it must be there from the first moment. A
    // machine without joystick support plays on without it.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        sticksStarted_ = true;
        OpenStick();
    }
    return true;
}

// --- waiting ---

bool SdlHost::PassWasQuiet() {
    const std::uint64_t version = FrameVersion();
    const bool quiet = activity_ == paceActivity_ && version == paceVersion_;
    paceActivity_ = activity_;
    paceVersion_ = version;
    return quiet;
}

void SdlHost::Wait(std::int64_t deadlineUs, bool untilKey) {
    Poll();
    for (;;) {
        if (untilKey && KeysWaiting() > 0) return;
        const std::int64_t now = Now();
        if (now >= deadlineUs) return;
        RestSpeaker();
        std::int64_t wake = deadlineUs;
        if (window_ && FramePending()) wake = std::min(wake, lastPresentUs_ + frameUs_);
        if (hasScript_) {
            const std::int64_t due = script_.NextDueUs(now);
            if (due >= 0) wake = std::min(wake, due);
        }
        if (SpeakerWillRest()) wake = std::min(wake, lastToneUs_ + kSpeakerRestUs);
        const std::int64_t left = wake - now;
        if (left <= 0) {
            Look();
            continue;
        }
        if (window_ && left >= 1000 && (untilKey || deadlineUs - now > kPlainSleepUs)) {
            // SDL sleeps on the display connection until an event comes or the time is up. It
            // counts in whole milliseconds, never past the wake; the rest is slept below.
            SDL_Event e;
            const bool got = SDL_WaitEventTimeout(&e, static_cast<int>(left / 1000)) != 0;
            lastPumpUs_ = Now();
            if (got) {
                HandleEvent(e);
                Pump();  // the rest of what came with it (a key's text comes with its key)
            } else {
                Look();
            }
        } else {
            // A plain sleep wakes more cheaply than one watching the display.
            std::this_thread::sleep_for(std::chrono::microseconds(window_ ? left : std::min(left, kSleepSliceUs)));
            Poll();
        }
    }
}

void SdlHost::Idle(int ms) {
    lastDeadlineUs_ = -1;
    PassWasQuiet();
    Wait(Now() + static_cast<std::int64_t>(ms > 0 ? ms : 0) * 1000, false);
}

void SdlHost::IdleForKey(int ms) {
    if (KeysWaiting() == 0 && hasScript_ && script_.Exhausted()) {
        std::fprintf(stderr, "zantiro: the game waits for a key and the script has none left\n");
        throw ProgramEnd{3};
    }
    lastDeadlineUs_ = -1;
    const bool quiet = PassWasQuiet();
    if (ms <= 0) {
        Poll();
        return;
    }
    // A pass that only looked at the keyboard will look again, and find the same, until something
    // comes from outside: the wait can sleep till then instead of waking every millisecond. A pass
    // that did anything else (a blinking frame, a clock it watches) gets the step it asked for.
    Wait(Now() + (quiet ? kQuietWaitUs : static_cast<std::int64_t>(ms) * 1000), true);
}

void SdlHost::WaitUntil(std::int64_t us) {
    ++activity_;
    Wait(us, false);
    lastDeadlineUs_ = us;
}

void SdlHost::Poll() {
    if (Now() - lastPumpUs_ < kPollPumpUs) return;
    if (NothingCame()) {
        lastPumpUs_ = Now();
        Look();
        return;
    }
    Pump();
}

bool SdlHost::NothingCame() {
    if (displayFd_ < 0 || spokeToDisplay_ || controller_ || joystick_ || Now() - lastFullPumpUs_ >= kFullPumpUs)
        return false;
    return !DisplayReadable(displayFd_);
}

void SdlHost::KeyBufferEmptied() {
    if (hasScript_) script_.KeyConsumed(Now());
}

void SdlHost::Pump() {
    lastPumpUs_ = Now();
    lastFullPumpUs_ = lastPumpUs_;
    SDL_PumpEvents();
    spokeToDisplay_ = false;
    SDL_Event events[32];
    int n;
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
        for (int i = 0; i < n; ++i) HandleEvent(events[i]);
    // A key's text comes with its key event, in the same look: whatever was to be swallowed and did
    // not come must not take a later character with it.
    swallowText_ = false;
    Look();
}

void SdlHost::Look() {
    if (hasScript_) script_.Step(Now());
    Present();
}

// --- events ---

void SdlHost::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Closing the window is an end the player chose; the game may have a last thing to do.
            WindowClosed();
        case SDL_KEYDOWN:
            HandleKeyDown(e.key);
            break;
        case SDL_KEYUP:
            swallowText_ = false;
            break;
        case SDL_TEXTINPUT:
            if (swallowText_) {
                swallowText_ = false;
                break;
            }
            for (char c : TextToKeyBytes(e.text.text)) PushKey(static_cast<std::uint8_t>(c));
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    needsRedraw_ = true;
                    break;
                default: break;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
            StickChanged();
            break;
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
            // A file or text dropped on the window is nothing to the game, but SDL hands its copy
            // of the name over to be freed here (passed over, it was lost at every drop).
            SDL_free(e.drop.file);
            break;
        default: break;
    }
}

void SdlHost::HandleKeyDown(const SDL_KeyboardEvent& e) {
    // The text of a press follows its key event; a new press ends any swallowing still pending.
    swallowText_ = false;
    KeyDown k;
    k.key = KeyOf(e.keysym);
    if (k.key == HostKey::Letter) k.letter = static_cast<char>(e.keysym.sym);
    const Uint16 mod = e.keysym.mod;
    k.alt = (mod & KMOD_LALT) != 0;
    k.altGr = (mod & (KMOD_RALT | KMOD_MODE)) != 0;
    k.ctrl = (mod & KMOD_CTRL) != 0;
    k.numLock = (mod & KMOD_NUM) != 0;
    KeyAction a = TranslateKeyDown(k);
    swallowText_ = a.swallowText;
    switch (a.kind) {
        case KeyAction::Push: PushKey(a.ascii, a.scan); break;
        case KeyAction::ToggleFullScreen:
            if (e.repeat == 0) ToggleFullScreen();
            break;
        case KeyAction::Screenshot:
            if (e.repeat == 0) Screenshot();
            break;
        case KeyAction::Nothing: break;
    }
}

void SdlHost::Screenshot() {
    std::string name = NextScreenshotName();
    if (name.empty() || !WriteScreenPng(name)) std::fprintf(stderr, "zantiro: cannot write a screenshot\n");
}

// --- window ---

bool SdlHost::OpenWindow(std::string& error) {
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
        CloseWindow();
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
    lastPresentUs_ = Now() - frameUs_;
    return true;
}

void SdlHost::CloseWindow() {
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
void SdlHost::ToggleFullScreen() {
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

std::array<std::uint32_t, 4> ScreenColours() {
    std::array<std::uint32_t, 4> colours;
    for (int i = 0; i < 4; ++i) {
        const Rgb c = PaletteColour(i);
        colours[static_cast<std::size_t>(i)] = (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | Uint32{c.b};
    }
    return colours;
}

bool SdlHost::FramePending() {
    if (needsRedraw_) return true;
    const std::uint64_t version = FrameVersion();
    if (version == shownVersion_) return false;
    if (Framebuffer() == shownPixels_ && ScreenColours() == shownColours_) {
        shownVersion_ = version;
        return false;
    }
    return true;
}

void SdlHost::Present(bool now) {
    if (!window_ || !FramePending()) return;
    const std::int64_t at = Now();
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
        staging_.assign(static_cast<std::size_t>(picture_.w) * static_cast<std::size_t>(picture_.h), 0);
        needsRedraw_ = true;
    }
    const bool whole = needsRedraw_;
    const std::uint64_t version = FrameVersion();
    const std::array<std::uint32_t, 4> colours = ScreenColours();
    const auto& screen = Framebuffer();
    // Only the rows of the screen that changed since the last frame are scaled and sent again:
    // a step of the player or the figure is a few rows of the 200.
    int first = 0, last = kScreenHeight - 1;
    if (!whole && colours == shownColours_) {
        first = -1;
        for (int y = 0; y < kScreenHeight; ++y) {
            if (std::memcmp(&screen[static_cast<std::size_t>(y * kScreenWidth)],
                            &shownPixels_[static_cast<std::size_t>(y * kScreenWidth)], kScreenWidth) == 0)
                continue;
            if (first < 0) first = y;
            last = y;
        }
        if (first < 0) {
            shownVersion_ = version;
            return;
        }
    }
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const Uint32 format = surface->format->format;
    auto* corner = static_cast<std::uint8_t*>(surface->pixels) + picture_.y * surface->pitch +
                   picture_.x * surface->format->BytesPerPixel;
    RowSpan span;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        span = scaler_.Draw(screen.data(), colours, reinterpret_cast<std::uint32_t*>(corner), surface->pitch / 4,
                            first, last);
    } else {
        span = scaler_.Draw(screen.data(), colours, staging_.data(), picture_.w, first, last);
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
    shownVersion_ = version;
    shownPixels_ = screen;
    shownColours_ = colours;
    needsRedraw_ = false;
}

void SdlHost::GraphicsMode(bool on) {
    if (!on) {
        CloseWindow();
        return;
    }
    std::string error;
    if (!OpenWindow(error)) {
        std::fprintf(stderr, "zantiro: %s\n", error.c_str());
        throw ProgramEnd{2};
    }
}

void SdlHost::Finish(int) {
    if (!options_.screenshotAtEnd.empty() && !WriteScreenPng(options_.screenshotAtEnd))
        std::fprintf(stderr, "zantiro: cannot write %s\n", options_.screenshotAtEnd.c_str());
    if (!options_.tones.empty()) {
        // Lines "MS HZ", as the headless host writes them; the whole log or nothing.
        std::string log, error;
        for (const auto& [us, hz] : toneLog_) log += std::to_string(us / 1000) + " " + std::to_string(hz) + "\n";
        if (!WriteOutputFile(options_.tones, log, error))
            std::fprintf(stderr, "zantiro: cannot write %s: %s\n", options_.tones.c_str(), error.c_str());
    }
    CloseAudio();
    CloseWindow();
}

// --- speaker ---

bool SdlHost::TryAudio(const char* driver) {
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kAudioBufferSamples;
    want.callback = &SdlHost::AudioCallback;
    want.userdata = this;
    // Buffers of our size (SDL adapts the device's to them), at the device's own rate if it has one.
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audio_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audioRate_ = have.freq;
    return true;
}

void SdlHost::OpenAudio() {
    if (options_.mute || audioTried_) return;
    audioTried_ = true;
    bool opened = false;
    {
        StderrSilenced quiet;
        const char* asked = SDL_getenv("SDL_AUDIODRIVER");
        if (asked && *asked) {
            opened = TryAudio(nullptr);
        } else {
            for (const char* driver : kAudioDrivers)
                if ((opened = TryAudio(driver))) break;
        }
    }
    if (!opened) {
        // The game plays on as it would with --mute: every Delay keeps its time.
        std::fprintf(stderr, "zantiro: no sound device found, playing without sound (--mute skips the search)\n");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(speakerLock_);
        speaker_.emplace(audioRate_, kSpeakerLatencyUs, kSpeakerAmplitude);
    }
    SDL_PauseAudioDevice(audio_, 0);
}

void SdlHost::CloseAudio() {
    if (audio_ == 0) return;
    if (speakerResting_) SDL_UnlockAudioDevice(audio_);
    speakerResting_ = false;
    SDL_CloseAudioDevice(audio_);  // waits for a callback under way
    audio_ = 0;
}

bool SdlHost::SpeakerWillRest() const {
    return audio_ != 0 && !speakerResting_ && !(SpeakerRenderer::Audible(lastHz_) && 2 * lastHz_ < audioRate_);
}

void SdlHost::RestSpeaker() {
    if (!SpeakerWillRest() || Now() - lastToneUs_ < kSpeakerRestUs) return;
    SDL_LockAudioDevice(audio_);  // once the callback under way, if any, is done
    speakerResting_ = true;
}

void SdlHost::AudioCallback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlHost*>(user);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    const int count = bytes / static_cast<int>(sizeof(std::int16_t));
    std::lock_guard<std::mutex> lock(self->speakerLock_);
    if (self->speaker_) self->speaker_->Render(samples, count, self->Now());
    else SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
}

void SdlHost::SetTone(int hz) {
    ++activity_;
    if (!options_.mute && !audioTried_) {
        // The sound device is looked for at the first tone, which may take a moment: the picture
        // the tune goes with is shown first.
        Present(true);
        OpenAudio();
    }
    std::int64_t now = Now();
    // A change right after a Delay belongs to the Delay's deadline, not to the moment the sleep
    // happened to end: so tunes keep their exact lengths.
    std::int64_t stamp = (lastDeadlineUs_ >= 0 && now >= lastDeadlineUs_ && now - lastDeadlineUs_ < kToneOnDeadlineUs)
                             ? lastDeadlineUs_
                             : now;
    // The log holds what the game asked of the speaker, muted or not, each change once (as the
    // headless host's).
    if (!options_.tones.empty() && (toneLog_.empty() || toneLog_.back().second != hz)) toneLog_.emplace_back(stamp, hz);
    if (options_.mute) return;
    if (speakerResting_) {
        SDL_UnlockAudioDevice(audio_);
        speakerResting_ = false;
    }
    lastHz_ = hz;
    lastToneUs_ = stamp;
    std::lock_guard<std::mutex> lock(speakerLock_);
    if (speaker_) speaker_->SetTone(stamp, hz);
}

// --- controller ---

void SdlHost::OpenStick() {
    if (!sticksStarted_ || controller_ || joystick_) return;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (SDL_IsGameController(i) && (controller_ = SDL_GameControllerOpen(i)) != nullptr) return;
    }
    for (int i = 0; i < count; ++i) {
        if ((joystick_ = SDL_JoystickOpen(i)) != nullptr) return;
    }
}

void SdlHost::CloseStick() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (joystick_) SDL_JoystickClose(joystick_);
    controller_ = nullptr;
    joystick_ = nullptr;
}

void SdlHost::StickChanged() {
    // A device came or went: keep the one we have while it is attached, else take the first found.
    bool attached = (controller_ && SDL_GameControllerGetAttached(controller_)) ||
                    (joystick_ && SDL_JoystickGetAttached(joystick_));
    if (!attached) {
        CloseStick();
        OpenStick();
    }
}

JoystickReading SdlHost::ReadJoystick() {
    Poll();
    // A stick held still sends no events: a loop that reads one must keep its pace.
    if (controller_ || joystick_) ++activity_;
    StickState s;
    if (controller_) {
        s.present = true;
        s.axisX = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX);
        s.axisY = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY);
        s.padUp = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0;
        s.padDown = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0;
        s.padLeft = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
        s.padRight = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
        s.button1 = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_A) != 0;
        s.button2 = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_B) != 0;
    } else if (joystick_) {
        s.present = true;
        if (SDL_JoystickNumAxes(joystick_) >= 2) {
            s.axisX = SDL_JoystickGetAxis(joystick_, 0);
            s.axisY = SDL_JoystickGetAxis(joystick_, 1);
        }
        if (SDL_JoystickNumHats(joystick_) >= 1) {
            Uint8 hat = SDL_JoystickGetHat(joystick_, 0);
            s.padUp = (hat & SDL_HAT_UP) != 0;
            s.padDown = (hat & SDL_HAT_DOWN) != 0;
            s.padLeft = (hat & SDL_HAT_LEFT) != 0;
            s.padRight = (hat & SDL_HAT_RIGHT) != 0;
        }
        s.button1 = SDL_JoystickNumButtons(joystick_) >= 1 && SDL_JoystickGetButton(joystick_, 0) != 0;
        s.button2 = SDL_JoystickNumButtons(joystick_) >= 2 && SDL_JoystickGetButton(joystick_, 1) != 0;
    }
    return StickToReading(s);
}

}  // namespace

std::unique_ptr<Host> CreateSdlHost(const SdlOptions& options, std::string& error) {
    auto host = std::make_unique<SdlHost>(options);
    if (!host->Start(error)) return nullptr;
    return host;
}

}  // namespace zt

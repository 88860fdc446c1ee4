// The SDL2 host: the window the 320 x 200 screen is shown in, the keyboard, a game controller and
// the speaker as audio. Owns every SDL object of the program. The game runs on one thread; only the
// audio callback runs on SDL's audio thread, and it shares nothing but the speaker queue, under a
// mutex.
//
// SDL's video is started only when the game opens graphics mode, so the stops in text mode at
// start-up run without any display. Waits sleep; events are handled and frames presented in every
// wait and (at most every 2 ms) in every keyboard poll, so the window never freezes.
#include "platform/sdl_host.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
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
#include "platform/services.h"
#include "platform/speaker_render.h"

namespace zt {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kAudioBufferSamples = 512;
// From a tone change to its sample: longer than an audio buffer and the callback's jitter, so every
// change is queued before its sample is written; short enough not to be heard as lag.
constexpr std::int64_t kSpeakerLatencyUs = 60000;
constexpr std::int16_t kSpeakerAmplitude = 3000;
constexpr std::int64_t kPollPumpUs = 2000;   // the host looks at events this often at most
constexpr std::int64_t kSleepSliceUs = 4000;  // the longest sleep between two looks at the window
constexpr std::int64_t kToneOnDeadlineUs = 3000;
constexpr std::int64_t kReportedHeap = 600000;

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
    explicit SdlHost(const SdlOptions& options) : options_(options) {}
    ~SdlHost() override;

    bool Start(std::string& error);

    std::int64_t NowUs() override {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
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
    // Events, the script and the window: one look at everything that goes on outside the game.
    void Pump();
    void HandleEvent(const SDL_Event& e);
    void HandleKeyDown(const SDL_KeyboardEvent& e);
    void SleepUntil(std::int64_t deadlineUs);

    bool OpenWindow(std::string& error);
    void CloseWindow();
    void Present();
    void ToggleFullScreen();
    void Screenshot();

    void OpenAudio();
    void CloseAudio();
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
    bool swallowText_ = false;  // the text of the last key press must not reach the game

    // Window.
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool videoStarted_ = false;
    bool fullScreen_ = true;
    int windowedW_ = 960, windowedH_ = 720;  // the window's size out of full screen
    bool needsRedraw_ = false;
    std::uint64_t shownVersion_ = 0;
    std::int64_t lastPresentUs_ = 0;
    std::int64_t frameUs_ = 1000000 / 60;
    std::vector<Rgb> rgb_;
    std::vector<Uint32> argb_;

    // Speaker.
    SDL_AudioDeviceID audio_ = 0;
    bool audioTried_ = false;
    std::mutex speakerLock_;
    std::optional<SpeakerRenderer> speaker_;
    std::int64_t lastDeadlineUs_ = -1;  // the deadline the last WaitUntil returned at, for stamping tones
    // --tones: each change of the speaker as (time in microseconds, hertz or 0), as it was stamped.
    std::vector<std::pair<std::int64_t, int>> toneLog_;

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
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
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

void SdlHost::SleepUntil(std::int64_t deadlineUs) {
    for (;;) {
        // A loop pacing itself 1 ms at a time looks at the window every other pass: keys still
        // arrive within 2 ms, at half the cost of an idle game.
        Poll();
        std::int64_t left = deadlineUs - NowUs();
        if (left <= 0) return;
        std::this_thread::sleep_for(std::chrono::microseconds(left < kSleepSliceUs ? left : kSleepSliceUs));
        if (NowUs() >= deadlineUs) return;
    }
}

void SdlHost::Idle(int ms) {
    lastDeadlineUs_ = -1;
    SleepUntil(NowUs() + static_cast<std::int64_t>(ms > 0 ? ms : 0) * 1000);
}

void SdlHost::IdleForKey(int ms) {
    if (KeysWaiting() == 0 && hasScript_ && script_.Exhausted()) {
        std::fprintf(stderr, "zantiro: the game waits for a key and the script has none left\n");
        throw ProgramEnd{3};
    }
    Idle(ms);
}

void SdlHost::WaitUntil(std::int64_t us) {
    SleepUntil(us);
    lastDeadlineUs_ = us;
}

void SdlHost::Poll() {
    if (NowUs() - lastPumpUs_ >= kPollPumpUs) Pump();
}

void SdlHost::KeyBufferEmptied() {
    if (hasScript_) script_.KeyConsumed(NowUs());
}

void SdlHost::Pump() {
    lastPumpUs_ = NowUs();
    SDL_PumpEvents();
    SDL_Event events[32];
    int n;
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
        for (int i = 0; i < n; ++i) HandleEvent(events[i]);
    // A key's text comes with its key event, in the same look: whatever was to be swallowed and did
    // not come must not take a later character with it.
    swallowText_ = false;
    if (hasScript_) script_.Step(NowUs());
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
        case SDL_RENDER_DEVICE_RESET:
            // The graphics device was lost with every texture on it.
            if (renderer_) {
                if (texture_) SDL_DestroyTexture(texture_);
                texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             kScreenWidth, kScreenHeight);
            }
            needsRedraw_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            needsRedraw_ = true;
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
    // No vsync: a present that waits for the display would stretch the game's Delays.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                kScreenWidth, kScreenHeight);
    if (!renderer_ || !texture_) {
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
    needsRedraw_ = true;
    lastPresentUs_ = NowUs() - frameUs_;
    Present();
    return true;
}

void SdlHost::CloseWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

// Full screen is asked of the window manager, which also gives the window its old size back after.
// An X server with no window manager (a bare session, a virtual display) does neither: the window
// kept its size while SDL took it for the display's, and the picture, drawn for the display, was
// cut off at the window's edge. So the window is given the display's size itself on the way in, and
// its windowed size, centred, on the way out. (Its old place is not restored: right after full
// screen SDL places a window without its frame, so it would creep down a title bar each time.)
void SdlHost::ToggleFullScreen() {
    if (!window_) return;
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

void SdlHost::Present() {
    if (!window_ || !texture_) return;
    const std::uint64_t version = FrameVersion();
    if (version == shownVersion_ && !needsRedraw_) return;
    const std::int64_t now = NowUs();
    if (now - lastPresentUs_ < frameUs_) return;  // once per display refresh at most

    RenderRgb(rgb_);
    argb_.resize(rgb_.size());
    for (std::size_t i = 0; i < rgb_.size(); ++i)
        argb_[i] = 0xFF000000u | (Uint32{rgb_[i].r} << 16) | (Uint32{rgb_[i].g} << 8) | Uint32{rgb_[i].b};
    SDL_UpdateTexture(texture_, nullptr, argb_.data(), kScreenWidth * static_cast<int>(sizeof(Uint32)));

    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    PixelRect fit = FitScreen(w, h);
    SDL_Rect dst{fit.x, fit.y, fit.w, fit.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);

    shownVersion_ = version;
    needsRedraw_ = false;
    lastPresentUs_ = now;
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
    OpenAudio();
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

void SdlHost::OpenAudio() {
    if (options_.mute || audioTried_) return;
    audioTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "zantiro: no sound: %s\n", SDL_GetError());
        return;
    }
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
        std::fprintf(stderr, "zantiro: no sound: %s\n", SDL_GetError());
        return;
    }
    {
        std::lock_guard<std::mutex> lock(speakerLock_);
        speaker_.emplace(have.freq, kSpeakerLatencyUs, kSpeakerAmplitude);
    }
    SDL_PauseAudioDevice(audio_, 0);
}

void SdlHost::CloseAudio() {
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);  // waits for a callback under way
    audio_ = 0;
}

void SdlHost::AudioCallback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlHost*>(user);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    const int count = bytes / static_cast<int>(sizeof(std::int16_t));
    std::lock_guard<std::mutex> lock(self->speakerLock_);
    if (self->speaker_) self->speaker_->Render(samples, count, self->NowUs());
    else SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
}

void SdlHost::SetTone(int hz) {
    std::int64_t now = NowUs();
    // A change right after a Delay belongs to the Delay's deadline, not to the moment the sleep
    // happened to end: so tunes keep their exact lengths.
    std::int64_t stamp = (lastDeadlineUs_ >= 0 && now >= lastDeadlineUs_ && now - lastDeadlineUs_ < kToneOnDeadlineUs)
                             ? lastDeadlineUs_
                             : now;
    // The log holds what the game asked of the speaker, muted or not, each change once (as the
    // headless host's).
    if (!options_.tones.empty() && (toneLog_.empty() || toneLog_.back().second != hz)) toneLog_.emplace_back(stamp, hz);
    if (options_.mute) return;
    OpenAudio();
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

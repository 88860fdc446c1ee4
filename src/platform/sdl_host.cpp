// The SDL2 host: the window, the speaker and the input (sdl_window.h, sdl_audio.h, sdl_events.h)
// put together behind the host interface, with the waits and the pacing of the game's loops.
// Owns SDL itself and the script; the game runs on one thread, and only the speaker's audio
// callback runs on SDL's audio thread.
//
// Waits sleep on the display connection, woken by each event the moment it comes; events are
// handled and frames presented in every wait and (at most once a display refresh) in every
// keyboard poll, so the window never freezes. A keyboard poll looks at the display connection
// itself first and asks SDL for events only when something came (see sdl_display.h).
#include "platform/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "platform/graphics.h"
#include "platform/host_frames.h"
#include "platform/host_tones.h"
#include "platform/program_end.h"
#include "platform/script.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_clock.h"
#include "platform/sdl_display.h"
#include "platform/sdl_events.h"
#include "platform/sdl_window.h"
#include "platform/services.h"

namespace zt {
namespace {

// A keyboard poll looks at events this often at most. Play reads its keys every 10 ms pass: a
// gate shorter than one pass lets every pass look (once the display connection has news), so a
// key is seen at the next pass; a gate of a display refresh (16 ms) let every second pass go blind.
constexpr std::int64_t kPollPumpUs = 8000;
// Between two full looks at the events, when the display connection is watched (see
// SdlWindow::DisplayFd), at most this long.
constexpr std::int64_t kFullPumpUs = 100000;
constexpr std::int64_t kSleepSliceUs = 4000;  // without a window: the longest sleep between two looks
// A wait for time alone, no longer than this, is slept through and the window looked at after it:
// the pass of play (10 ms) reads its keys at the next pass anyway, and a look at the display costs
// as much again as the sleep. Longer waits, and waits for a key, sleep on the display.
constexpr std::int64_t kPlainSleepUs = 12000;
// A wait for a key whose passes do nothing else sleeps this long at most between two passes; a key
// or any other event wakes it at once.
constexpr std::int64_t kQuietWaitUs = 1000000;
// How late a wait for a deadline may end here: it sleeps on the display or the system's timer to
// the deadline itself and wakes within a millisecond or so of it. A tone asked for later than
// this after the deadline came after other work, and is stamped when it comes.
constexpr std::int64_t kLateWakeUs = 3000;

class SdlHost final : public Host {
public:
    explicit SdlHost(const HostOptions& options)
        : options_(options),
          window_(clock_, !options.windowed, options.wholeScale ? ScreenScaling::Whole : ScreenScaling::Smooth) {}
    ~SdlHost() override;

    bool Start(std::string& error);

    // The game's own reads of the clock count as work done in a pass (see PassWatch); the host
    // reads it through Now().
    std::int64_t NowUs() override {
        pass_.Work();
        return Now();
    }
    void Idle(int ms) override;
    void IdleForKey(int ms) override;
    void WaitUntil(std::int64_t us) override;
    void Poll() override;
    void KeyBufferEmptied() override;
    void SetTone(int hz) override;
    JoystickReading ReadJoystick() override;
    void GraphicsMode(bool on) override;
    void Finish(int code) override;

private:
    std::int64_t Now() const { return clock_.NowUs(); }

    // Events, the script and the window: one look at everything that goes on outside the game.
    void Pump();
    // The script and the window, without asking the display for events.
    void Look();
    // Nothing has come from outside since the last pump, as far as one look at the display
    // connection tells; false when that cannot be known without a pump.
    bool NothingCame();
    void HandleEvent(const SDL_Event& e);
    // Sleeps until `deadlineUs`, or with `untilKey` until a key is in the buffer, handling each
    // event as it comes and waking for the script and for frames due.
    void Wait(std::int64_t deadlineUs, bool untilKey);

    const HostOptions options_;
    const SdlClock clock_;
    bool sdlStarted_ = false;

    ScriptPlayer script_;
    bool hasScript_ = false;
    bool stickArrived_ = false;  // a controller was plugged in since the last look
    std::int64_t lastPumpUs_ = -kPollPumpUs;
    // Between two looks at the events the display connection is watched instead (see
    // sdl_display.h). SDL's pump is still needed after the program itself spoke to the display,
    // while a stick is open (read by the pump, not the connection), and every kFullPumpUs for what
    // comes by other ways (a controller plugged in, the input method).
    std::int64_t lastFullPumpUs_ = 0;

    PassWatch pass_;  // what the game did since the last pacing step

    SdlWindow window_;
    SdlEvents events_;
    SdlStick stick_;
    SdlSpeaker speaker_{clock_};
    ToneStamper stamper_{kLateWakeUs};
    std::vector<ToneEvent> toneLog_;  // --tones: each change of the speaker as it was stamped
};

SdlHost::~SdlHost() {
    speaker_.Close();
    stick_.Close();
    window_.Close();
    if (sdlStarted_) SDL_Quit();
}

bool SdlHost::Start(std::string& error) {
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
    stick_.Start();
    return true;
}

// --- waiting ---

void SdlHost::Wait(std::int64_t deadlineUs, bool untilKey) {
    Poll();
    for (;;) {
        if (untilKey && KeysWaiting() > 0) return;
        const std::int64_t now = Now();
        if (now >= deadlineUs) return;
        speaker_.Rest();
        std::int64_t wake = deadlineUs;
        if (window_.IsOpen() && window_.FramePending()) wake = std::min(wake, window_.NextFrameUs());
        if (hasScript_) {
            const std::int64_t due = script_.NextDueUs(now);
            if (due >= 0) wake = std::min(wake, due);
        }
        if (speaker_.WillRest()) wake = std::min(wake, speaker_.RestDueUs());
        const std::int64_t left = wake - now;
        if (left <= 0) {
            Look();
            continue;
        }
        if (window_.IsOpen() && left >= 1000 && (untilKey || deadlineUs - now > kPlainSleepUs)) {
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
            const std::int64_t sleepUs = window_.IsOpen() ? left : std::min(left, kSleepSliceUs);
            std::this_thread::sleep_for(std::chrono::microseconds(sleepUs));
            Poll();
        }
    }
}

void SdlHost::Idle(int ms) {
    stamper_.Paced();
    pass_.Quiet();
    Wait(Now() + static_cast<std::int64_t>(ms > 0 ? ms : 0) * 1000, false);
}

void SdlHost::IdleForKey(int ms) {
    if (KeysWaiting() == 0 && hasScript_ && script_.Exhausted()) OutOfKeys(true, 3);
    stamper_.Paced();
    const bool quiet = pass_.Quiet();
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
    pass_.Work();
    Wait(us, false);
    stamper_.DeadlineReached(us);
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
    if (window_.DisplayFd() < 0 || window_.SpokeToDisplay() || stick_.IsOpen() ||
        Now() - lastFullPumpUs_ >= kFullPumpUs)
        return false;
    return !DisplayReadable(window_.DisplayFd());
}

void SdlHost::KeyBufferEmptied() {
    if (hasScript_) script_.KeyConsumed(Now());
}

void SdlHost::Pump() {
    lastPumpUs_ = Now();
    lastFullPumpUs_ = lastPumpUs_;
    SDL_PumpEvents();
    window_.EventsPumped();
    SDL_Event events[32];
    int n;
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
        for (int i = 0; i < n; ++i) HandleEvent(events[i]);
    events_.LookDone();
    Look();
}

void SdlHost::Look() {
    // A controller plugged in meanwhile is taken into use here, after the events that brought it:
    // taking it reads the stick, and that may look at the events again.
    if (stickArrived_) {
        stickArrived_ = false;
        StickAppeared();
    }
    if (hasScript_) script_.Step(Now());
    window_.Present();
}

// --- events ---

void SdlHost::HandleEvent(const SDL_Event& e) {
    switch (events_.Handle(e)) {
        case EventOutcome::None: break;
        case EventOutcome::Redraw: window_.Redraw(); break;
        case EventOutcome::ToggleFullScreen: window_.ToggleFullScreen(); break;
        case EventOutcome::Screenshot: window_.Screenshot(); break;
        case EventOutcome::StickChanged:
            if (stick_.Changed()) stickArrived_ = true;
            break;
    }
}

// --- window, speaker, stick ---

void SdlHost::GraphicsMode(bool on) {
    if (!on) {
        window_.Close();
        return;
    }
    std::string error;
    if (!window_.Open(error)) {
        std::fprintf(stderr, "zantiro: %s\n", error.c_str());
        throw ProgramEnd{2};
    }
}

void SdlHost::Finish(int) {
    WriteRunOutputs(options_, toneLog_);
    speaker_.Close();
    window_.Close();
}

void SdlHost::SetTone(int hz) {
    pass_.Work();
    if (!options_.mute && !speaker_.Tried()) {
        // The sound device is looked for at the first tone, which may take a moment: the picture
        // the tune goes with is shown first.
        window_.Present(true);
        speaker_.Open();
    }
    const std::int64_t stamp = stamper_.Stamp(Now());
    // The log holds what the game asked of the speaker, muted or not, as the headless host's.
    if (!options_.tones.empty()) LogTone(toneLog_, stamp, hz);
    if (options_.mute) return;
    speaker_.SetTone(stamp, hz);
}

JoystickReading SdlHost::ReadJoystick() {
    Poll();
    // A stick held still sends no events: a loop that reads one must keep its pace.
    if (stick_.IsOpen()) pass_.Work();
    return stick_.Read();
}

}  // namespace

std::unique_ptr<Host> CreateSdlHost(const HostOptions& options, std::string& error) {
    auto host = std::make_unique<SdlHost>(options);
    if (!host->Start(error)) return nullptr;
    return host;
}

}  // namespace zt

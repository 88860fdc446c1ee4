// The web host: the game runs on the page's one thread, so every wait hands the browser its turn
// (Asyncify puts the game's stack aside in the sleep and takes it up again when the page's timer
// or a key wakes it). The page's script (web/page.js, as Module.ztPage) draws the frames, plays the
// tones, reads the gamepad and stores the files; the key presses come in through zt_web_key.
// Owns the frame being shown, the tone stamps and the wait for a key.
#include "platform/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/browser_keys.h"
#include "platform/graphics.h"
#include "platform/host_frames.h"
#include "platform/host_tones.h"
#include "platform/host_window.h"
#include "platform/input_map.h"
#include "platform/services.h"
#include "platform/speaker_render.h"

// --- the page's side (web/page.js) ---

EM_JS(double, zt_js_now_ms, (), { return performance.now(); });
EM_ASYNC_JS(void, zt_js_sleep, (int ms, int wakeOnKey), { await Module.ztPage.sleep(ms, wakeOnKey != 0); });
// The rows [from, to) of a picture `width` pixels wide, RGBA.
EM_JS(void, zt_js_present, (const std::uint8_t* rgba, int width, int height, int from, int to),
      { Module.ztPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, from, to); });
EM_JS(void, zt_js_tone, (double stampMs, int hz, int audible), { Module.ztPage.tone(stampMs, hz, audible != 0); });
EM_JS(void, zt_js_gamepad, (int* out), { Module.ztPage.gamepad(HEAP32.subarray(out >> 2, (out >> 2) + 10)); });
EM_JS(void, zt_js_files_changed, (), { Module.ztPage.filesChanged(); });
EM_JS(void, zt_js_graphics, (int on), { Module.ztPage.graphics(on != 0); });
// 2: the game begins to wait for a key after reading one; 1: it waits on; 0: the wait is over.
EM_JS(void, zt_js_waiting_for_key, (int waiting), { Module.ztPage.waitingForKey(waiting); });
// A dialog of the page is open: the game is to stand still until it closes.
EM_JS(int, zt_js_held, (), { return Module.ztPage.held() ? 1 : 0; });
EM_ASYNC_JS(void, zt_js_until_free, (), { await Module.ztPage.untilFree(); });

namespace zt {
namespace {

// A frame at most this often: the display's refresh.
constexpr std::int64_t kFrameUs = 16000;
// A loop that waits for a key and does more in its passes (looks at the gamepad or the clock, a
// blinking frame) sleeps this long at most between two passes; a key press wakes it at once. Each
// wake costs the browser (the game's stack is taken up and put aside again), so such a screen
// wakes twenty times a second, no more. A pass that itself took this long or longer gets the
// step it asked for.
constexpr int kKeyWaitMs = 50;
// A wait for a key whose passes do nothing else (no look at the clock or a gamepad, no tone, no
// change on the screen) would find the same at every pass until something comes from the page: it
// sleeps this long at most, and a key, a gamepad appearing or a dialog of the page wakes it at once.
constexpr int kQuietWaitMs = 1000;
// How late a wait for a deadline may end in the page: its timers wake a few milliseconds late at
// best, later while the browser is busy, and the game's stack is taken up again after that; a
// tune must keep its exact lengths all the same.
constexpr std::int64_t kLateWakeUs = 25000;

class WebHost final : public Host {
public:
    WebHost() : startMs_(zt_js_now_ms()) {}

    // The game's own reads of the clock count as work done in a pass (see PassWatch); the host
    // reads it through Now().
    std::int64_t NowUs() override {
        pass_.Work();
        return Now();
    }
    void Idle(int ms) override;
    void IdleForKey(int ms) override;
    void WaitUntil(std::int64_t us) override;
    void Poll() override {}
    void KeyBufferEmptied() override { keyReadSinceWait_ = true; }
    void SetTone(int hz) override;
    JoystickReading ReadJoystick() override;
    void GraphicsMode(bool on) override {
        graphics_ = on;
        zt_js_graphics(on ? 1 : 0);
        if (on) Present(true);
    }
    void FilesChanged() override { zt_js_files_changed(); }
    void Finish(int) override { Present(true); }

    // The canvas is `width` x `height` device pixels, the picture scaled to it as the desktop
    // window scales it; drawn again whole at once.
    void Resize(int width, int height, bool whole);

private:
    std::int64_t Now() const { return static_cast<std::int64_t>((zt_js_now_ms() - startMs_) * 1000.0); }
    void Sleep(int ms, bool wakeOnKey);
    // Draws the frame when its pixels or colours changed, at most once per display refresh unless
    // `force`; false when a changed frame had to wait for its turn.
    bool Present(bool force = false);
    // While a dialog of the page is open the game stands still, as under its own pause: its
    // clock is set back afterwards to where it stood, so the time bar and the figure's timers
    // lose nothing.
    void HoldWhileDialogOpen();

    double startMs_;
    bool graphics_ = false;
    std::int64_t lastPresentUs_ = -kFrameUs;
    FrameWatch frames_;  // what the page shows
    ScreenScaling scaling_ = ScreenScaling::Smooth;
    int width_ = kScreenWidth, height_ = kScreenHeight * 6 / 5;
    ScreenScaler scaler_;
    bool scalerReady_ = false, redraw_ = true;
    std::vector<std::uint32_t> picture_;  // the canvas's pixels, RGBA in memory
    ToneStamper stamper_{kLateWakeUs};
    bool keyReadSinceWait_ = true;  // the next wait for a key is a new one, for the page's tests
    PassWatch pass_;  // what the game did since the last pacing step
    std::int64_t lastKeyLookUs_ = 0;  // when the last wait for a key ended
};

WebHost* webHost = nullptr;

void WebHost::Resize(int width, int height, bool whole) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const ScreenScaling scaling = whole ? ScreenScaling::Whole : ScreenScaling::Smooth;
    if (scalerReady_ && width == width_ && height == height_ && scaling == scaling_) return;
    width_ = width;
    height_ = height;
    scaling_ = scaling;
    scaler_.Resize(width_, height_, scaling_);
    picture_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0xFF000000u);
    scalerReady_ = true;
    redraw_ = true;
    if (graphics_) Present(true);
}

bool WebHost::Present(bool force) {
    if (!graphics_ || !scalerReady_ || (!redraw_ && !frames_.Changed())) return true;
    const std::int64_t now = Now();
    if (!force && now - lastPresentUs_ < kFrameUs) return false;
    // Only the rows that changed since the last frame are scaled and sent again.
    ScreenRows rows{0, kScreenHeight - 1};
    if (!redraw_) rows = frames_.ChangedRows();
    frames_.Shown();
    lastPresentUs_ = now;
    if (rows.None()) return true;
    // The canvas takes its bytes as R, G, B, A: the colours go in with red and blue exchanged, so
    // that the scaler's 0xAARRGGBB words lie in memory in that order.
    std::array<std::uint32_t, 4> colours = ScreenColours();
    for (std::uint32_t& c : colours) c = (c & 0x00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
    const RowSpan span = scaler_.Draw(Framebuffer().data(), colours, picture_.data(), width_, redraw_ ? 0 : rows.first,
                                      redraw_ ? kScreenHeight - 1 : rows.last);
    redraw_ = false;
    if (span.to > span.from)
        zt_js_present(reinterpret_cast<const std::uint8_t*>(picture_.data()), width_, height_, span.from, span.to);
    return true;
}

void WebHost::HoldWhileDialogOpen() {
    if (!zt_js_held()) return;
    const ClockReading clock = GetTime();
    zt_js_until_free();
    SetTime(clock);
}

void WebHost::Sleep(int ms, bool wakeOnKey) {
    // A step of no time gives the page no turn (the pause's beat lies in its two Delays).
    if (ms <= 0) return;
    HoldWhileDialogOpen();
    // The frame of this moment is drawn before the page gets its turn, so what the player sees is
    // never more than one wait behind the game; a frame too soon after the last one is drawn in
    // the course of a longer wait, at its turn.
    if (!Present()) {
        const int early = static_cast<int>((kFrameUs - (Now() - lastPresentUs_) + 999) / 1000);
        if (early > 0 && early < ms) {
            zt_js_sleep(early, wakeOnKey ? 1 : 0);
            ms -= early;
            if (wakeOnKey && KeysWaiting() > 0) return;
            Present(true);
        }
    }
    zt_js_sleep(ms, wakeOnKey ? 1 : 0);
}

void WebHost::Idle(int ms) {
    stamper_.Paced();
    pass_.Quiet();
    Sleep(ms, false);
}

void WebHost::IdleForKey(int ms) {
    stamper_.Paced();
    const bool quiet = pass_.Quiet();
    if (ms <= 0 || KeysWaiting() > 0) {
        Sleep(ms, false);
        return;
    }
    zt_js_waiting_for_key(keyReadSinceWait_ ? 2 : 1);
    keyReadSinceWait_ = false;
    // A pass that took long itself (the progress board's blink: its two halves, then one look
    // at the keys) gets the step it asked for, as on the desktop, so that its timing stays the
    // game's; passes that come one after another are stretched.
    const bool longPass = Now() - lastKeyLookUs_ >= kKeyWaitMs * 1000;
    Sleep(quiet ? kQuietWaitMs : ms > kKeyWaitMs || longPass ? ms : kKeyWaitMs, true);
    lastKeyLookUs_ = Now();
    zt_js_waiting_for_key(0);
}

void WebHost::WaitUntil(std::int64_t us) {
    pass_.Work();
    for (;;) {
        const std::int64_t left = us - Now();
        if (left <= 0) break;
        // Whole milliseconds, rounded up, so a wait never ends short of its deadline.
        Sleep(static_cast<int>((left + 999) / 1000), false);
    }
    stamper_.DeadlineReached(us);
}

void WebHost::SetTone(int hz) {
    pass_.Work();
    const std::int64_t stamp = stamper_.Stamp(Now());
    // The tunes' rests are tones no one hears.
    zt_js_tone(startMs_ + static_cast<double>(stamp) / 1000.0, hz, SpeakerRenderer::Audible(hz) ? 1 : 0);
}

JoystickReading WebHost::ReadJoystick() {
    // present, x, y, up, down, left, right, button 1, button 2, as the page reads the first gamepad
    // of the standard mapping.
    int pad[10] = {};
    zt_js_gamepad(pad);
    StickState s;
    s.present = pad[0] != 0;
    // A gamepad held still changes nothing the game sees: a loop that reads one keeps its pace.
    if (s.present) pass_.Work();
    s.axisX = pad[1];
    s.axisY = pad[2];
    s.padUp = pad[3] != 0;
    s.padDown = pad[4] != 0;
    s.padLeft = pad[5] != 0;
    s.padRight = pad[6] != 0;
    s.button1 = pad[7] != 0;
    s.button2 = pad[8] != 0;
    return StickToReading(s);
}

}  // namespace

std::unique_ptr<Host> CreateWebHost() {
    auto host = std::make_unique<WebHost>();
    webHost = host.get();
    return host;
}

}  // namespace zt

// A key press on the page: `flags` has 1 Alt, 2 AltGraph, 4 Ctrl, 8 NumLock. Gives 0 when the
// press is not the game's (the browser keeps it), 1 when it went to the game, 2 when the page is
// to toggle full screen.
extern "C" EMSCRIPTEN_KEEPALIVE int zt_web_key(const char* code, const char* key, int flags) {
    zt::BrowserKeyPress press;
    press.code = code ? code : "";
    press.key = key ? key : "";
    press.alt = (flags & 1) != 0;
    press.altGr = (flags & 2) != 0;
    press.ctrl = (flags & 4) != 0;
    press.numLock = (flags & 8) != 0;
    const zt::BrowserKeyResult r = zt::TranslateBrowserKey(press);
    for (const auto& [ascii, scan] : r.keys) zt::PushKey(ascii, scan);
    if (r.fullScreen) return 2;
    return r.taken ? 1 : 0;
}

// Where the 4:3 picture goes in an area of `width` x `height` device pixels, as the desktop
// window places it (the largest 4:3 area with every screen pixel the same share of it, or whole
// blocks when `whole`): out[0..3] = x, y, w, h. The host then draws at that size.
extern "C" EMSCRIPTEN_KEEPALIVE void zt_web_fit(int width, int height, int whole, int* out) {
    const zt::PixelRect r = zt::PictureArea(width, height, whole ? zt::ScreenScaling::Whole : zt::ScreenScaling::Smooth);
    out[0] = r.x;
    out[1] = r.y;
    out[2] = r.w;
    out[3] = r.h;
    if (zt::webHost && r.w > 0 && r.h > 0) zt::webHost->Resize(r.w, r.h, whole != 0);
}

// A gamepad appeared (the browser shows one at its first press): taken into use at once.
extern "C" EMSCRIPTEN_KEEPALIVE void zt_web_pad_connected() { zt::StickAppeared(); }

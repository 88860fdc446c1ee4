// The web host: the game runs on the page's one thread, so every wait hands the browser its turn
// (Asyncify puts the game's stack aside in the sleep and takes it up again when the page's timer
// or a key wakes it). The page's script (web/page.js, as Module.ztPage) draws the frames, plays the
// tones, reads the gamepad and stores the files; the key presses come in through zt_web_key.
// Owns the frame being shown, the tone stamps and the wait for a key.
#include "platform/web_host.h"

#include <emscripten.h>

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
EM_JS(void, zt_js_present, (const std::uint8_t* rgba, int width, int height),
      { Module.ztPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
EM_JS(void, zt_js_tone, (double stampMs, int hz, int audible), { Module.ztPage.tone(stampMs, hz, audible != 0); });
EM_JS(void, zt_js_gamepad, (int* out), { Module.ztPage.gamepad(HEAP32.subarray(out >> 2, (out >> 2) + 10)); });
EM_JS(void, zt_js_files_changed, (), { Module.ztPage.filesChanged(); });
EM_JS(void, zt_js_graphics, (int on), { Module.ztPage.graphics(on != 0); });
// 2: the game begins to wait for a key after reading one; 1: it waits on; 0: the wait is over.
EM_JS(void, zt_js_waiting_for_key, (int waiting), { Module.ztPage.waitingForKey(waiting); });

namespace zt {
namespace {

// A frame at most this often: the display's refresh.
constexpr std::int64_t kFrameUs = 16000;
// A loop that waits for a key sleeps this long at most between two looks at the gamepad and the
// clock; a key press wakes it at once. Each wake costs the browser (the game's stack is taken up
// and put aside again), so an idle screen wakes twenty times a second, no more.
constexpr int kKeyWaitMs = 50;
// How late a wait for a deadline may end in the page: its timers wake a few milliseconds late at
// best, later while the browser is busy, and the game's stack is taken up again after that; a
// tune must keep its exact lengths all the same.
constexpr std::int64_t kLateWakeUs = 25000;

class WebHost final : public Host {
public:
    WebHost() : startMs_(zt_js_now_ms()) {}

    std::int64_t NowUs() override { return static_cast<std::int64_t>((zt_js_now_ms() - startMs_) * 1000.0); }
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

private:
    void Sleep(int ms, bool wakeOnKey);
    // Draws the frame when its pixels or colours changed, at most once per display refresh unless
    // `force`; false when a changed frame had to wait for its turn.
    bool Present(bool force = false);

    double startMs_;
    bool graphics_ = false;
    std::int64_t lastPresentUs_ = -kFrameUs;
    FrameWatch frames_;  // what the page shows
    std::vector<Rgb> rgb_;
    std::vector<std::uint8_t> rgba_;
    ToneStamper stamper_{kLateWakeUs};
    bool keyReadSinceWait_ = true;  // the next wait for a key is a new one, for the page's tests
};

bool WebHost::Present(bool force) {
    if (!graphics_ || !frames_.Changed()) return true;
    const std::int64_t now = NowUs();
    if (!force && now - lastPresentUs_ < kFrameUs) return false;
    frames_.Shown();
    RenderRgb(rgb_);
    rgba_.resize(rgb_.size() * 4);
    for (std::size_t i = 0; i < rgb_.size(); ++i) {
        rgba_[i * 4] = rgb_[i].r;
        rgba_[i * 4 + 1] = rgb_[i].g;
        rgba_[i * 4 + 2] = rgb_[i].b;
        rgba_[i * 4 + 3] = 255;
    }
    zt_js_present(rgba_.data(), kScreenWidth, kScreenHeight);
    lastPresentUs_ = now;
    return true;
}

void WebHost::Sleep(int ms, bool wakeOnKey) {
    // A step of no time gives the page no turn (the pause's beat lies in its two Delays).
    if (ms <= 0) return;
    // The frame of this moment is drawn before the page gets its turn, so what the player sees is
    // never more than one wait behind the game; a frame too soon after the last one is drawn in
    // the course of a longer wait, at its turn.
    if (!Present()) {
        const int early = static_cast<int>((kFrameUs - (NowUs() - lastPresentUs_) + 999) / 1000);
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
    Sleep(ms, false);
}

void WebHost::IdleForKey(int ms) {
    stamper_.Paced();
    if (ms <= 0 || KeysWaiting() > 0) {
        Sleep(ms, false);
        return;
    }
    zt_js_waiting_for_key(keyReadSinceWait_ ? 2 : 1);
    keyReadSinceWait_ = false;
    Sleep(ms > kKeyWaitMs ? ms : kKeyWaitMs, true);
    zt_js_waiting_for_key(0);
}

void WebHost::WaitUntil(std::int64_t us) {
    for (;;) {
        const std::int64_t left = us - NowUs();
        if (left <= 0) break;
        // Whole milliseconds, rounded up, so a wait never ends short of its deadline.
        Sleep(static_cast<int>((left + 999) / 1000), false);
    }
    stamper_.DeadlineReached(us);
}

void WebHost::SetTone(int hz) {
    const std::int64_t stamp = stamper_.Stamp(NowUs());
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

std::unique_ptr<Host> CreateWebHost() { return std::make_unique<WebHost>(); }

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

// Where the 4:3 picture goes in an area of `width` x `height` device pixels, as the SDL host
// places it in its window: out[0..3] = x, y, w, h.
extern "C" EMSCRIPTEN_KEEPALIVE void zt_web_fit(int width, int height, int* out) {
    const zt::PixelRect r = zt::FitScreen(width, height);
    out[0] = r.x;
    out[1] = r.y;
    out[2] = r.w;
    out[3] = r.h;
}

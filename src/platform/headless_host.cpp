// The headless host, for tests and scripted runs: the same game, on a virtual clock.
#include "platform/headless_host.h"

#include <cstdio>

#include "platform/png.h"
#include "platform/program_end.h"
#include "platform/services.h"

namespace zt {

void HeadlessHost::Poll() {
    if (hasScript) script.Step(now_);
}

void HeadlessHost::Idle(int ms) {
    now_ += static_cast<std::int64_t>(ms) * 1000;
    Poll();
}

void HeadlessHost::IdleForKey(int ms) {
    if (onWaitForKey && KeysWaiting() == 0) onWaitForKey();
    if (KeysWaiting() == 0 && (!hasScript || script.Exhausted())) {
        // A headless run has no keyboard: its keys come from a script (or from a test).
        outOfKeysMessage = hasScript ? "zantiro: the game waits for a key and the script has none left"
                                     : "zantiro: the game waits for a key and no script was given (--script FILE)";
        std::fprintf(stderr, "%s\n", outOfKeysMessage.c_str());
        throw ProgramEnd{outOfKeysCode};
    }
    Idle(ms);
}

void HeadlessHost::WaitUntil(std::int64_t us) {
    if (us > now_) now_ = us;
    Poll();
}

void HeadlessHost::KeyBufferEmptied() {
    if (hasScript) script.KeyConsumed(now_);
}

void HeadlessHost::SetTone(int hz) {
    if (hz == currentTone_ && !tones.empty()) return;
    currentTone_ = hz;
    tones.push_back(ToneEvent{now_, hz});
}

void HeadlessHost::Finish(int) {
    if (!screenshotAtEnd.empty() && !WriteScreenPng(screenshotAtEnd))
        std::fprintf(stderr, "zantiro: cannot write %s\n", screenshotAtEnd.c_str());
}

}  // namespace zt

// A headless host that lets a test look at the game, or change its input, at every pacing step
// (once per pass of a waiting loop), at every speaker tone and as every wait on the clock begins:
// the screens that play tunes or blink never wait for a key, so a test of a key's wait never
// sees them.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/headless_host.h"

namespace zt::test {

class WatchingHost : public HeadlessHost {
public:
    std::function<void()> onIdle;        // after every pacing step
    std::function<void(int hz)> onTone;  // at every change of the speaker
    std::function<void()> onDelay;       // as every wait on the clock begins (every Delay)

    void Idle(int ms) override {
        HeadlessHost::Idle(ms);
        if (onIdle) onIdle();
    }
    void SetTone(int hz) override {
        HeadlessHost::SetTone(hz);
        if (onTone) onTone(hz);
    }
    void WaitUntil(std::int64_t us) override {
        if (onDelay) onDelay();
        HeadlessHost::WaitUntil(us);
    }
    double Seconds() { return static_cast<double>(NowUs()) / 1e6; }
};

}  // namespace zt::test

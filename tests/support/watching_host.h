// A headless host that lets a test look at the game at every speaker tone and before every delay:
// the screens that play tunes or blink never wait for a key, so onWaitForKey never sees them.
#pragma once
#include <functional>

#include "platform/headless_host.h"

namespace zt::test {

class WatchingHost : public HeadlessHost {
public:
    std::function<void(int hz)> onTone;
    std::function<void()> beforeDelay;
    void SetTone(int hz) override {
        HeadlessHost::SetTone(hz);
        if (onTone) onTone(hz);
    }
    void WaitUntil(std::int64_t us) override {
        if (beforeDelay) beforeDelay();
        HeadlessHost::WaitUntil(us);
    }
};

}  // namespace zt::test

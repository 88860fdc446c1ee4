// The headless host: no window and no audio, a virtual clock that a Delay advances at once, keys
// from a script or a test, the screen readable as pixels, speaker tones logged with their times.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/script.h"

namespace zt {

struct ToneEvent {
    std::int64_t timeUs;
    int hz;  // 0 for silence
};

class HeadlessHost : public Host {
public:
    std::int64_t NowUs() override { return now_; }
    void Idle(int ms) override;
    void IdleForKey(int ms) override;
    void WaitUntil(std::int64_t us) override;
    void Poll() override;
    void KeyBufferEmptied() override;
    void SetTone(int hz) override;
    JoystickReading ReadJoystick() override { return joystick; }
    std::int64_t FreeHeap() override { return freeHeap; }
    void GraphicsMode(bool on) override { graphics = on; }
    void Finish(int code) override;

    // What a test or main sets up.
    ScriptPlayer script;
    bool hasScript = false;
    JoystickReading joystick;
    std::int64_t freeHeap = 600000;
    std::string screenshotAtEnd;  // --screenshot
    // A test that queues keys itself (PushKey) and runs out gets this exit code instead of a hang.
    int outOfKeysCode = 3;
    // Called each time the game waits for a key with none in the buffer, before the host looks
    // at its script: a test can look at the screen then, or push the key it wants.
    std::function<void()> onWaitForKey;

    // What a test reads back.
    std::vector<ToneEvent> tones;
    bool graphics = false;
    std::string outOfKeysMessage;

private:
    std::int64_t now_ = 0;
    int currentTone_ = 0;
};

}  // namespace zt

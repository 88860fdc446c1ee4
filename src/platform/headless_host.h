// The headless host: no window and no audio, a virtual clock that a Delay advances at once, keys
// from a script or a test, the screen readable as pixels, speaker tones logged with their times.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/host_run.h"
#include "platform/host_tones.h"
#include "platform/script.h"

namespace zt {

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
    std::int64_t freeHeap = kReportedFreeHeap;
    HostOptions options;  // the screenshot and the tone log written at the end (main's flags)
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
    // The virtual clock ends every wait on its deadline, never late: each tone is stamped when
    // it is asked for.
    ToneStamper stamper_{0};
};

// The headless host main runs with `options` (their script loaded); null, with `error` saying
// why, when the script cannot be read.
std::unique_ptr<HeadlessHost> CreateHeadlessHost(const HostOptions& options, std::string& error);

}  // namespace zt

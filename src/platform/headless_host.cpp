// The headless host, for tests and scripted runs: the same game, on a virtual clock.
#include "platform/headless_host.h"

#include "platform/services.h"

namespace zt {

void HeadlessHost::Poll() {
    if (hasScript) script.Step(now_);
}

void HeadlessHost::Idle(int ms) {
    stamper_.Paced();
    now_ += static_cast<std::int64_t>(ms) * 1000;
    Poll();
}

void HeadlessHost::IdleForKey(int ms) {
    if (onWaitForKey && KeysWaiting() == 0) onWaitForKey();
    // A headless run has no keyboard: its keys come from a script (or from a test).
    if (KeysWaiting() == 0 && (!hasScript || script.Exhausted())) OutOfKeys(hasScript, outOfKeysCode, &outOfKeysMessage);
    Idle(ms);
}

void HeadlessHost::WaitUntil(std::int64_t us) {
    if (us > now_) now_ = us;
    stamper_.DeadlineReached(us);
    Poll();
}

void HeadlessHost::KeyBufferEmptied() {
    if (hasScript) script.KeyConsumed(now_);
}

void HeadlessHost::SetTone(int hz) { LogTone(tones, stamper_.Stamp(now_), hz); }

void HeadlessHost::Finish(int) { WriteRunOutputs(options, tones); }

std::unique_ptr<HeadlessHost> CreateHeadlessHost(const HostOptions& options, std::string& error) {
    auto host = std::make_unique<HeadlessHost>();
    if (!options.script.empty()) {
        if (!host->script.Load(options.script, error)) return nullptr;
        host->hasScript = true;
    }
    host->options = options;
    return host;
}

}  // namespace zt

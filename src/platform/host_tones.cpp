// The log of the speaker's changes.
#include "platform/host_tones.h"

namespace zt {

void LogTone(std::vector<ToneEvent>& log, std::int64_t stampUs, int hz) {
    if (!log.empty() && log.back().hz == hz) return;
    log.push_back(ToneEvent{stampUs, hz});
}

std::string ToneLogText(const std::vector<ToneEvent>& log) {
    std::string text;
    for (const ToneEvent& t : log) text += std::to_string(t.timeUs / 1000) + " " + std::to_string(t.hz) + "\n";
    return text;
}

}  // namespace zt

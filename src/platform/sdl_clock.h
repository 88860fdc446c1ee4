// The SDL host's clock: the machine's monotonic time since the host started, which the window,
// the speaker (on SDL's audio thread too) and the waits all read. Owns its starting moment.
#pragma once
#include <chrono>
#include <cstdint>

namespace zt {

class SdlClock {
public:
    std::int64_t NowUs() const {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace zt

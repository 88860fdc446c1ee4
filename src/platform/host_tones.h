// The speaker's policy, the same on every host: where a change of tone is stamped on the host's
// clock, and the log of the changes that a run can write for the person who runs it ("MS HZ" a
// line). The stamper owns the deadline of the last wait; the log is a plain list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zt {

// A change of the speaker heard from `timeUs` on: `hz`, or 0 for silence.
struct ToneEvent {
    std::int64_t timeUs;
    int hz;
};

// A tune is a row of Sound and Delay: each change of tone right after a Delay belongs to that
// Delay's deadline, not to the moment the wait happened to end, so the notes keep their exact
// lengths however late the host woke. `lateWakeUs` is how late a host's wait may end: a change
// later than that after the deadline came after other work and is stamped when it happens.
class ToneStamper {
public:
    explicit ToneStamper(std::int64_t lateWakeUs) : lateWakeUs_(lateWakeUs) {}
    // A wait for a deadline ended (Host::WaitUntil).
    void DeadlineReached(std::int64_t deadlineUs) { deadlineUs_ = deadlineUs; }
    // A pacing step passed (Host::Idle, Host::IdleForKey): no deadline to stamp on.
    void Paced() { deadlineUs_ = -1; }
    // The stamp of a change asked for at host time `nowUs`.
    std::int64_t Stamp(std::int64_t nowUs) const {
        const bool onDeadline = deadlineUs_ >= 0 && nowUs >= deadlineUs_ && nowUs - deadlineUs_ < lateWakeUs_;
        return onDeadline ? deadlineUs_ : nowUs;
    }

private:
    std::int64_t lateWakeUs_;
    std::int64_t deadlineUs_ = -1;
};

// Adds a change to `log` unless the speaker already plays `hz`: the log holds each change once.
void LogTone(std::vector<ToneEvent>& log, std::int64_t stampUs, int hz);

// The log as its file holds it: "MS HZ" a line, the milliseconds of host time.
std::string ToneLogText(const std::vector<ToneEvent>& log);

}  // namespace zt

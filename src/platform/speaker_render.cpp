// The square wave of the speaker, rendered from stamped tone changes.
#include "platform/speaker_render.h"

#include <algorithm>

namespace zt {
namespace {

// Where the samples stand against the clock, as seen at each call of the audio thread. Inside the
// band the calls' own jitter is left alone. Beyond it the device plays faster or slower than its
// rate says: the samples are moved towards the clock by at most a sixteenth of each buffer's length,
// so every tone stays in step with the game without a jump. Beyond the limits (a stall of the
// device, or a drift too fast to follow) they are tied to the clock again at once: ahead, a change
// could otherwise arrive after its sample was written; behind, the lag would stay as extra latency.
constexpr std::int64_t kBandUs = 20000;
constexpr std::int64_t kMaxAheadUs = 40000;
constexpr std::int64_t kMaxBehindUs = 120000;
constexpr std::int64_t kSlewDivisor = 16;

}  // namespace

SpeakerRenderer::SpeakerRenderer(int sampleRate, std::int64_t latencyUs, std::int16_t amplitude)
    : rate_(sampleRate > 0 ? sampleRate : 44100), latencyUs_(latencyUs), amplitude_(amplitude) {}

void SpeakerRenderer::SetTone(std::int64_t stampUs, int hz) {
    if (size_ == kQueue) {
        // The device has stopped asking for samples: the oldest change is stale, play it at once.
        Apply(queue_[head_].hz);
        head_ = (head_ + 1) % kQueue;
        --size_;
    }
    queue_[(head_ + size_) % kQueue] = Change{stampUs, hz};
    ++size_;
}

std::int64_t SpeakerRenderer::SampleOf(std::int64_t stampUs) const {
    std::int64_t us = stampUs + latencyUs_ - anchorUs_;
    // Rounded down: a change lands on the first sample that starts at or after its moment.
    return us >= 0 ? us * rate_ / 1000000 : -((-us * rate_ + 999999) / 1000000);
}

void SpeakerRenderer::Apply(int hz) {
    if (!Audible(hz) || 2 * static_cast<std::int64_t>(hz) >= rate_) {  // nor above half the sample rate
        step_ = 0;
        return;
    }
    if (step_ == 0) phase_ = 0;  // a tone out of silence starts on a fresh cycle
    step_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(hz) << 32) / static_cast<std::uint64_t>(rate_));
}

void SpeakerRenderer::Render(std::int16_t* out, int count, std::int64_t nowUs) {
    if (!anchored_) {
        anchored_ = true;
        anchorUs_ = nowUs;
    }
    const std::int64_t skewUs = anchorUs_ + pos_ * 1000000 / rate_ - nowUs;  // > 0: samples ahead of the clock
    const std::int64_t slewUs = static_cast<std::int64_t>(count) * 1000000 / rate_ / kSlewDivisor;
    if (skewUs > kMaxAheadUs || skewUs < -kMaxBehindUs) anchorUs_ -= skewUs;
    else if (skewUs > kBandUs) anchorUs_ -= std::min(skewUs - kBandUs, slewUs);
    else if (skewUs < -kBandUs) anchorUs_ += std::min(-kBandUs - skewUs, slewUs);

    for (int i = 0; i < count; ++i) {
        while (size_ > 0 && SampleOf(queue_[head_].stampUs) <= pos_) {
            Apply(queue_[head_].hz);
            head_ = (head_ + 1) % kQueue;
            --size_;
        }
        if (step_ == 0) {
            out[i] = 0;
        } else {
            out[i] = (phase_ & 0x80000000u) ? static_cast<std::int16_t>(-amplitude_) : amplitude_;
            phase_ += step_;
        }
        ++pos_;
    }
}

}  // namespace zt

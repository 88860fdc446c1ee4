// The PC speaker as audio samples: tone changes stamped with the host's clock become a square wave,
// each change placed at the sample that its stamp plus a fixed latency falls on, so a tone lasts
// exactly as long as the game's Delays say, whatever the size of the audio buffers. Owns the queue
// of changes not yet played and the wave's phase; knows nothing of SDL (the SDL host feeds it from
// its audio thread under its own lock).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace zt {

class SpeakerRenderer {
public:
    SpeakerRenderer(int sampleRate, std::int64_t latencyUs, std::int16_t amplitude);

    // The speaker plays `hz` from host time `stampUs` on; 0 and the inaudible tones are silence.
    // Stamps must not go backwards.
    void SetTone(std::int64_t stampUs, int hz);
    // Fills `count` samples. `nowUs` is the host time of the call: the first call ties sample 0 to
    // it, and a later call that finds the samples too far from the clock ties them again.
    void Render(std::int16_t* out, int count, std::int64_t nowUs);

    // Tones the speaker can be heard at: the game's rests use 30,000 and 32,767 Hz.
    static bool Audible(int hz) { return hz > 0 && hz <= kHighestAudibleHz; }
    static constexpr int kHighestAudibleHz = 20000;

    int sampleRate() const { return rate_; }
    std::int64_t position() const { return pos_; }  // samples rendered so far

private:
    struct Change {
        std::int64_t stampUs;
        int hz;
    };
    std::int64_t SampleOf(std::int64_t stampUs) const;
    void Apply(int hz);

    int rate_;
    std::int64_t latencyUs_;
    std::int16_t amplitude_;

    // Changes waiting to be played, oldest first, in a fixed ring: the audio thread never allocates.
    static constexpr std::size_t kQueue = 1024;
    std::array<Change, kQueue> queue_{};
    std::size_t head_ = 0, size_ = 0;

    bool anchored_ = false;
    std::int64_t anchorUs_ = 0;  // host time of sample 0
    std::int64_t pos_ = 0;
    std::uint32_t phase_ = 0, step_ = 0;  // 0 step: silence
};

}  // namespace zt

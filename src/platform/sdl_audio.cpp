// The SDL host's speaker: the sound device, the audio callback and the speaker's rest.
#include "platform/sdl_audio.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstdio>

namespace zt {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kAudioBufferSamples = 1024;
// From a tone change to its sample: longer than an audio buffer and the callback's jitter, so every
// change is queued before its sample is written; short enough not to be heard as lag.
constexpr std::int64_t kSpeakerLatencyUs = 60000;
constexpr std::int16_t kSpeakerAmplitude = 3000;
// Silent this long (well past the latency, so the last change has been played), the speaker rests:
// SDL's audio thread, which would otherwise wake for every buffer of silence, is held on the
// device's lock until the next tone. The renderer ties its samples to the clock again on waking.
constexpr std::int64_t kSpeakerRestUs = 150000;

// The sound drivers tried, best first: on a PipeWire desktop its PulseAudio service answers the
// first, PipeWire's own driver serves one without that service, and ALSA goes to the card itself.
// An SDL_AUDIODRIVER in the environment is the only one tried.
constexpr const char* kAudioDrivers[] = {"pulseaudio", "pipewire", "alsa"};

// While it lives, what the process writes to stderr goes nowhere: the audio libraries print their
// own failures there (ALSA alone eight lines on a machine without a sound card), and the player is
// told once, in plain words, instead.
class StderrSilenced {
public:
    StderrSilenced() {
        std::fflush(stderr);
#if defined(__unix__) || defined(__APPLE__)
        saved_ = dup(2);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
#endif
    }
    ~StderrSilenced() {
        std::fflush(stderr);
#if defined(__unix__) || defined(__APPLE__)
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
#endif
    }
    StderrSilenced(const StderrSilenced&) = delete;
    StderrSilenced& operator=(const StderrSilenced&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

bool SdlSpeaker::TryDriver(const char* driver) {
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kAudioBufferSamples;
    want.callback = &SdlSpeaker::Callback;
    want.userdata = this;
    // Buffers of our size (SDL adapts the device's to them), at the device's own rate if it has one.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate_ = have.freq;
    return true;
}

void SdlSpeaker::Open() {
    if (tried_) return;
    tried_ = true;
    bool opened = false;
    {
        StderrSilenced quiet;
        const char* asked = SDL_getenv("SDL_AUDIODRIVER");
        if (asked && *asked) {
            opened = TryDriver(nullptr);
        } else {
            for (const char* driver : kAudioDrivers)
                if ((opened = TryDriver(driver))) break;
        }
    }
    if (!opened) {
        // The game plays on as it would with --mute: every Delay keeps its time.
        std::fprintf(stderr, "zantiro: no sound device found, playing without sound (--mute skips the search)\n");
        return;
    }
    {
        std::lock_guard<std::mutex> guard(lock_);
        renderer_.emplace(rate_, kSpeakerLatencyUs, kSpeakerAmplitude);
    }
    SDL_PauseAudioDevice(device_, 0);
}

void SdlSpeaker::Close() {
    if (device_ == 0) return;
    if (resting_) SDL_UnlockAudioDevice(device_);
    resting_ = false;
    SDL_CloseAudioDevice(device_);  // waits for a callback under way
    device_ = 0;
}

bool SdlSpeaker::WillRest() const {
    return device_ != 0 && !resting_ && !(SpeakerRenderer::Audible(lastHz_) && 2 * lastHz_ < rate_);
}

std::int64_t SdlSpeaker::RestDueUs() const { return lastToneUs_ + kSpeakerRestUs; }

void SdlSpeaker::Rest() {
    if (!WillRest() || clock_.NowUs() - lastToneUs_ < kSpeakerRestUs) return;
    SDL_LockAudioDevice(device_);  // once the callback under way, if any, is done
    resting_ = true;
}

void SdlSpeaker::Callback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlSpeaker*>(user);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    const int count = bytes / static_cast<int>(sizeof(std::int16_t));
    std::lock_guard<std::mutex> guard(self->lock_);
    if (self->renderer_) self->renderer_->Render(samples, count, self->clock_.NowUs());
    else SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
}

void SdlSpeaker::SetTone(std::int64_t stampUs, int hz) {
    if (resting_) {
        SDL_UnlockAudioDevice(device_);
        resting_ = false;
    }
    lastHz_ = hz;
    lastToneUs_ = stampUs;
    std::lock_guard<std::mutex> guard(lock_);
    if (renderer_) renderer_->SetTone(stampUs, hz);
}

}  // namespace zt

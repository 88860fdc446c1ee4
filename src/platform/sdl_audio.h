// The SDL host's speaker: the tone changes, stamped on the host's clock, played as a square wave
// by SDL's audio thread (see speaker_render.h). Owns the audio device and the renderer, which the
// audio callback shares with the game's thread under a mutex; nothing else is shared. The device
// is looked for at the first tone, and a silent speaker lets the audio thread rest.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/sdl_clock.h"
#include "platform/speaker_render.h"

namespace zt {

class SdlSpeaker {
public:
    explicit SdlSpeaker(const SdlClock& clock) : clock_(clock) {}
    ~SdlSpeaker() { Close(); }
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    // The device has been looked for (found or not).
    bool Tried() const { return tried_; }
    // Looks for a sound device, once; without one the game plays on as it would muted, and the
    // player is told so in one line.
    void Open();
    void Close();
    // The speaker plays `hz` (0: silence) from host time `stampUs` on.
    void SetTone(std::int64_t stampUs, int hz);
    // The speaker is silent and not yet resting; it rests at RestDueUs().
    bool WillRest() const;
    std::int64_t RestDueUs() const;
    // Lets the audio thread rest when the speaker has been silent long enough.
    void Rest();

private:
    bool TryDriver(const char* driver);
    static void Callback(void* self, Uint8* stream, int bytes);

    const SdlClock& clock_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;  // the device's own, once it is open
    bool tried_ = false;
    std::mutex lock_;
    std::optional<SpeakerRenderer> renderer_;
    int lastHz_ = 0;  // the last tone asked for, and its stamp
    std::int64_t lastToneUs_ = 0;
    bool resting_ = false;  // the audio thread is held on the device's lock
};

}  // namespace zt

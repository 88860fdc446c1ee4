// The small interface behind which the hosts (SDL window, headless, the page) live. The platform
// services call it for time, pacing, input, the speaker and the end of the program; game code
// never sees it. Also what every host says and reports the same way. Owns no state itself.
#pragma once
#include <cstdint>
#include <string>

#include "platform/services.h"

namespace zt {

// The free heap every host reports: the game checks only that 80,000 bytes are free, and a
// modern machine always has them.
inline constexpr std::int64_t kReportedFreeHeap = 600000;

class Host {
public:
    virtual ~Host() = default;

    // Monotonic time in microseconds since the host started (virtual on the headless host).
    virtual std::int64_t NowUs() = 0;
    // One pacing step of a loop that really waits: the SDL host sleeps about `ms` while it pumps
    // events and presents; the headless host advances its clock by `ms`.
    virtual void Idle(int ms) = 0;
    // As Idle, for a loop that can only end by a key: the headless host ends the run when its
    // script has no key left to give.
    virtual void IdleForKey(int ms) = 0;
    // Waits until NowUs() reaches `us`, keeping the window live while it waits.
    virtual void WaitUntil(std::int64_t us) = 0;
    // Cheap: lets the host move due input into the keyboard buffer. Costs no game time.
    virtual void Poll() = 0;
    // The game has read the last byte waiting in the keyboard buffer.
    virtual void KeyBufferEmptied() {}
    // The speaker: a square wave of `hz`, or silence for 0, from this moment on.
    virtual void SetTone(int hz) = 0;
    virtual JoystickReading ReadJoystick() = 0;
    // The free heap the game checks at start-up, in bytes.
    virtual std::int64_t FreeHeap() { return kReportedFreeHeap; }
    // Graphics mode opened (true) or left (false): the SDL host shows or hides its window.
    virtual void GraphicsMode(bool on) = 0;
    // A file in the current directory was written, renamed or erased: the web host stores its
    // files in the browser after each change.
    virtual void FilesChanged() {}
    // The program is ending with `code`: last chance to write screenshots and the text screen.
    virtual void Finish(int code) = 0;
};

// The host the platform services talk to; set by main or a test before anything runs.
Host& CurrentHost();
void SetCurrentHost(Host* host);
// For the file services: tells the host, when there is one, that a file changed.
void NotifyFilesChanged();

// The game waits for a key that will never come: a scripted run whose script has none left, or a
// headless run with no script at all (`hasScript` false). Says so on stderr, gives the words to
// `said` when asked, and ends the program with `code`.
[[noreturn]] void OutOfKeys(bool hasScript, int code, std::string* said = nullptr);

}  // namespace zt

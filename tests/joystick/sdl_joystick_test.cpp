// The controller path for real: the SDL host in a window, with a virtual game controller that SDL
// attaches in this process, read by the game's own joystick code: the stick's eight directions as
// the eight walking keys, button 1 as fire and Enter, button 2 as the map and Esc, and a stick
// held in the question dialog stepping the highlight ten times a second. Run under a virtual X
// server by run.sh; prints "N passed, M failed".
#include <SDL.h>

#include <cstdio>
#include <string>

#include "game_state.h"
#include "platform/host.h"
#include "platform/sdl_host.h"
#include "platform/services.h"
#include "ui/keys.h"

namespace {

int passed = 0, failed = 0;

void Expect(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

SDL_Joystick* stick = nullptr;

// The virtual stick at (x, y) with the buttons as given, then pacing steps of the host for a
// little longer than a display refresh, as often as it looks at events, so that it reads them.
void Hold(int x, int y, bool button1 = false, bool button2 = false) {
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, button1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, button2);
    for (int i = 0; i < 10; ++i) zt::Idle(2);
}

// What the game makes of the stick as it stands, with the in-play loop's codes for the buttons.
zt::KeyEvent Read(std::uint8_t button1Code, std::uint8_t button2Code) {
    std::uint8_t scan = 0, ascii = 0;
    zt::JoystickToKey(scan, ascii, button1Code, button2Code);
    return {ascii, scan};
}

}  // namespace

int main() {
    zt::HostOptions options;
    options.windowed = true;
    options.mute = true;
    std::string error;
    std::unique_ptr<zt::Host> host = zt::CreateSdlHost(options, error);
    if (!host) {
        std::printf("FAIL: no SDL host: %s\n", error.c_str());
        return 1;
    }
    zt::SetCurrentHost(host.get());
    zt::ResetServices();
    zt::ResetGameState();

    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    stick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!stick) {
        std::printf("FAIL: no virtual controller: %s\n", SDL_GetError());
        return 1;
    }
    // The host takes the controller when SDL tells it one was attached.
    Hold(0, 0);
    for (int i = 0; i < 500 && zt::ReadJoystick().x == 0; ++i) zt::Idle(2);
    Expect(zt::ReadJoystick().x != 0, "the host reads the virtual controller");

    // Calibration with the stick at rest, as the start-up and J do.
    zt::CalibrateJoystick();
    Expect(zt::State().run.joystickEnabled, "the stick at rest calibrates the joystick");

    struct Direction {
        int x, y;
        std::uint8_t scan;
        const char* name;
    } const directions[] = {
        {0, -32767, zt::ScanUp, "up"},           {32767, -32767, zt::ScanPgUp, "up-right"},
        {32767, 0, zt::ScanRight, "right"},      {32767, 32767, zt::ScanPgDn, "down-right"},
        {0, 32767, zt::ScanDown, "down"},        {-32767, 32767, zt::ScanEnd, "down-left"},
        {-32767, 0, zt::ScanLeft, "left"},       {-32767, -32767, zt::ScanHome, "up-left"},
    };
    for (const Direction& d : directions) {
        Hold(d.x, d.y);
        const zt::KeyEvent k = Read(32, 77);
        Expect(k.scan == d.scan && k.ascii == 0, std::string("the stick ") + d.name + " walks " + d.name);
    }
    Hold(0, 0);
    Expect(Read(32, 77).scan == 0, "the stick at rest walks nowhere");
    // In play button 1 fires (Space) and button 2 opens the map (M); in dialogs they are Enter and Esc.
    Hold(0, 0, true, false);
    Expect(Read(32, 77).ascii == 32, "button 1 fires in play");
    Expect(Read(13, 27).ascii == 13, "button 1 is Enter in a dialog");
    Hold(0, 0, false, true);
    Expect(Read(32, 77).ascii == 77, "button 2 opens the map in play");
    Expect(Read(13, 27).ascii == 27, "button 2 is Esc in a dialog");
    Hold(0, 0);

    // A stick held down: a dialog that steps on each reading and waits 100 ms after it, as the
    // question dialog and the picker do, steps about ten times in a second of real time.
    Hold(0, 32767);
    const std::int64_t start = host->NowUs();
    int steps = 0;
    while (host->NowUs() - start < 1000000) {
        if (Read(13, 27).scan == zt::ScanDown) {
            ++steps;
            zt::Delay(100);
        } else {
            zt::Idle(1);
        }
    }
    Expect(steps >= 8 && steps <= 11, "a held stick steps ten times a second (" + std::to_string(steps) + ")");
    Hold(0, 0);

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    host->Finish(0);
    host.reset();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

// The SDL host's events and its game controller.
#include "platform/sdl_events.h"

#include <cstdint>

#include "platform/input_map.h"

namespace zt {
namespace {

HostKey KeyOf(const SDL_Keysym& sym) {
    // The keypad by its physical keys, which are the same with NumLock on or off.
    switch (sym.scancode) {
        case SDL_SCANCODE_KP_1: return HostKey::Pad1;
        case SDL_SCANCODE_KP_2: return HostKey::Pad2;
        case SDL_SCANCODE_KP_3: return HostKey::Pad3;
        case SDL_SCANCODE_KP_4: return HostKey::Pad4;
        case SDL_SCANCODE_KP_5: return HostKey::Pad5;
        case SDL_SCANCODE_KP_6: return HostKey::Pad6;
        case SDL_SCANCODE_KP_7: return HostKey::Pad7;
        case SDL_SCANCODE_KP_8: return HostKey::Pad8;
        case SDL_SCANCODE_KP_9: return HostKey::Pad9;
        case SDL_SCANCODE_KP_ENTER: return HostKey::PadEnter;
        default: break;
    }
    switch (sym.sym) {
        case SDLK_RETURN: return HostKey::Enter;
        case SDLK_ESCAPE: return HostKey::Escape;
        case SDLK_BACKSPACE: return HostKey::Backspace;
        case SDLK_TAB: return HostKey::Tab;
        case SDLK_UP: return HostKey::Up;
        case SDLK_DOWN: return HostKey::Down;
        case SDLK_LEFT: return HostKey::Left;
        case SDLK_RIGHT: return HostKey::Right;
        case SDLK_HOME: return HostKey::Home;
        case SDLK_END: return HostKey::End;
        case SDLK_PAGEUP: return HostKey::PageUp;
        case SDLK_PAGEDOWN: return HostKey::PageDown;
        case SDLK_F1: return HostKey::F1;
        case SDLK_F12: return HostKey::F12;
        default: break;
    }
    if (sym.sym >= SDLK_a && sym.sym <= SDLK_z) return HostKey::Letter;
    return HostKey::Other;
}

}  // namespace

EventOutcome SdlEvents::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Closing the window is an end the player chose; the game may have a last thing to do.
            WindowClosed();
        case SDL_KEYDOWN:
            return KeyPressed(e.key);
        case SDL_KEYUP:
            swallowText_ = false;
            break;
        case SDL_TEXTINPUT:
            if (swallowText_) {
                swallowText_ = false;
                break;
            }
            for (char c : TextToKeyBytes(e.text.text)) PushKey(static_cast<std::uint8_t>(c));
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    return EventOutcome::Redraw;
                default: break;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
            return EventOutcome::StickChanged;
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
            // A file or text dropped on the window is nothing to the game, but SDL hands its copy
            // of the name over to be freed here (passed over, it was lost at every drop).
            SDL_free(e.drop.file);
            break;
        default: break;
    }
    return EventOutcome::None;
}

EventOutcome SdlEvents::KeyPressed(const SDL_KeyboardEvent& e) {
    // The text of a press follows its key event; a new press ends any swallowing still pending.
    swallowText_ = false;
    KeyDown k;
    k.key = KeyOf(e.keysym);
    if (k.key == HostKey::Letter) k.letter = static_cast<char>(e.keysym.sym);
    const Uint16 mod = e.keysym.mod;
    k.alt = (mod & KMOD_LALT) != 0;
    k.altGr = (mod & (KMOD_RALT | KMOD_MODE)) != 0;
    k.ctrl = (mod & KMOD_CTRL) != 0;
    k.numLock = (mod & KMOD_NUM) != 0;
    KeyAction a = TranslateKeyDown(k);
    swallowText_ = a.swallowText;
    switch (a.kind) {
        case KeyAction::Push: PushKey(a.ascii, a.scan); break;
        // The window's own keys act once a press, not again while the key repeats.
        case KeyAction::ToggleFullScreen:
            if (e.repeat == 0) return EventOutcome::ToggleFullScreen;
            break;
        case KeyAction::Screenshot:
            if (e.repeat == 0) return EventOutcome::Screenshot;
            break;
        case KeyAction::Nothing: break;
    }
    return EventOutcome::None;
}

// --- controller ---

bool SdlStick::Start() {
    // The stick is read at start-up, before graphics: it must be there from the first moment.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    started_ = true;
    OpenFirst();
    return true;
}

void SdlStick::OpenFirst() {
    if (!started_ || controller_ || joystick_) return;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (SDL_IsGameController(i) && (controller_ = SDL_GameControllerOpen(i)) != nullptr) return;
    }
    for (int i = 0; i < count; ++i) {
        if ((joystick_ = SDL_JoystickOpen(i)) != nullptr) return;
    }
}

void SdlStick::Close() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (joystick_) SDL_JoystickClose(joystick_);
    controller_ = nullptr;
    joystick_ = nullptr;
}

bool SdlStick::Changed() {
    bool attached = (controller_ && SDL_GameControllerGetAttached(controller_)) ||
                    (joystick_ && SDL_JoystickGetAttached(joystick_));
    if (attached) return false;
    Close();
    OpenFirst();
    return IsOpen();
}

JoystickReading SdlStick::Read() const {
    StickState s;
    if (controller_) {
        s.present = true;
        s.axisX = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX);
        s.axisY = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY);
        s.padUp = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0;
        s.padDown = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0;
        s.padLeft = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
        s.padRight = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
        s.button1 = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_A) != 0;
        s.button2 = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_B) != 0;
    } else if (joystick_) {
        s.present = true;
        if (SDL_JoystickNumAxes(joystick_) >= 2) {
            s.axisX = SDL_JoystickGetAxis(joystick_, 0);
            s.axisY = SDL_JoystickGetAxis(joystick_, 1);
        }
        if (SDL_JoystickNumHats(joystick_) >= 1) {
            Uint8 hat = SDL_JoystickGetHat(joystick_, 0);
            s.padUp = (hat & SDL_HAT_UP) != 0;
            s.padDown = (hat & SDL_HAT_DOWN) != 0;
            s.padLeft = (hat & SDL_HAT_LEFT) != 0;
            s.padRight = (hat & SDL_HAT_RIGHT) != 0;
        }
        s.button1 = SDL_JoystickNumButtons(joystick_) >= 1 && SDL_JoystickGetButton(joystick_, 0) != 0;
        s.button2 = SDL_JoystickNumButtons(joystick_) >= 2 && SDL_JoystickGetButton(joystick_, 1) != 0;
    }
    return StickToReading(s);
}

}  // namespace zt

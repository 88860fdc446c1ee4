// The SDL host's input: the window's events turned into key bytes in the keyboard buffer (the
// translation itself is input_map.h, free of SDL) and the game controller or joystick read as the
// old game port. The events own only whether a key's text is to be swallowed; the stick owns the
// device it has open.
#pragma once
#include <SDL.h>

#include "platform/services.h"

namespace zt {

// What an event asks of the host besides the keys it put in the keyboard buffer.
enum class EventOutcome { None, Redraw, ToggleFullScreen, Screenshot, StickChanged };

class SdlEvents {
public:
    // Handles one event: keys and typed text go into the keyboard buffer; the window closed ends
    // the program as the player chose (WindowClosed).
    EventOutcome Handle(const SDL_Event& e);
    // A look at the events is over. A key's text comes with its key event, in the same look:
    // whatever was to be swallowed and did not come must not take a later character with it.
    void LookDone() { swallowText_ = false; }

private:
    EventOutcome KeyPressed(const SDL_KeyboardEvent& e);

    bool swallowText_ = false;  // the text of the last key press must not reach the game
};

// A game controller, or a plain joystick when the device has no controller mapping.
class SdlStick {
public:
    ~SdlStick() { Close(); }
    // Starts SDL's controller support and takes the first device; false on a machine without
    // joystick support, which plays on without it.
    bool Start();
    void Close();
    // A device came or went: keep the one we have while it is attached, else take the first found.
    // True when a device was taken that was not there before: the game is to take it into use.
    bool Changed();
    bool IsOpen() const { return controller_ || joystick_; }
    // The stick as it stands now, as the game port read it.
    JoystickReading Read() const;

private:
    void OpenFirst();

    bool started_ = false;
    SDL_GameController* controller_ = nullptr;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace zt

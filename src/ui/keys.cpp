// Keyboard and joystick reading.
#include "ui/keys.h"

#include "game_state.h"
#include "platform/services.h"

namespace zt {
namespace {

constexpr int kStickStepMs = 100;  // after each event with a scan code while the joystick is on

ReadingNow reading;

}  // namespace

ReadingNow CurrentReading() { return reading; }

void SetReadingList(const ReadingList& list) { reading.list = list; }

ReadingScope::ReadingScope(Reading what, int choices) : before_(reading) { reading = {what, choices, {}}; }
ReadingScope::~ReadingScope() { reading = before_; }

std::uint8_t ReadKeyEvent(std::uint8_t& scan) {
    scan = 0;
    if (!KeyPressed()) return 0;
    std::uint8_t c = ReadKey();
    if (c != 0) return c;
    scan = ReadKey();
    return 0;
}

KeyEvent PollKeyOrStick(std::uint8_t button1Code, std::uint8_t button2Code) {
    KeyEvent e;
    e.ascii = ReadKeyEvent(e.scan);
    if (State().run.joystickEnabled) JoystickToKey(e.scan, e.ascii, button1Code, button2Code);
    return e;
}

KeyEvent ReadKeyOrStick(std::uint8_t button1Code, std::uint8_t button2Code) {
    for (;;) {
        const KeyEvent e = PollKeyOrStick(button1Code, button2Code);
        if (State().run.joystickEnabled && e.scan != 0) Delay(kStickStepMs);
        if (e.ascii != 0 || e.scan != 0) return e;
        IdleForKey();
    }
}

KeyEvent ReadKeyPress() {
    KeyEvent e;
    e.ascii = ReadKey();
    if (e.ascii == 0) e.scan = ReadKey();
    return e;
}

void WaitKey() {
    for (;;) {
        const KeyEvent e = PollKeyOrStick(KeyEnter, KeyEnter);
        if (e.ascii != 0 || e.scan != 0) return;
        IdleForKey();
    }
}

void WaitForEnter() {
    while (PollKeyOrStick(KeyEnter, KeyEnter).ascii != KeyEnter) IdleForKey();
}

void JoystickToKey(std::uint8_t& scan, std::uint8_t& ascii, std::uint8_t button1Code, std::uint8_t button2Code) {
    GameState& s = State();
    s.run.joyButton1 = 0;
    s.run.joyButton2 = 0;
    ReadJoystickAxes(s.run.joyX, s.run.joyY);
    if (s.run.joyX == 0 && s.run.joyY == 0) {
        s.run.joystickEnabled = false;
        return;
    }
    const int x = s.run.joyX, y = s.run.joyY, cx = s.run.joyCentreX, cy = s.run.joyCentreY;
    const bool right = x > cx + 10, left = x < cx - 10, down = y > cy + 10, up = y < cy - 10;
    if (right && up) scan = ScanPgUp;
    else if (right && down) scan = ScanPgDn;
    else if (left && down) scan = ScanEnd;
    else if (left && up) scan = ScanHome;
    else if (right) scan = ScanRight;
    else if (left) scan = ScanLeft;
    else if (down) scan = ScanDown;
    else if (up) scan = ScanUp;
    ReadJoystickButtons(s.run.joyButton1, s.run.joyButton2);
    if (s.run.joyButton1 == 1) ascii = button1Code;
    if (s.run.joyButton2 == 1) ascii = button2Code;
}

void CalibrateJoystick() {
    GameState& s = State();
    s.run.joystickEnabled = true;
    ReadJoystickAxes(s.run.joyCentreX, s.run.joyCentreY);
    if (s.run.joyCentreX == 0 && s.run.joyCentreY == 0) s.run.joystickEnabled = false;
}

void ReadJoystickAxes(std::int16_t& x, std::int16_t& y) {
    JoystickReading r = ReadJoystick();
    x = r.x;
    y = r.y;
}

void ReadJoystickButtons(std::uint8_t& button1, std::uint8_t& button2) {
    // The game port reads a held button as a cleared bit: bit 4 for button 1, bit 5 for button 2.
    JoystickReading r = ReadJoystick();
    std::uint8_t port = 0xFF;
    if (r.button1) port &= static_cast<std::uint8_t>(~0x10);
    if (r.button2) port &= static_cast<std::uint8_t>(~0x20);
    button1 = 0;
    button2 = 0;
    std::string bits = BitString(port);
    if (bits[3] == '0') button1 = 1;
    if (bits[2] == '0') button2 = 1;
}

std::string BitString(std::uint8_t b) {
    std::string s(8, '0');
    for (int i = 0; i < 8; ++i) s[7 - i] = ((b >> i) & 1) ? '1' : '0';
    return s;
}

std::uint8_t UpCase(std::uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 32);
    return c;
}

}  // namespace zt

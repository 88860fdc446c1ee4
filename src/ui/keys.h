// Reading keys and the joystick: a poll that never waits, a read of one whole key press, a wait
// for any key or stick movement, and the joystick turned into key events. The joystick state is
// game state (joystickEnabled, the centre and the last reading).
#pragma once
#include <cstdint>
#include <string>

namespace zt {

// Scan codes of the extended keys the game uses.
inline constexpr std::uint8_t ScanUp = 0x48, ScanDown = 0x50, ScanLeft = 0x4B, ScanRight = 0x4D;
inline constexpr std::uint8_t ScanHome = 0x47, ScanPgUp = 0x49, ScanEnd = 0x4F, ScanPgDn = 0x51;
inline constexpr std::uint8_t ScanF1 = 0x3B, ScanAltJ = 0x24;
// The ordinary keys the screens answer by code.
inline constexpr std::uint8_t KeyBackspace = 8, KeyEnter = 13, KeyEsc = 27;

struct KeyEvent {
    std::uint8_t ascii = 0;  // the character; 0 for none or for an extended key
    std::uint8_t scan = 0;   // the scan code of an extended key; 0 otherwise
};

// Never waits: the character of the next key (0 for none or an extended key), its scan code in `scan`.
std::uint8_t ReadKeyEvent(std::uint8_t& scan);
// Never waits: the next key event, overwritten by the joystick while it is on (JoystickToKey,
// the two buttons giving the caller's codes).
KeyEvent PollKeyOrStick(std::uint8_t button1Code, std::uint8_t button2Code);
// Waits for a key, a stick direction or a held button, as PollKeyOrStick gives them. While the
// joystick is on, an event with a scan code is followed by 100 ms, so that a held stick steps
// through a list ten times a second.
KeyEvent ReadKeyOrStick(std::uint8_t button1Code, std::uint8_t button2Code);
// Waits for one whole key press; an extended key is consumed with its scan code.
KeyEvent ReadKeyPress();
// Waits for a key, a deflected stick or a held button; the event is thrown away.
void WaitKey();
// Waits for Enter, which a held joystick button gives too; every other key is thrown away.
void WaitForEnter();
// Overwrites parts of the event just read with the joystick: a direction as a scan code, a held
// button as the caller's code (button 2 wins). Switches the joystick off when it reads 0, 0.
void JoystickToKey(std::uint8_t& scan, std::uint8_t& ascii, std::uint8_t button1Code, std::uint8_t button2Code);
void CalibrateJoystick();
void ReadJoystickAxes(std::int16_t& x, std::int16_t& y);
void ReadJoystickButtons(std::uint8_t& button1, std::uint8_t& button2);
// The byte in base two, most significant bit first, 8 characters.
std::string BitString(std::uint8_t b);
// Upper case as the game takes it everywhere: a to z become A to Z; every other code, the
// accented letters and ñ among them, stays as it is.
std::uint8_t UpCase(std::uint8_t c);

// What the screen on show reads from the player, for a host that offers controls of its own for
// it (the browser edition's buttons on a touch screen): any key, a line of text, S or N, one of
// `choices` numbered options, or a name of a list.
enum class Reading : std::uint8_t { Keys, Text, YesNo, Choice, List };
// A list read with Up, Down and Enter: where its rows stand on the screen (from x1 to x2, the
// first row's top at firstY, one row every rowStep pixels), how many show, the name at the top
// and the highlighted one, counted from 1.
struct ReadingList {
    int x1 = 0, x2 = 0, firstY = 0, rowStep = 0, rows = 0, top = 1, selected = 1;
};
struct ReadingNow {
    Reading what = Reading::Keys;
    int choices = 0;
    ReadingList list;
};
ReadingNow CurrentReading();
// The list now read, as it stands after the last key.
void SetReadingList(const ReadingList& list);
// Marks what is read while it lives; what was read before comes back after it.
class ReadingScope {
public:
    explicit ReadingScope(Reading what, int choices = 0);
    ~ReadingScope();
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

private:
    ReadingNow before_;
};

}  // namespace zt

// Keyboard, joystick, speaker, delay, clock, random numbers, heap figure and the 80 x 25 text
// screen, in the style of the old DOS run-time library. Owns the keyboard buffer, the game clock,
// the random seed and the text screen.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

// --- keyboard: a BIOS-like buffer of bytes; an extended key is 0 followed by its scan code ---
bool KeyPressed();
std::uint8_t ReadKey();          // waits; the host keeps the window live meanwhile
void PushKey(std::uint8_t ascii, std::uint8_t scan = 0);  // for the hosts: ascii 0 pushes 0, scan
void ClearKeyBuffer();
int KeysWaiting();

// --- pacing: one step of a loop that really waits (see Host::Idle) ---
inline constexpr int kPaceMs = 1;
void Idle(int ms = kPaceMs);
void IdleForKey(int ms = kPaceMs);

// --- speaker and time ---
void Sound(int hertz);
void NoSound();
void Delay(int ms);

// The game's own clock, settable without touching the machine's time of day.
struct ClockReading {
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};
void GetTime(int& hour, int& minute, int& second, int& hundredths);
ClockReading GetTime();
void SetTime(int hour, int minute, int second, int hundredths);
void SetTime(const ClockReading& reading);

// --- random numbers ---
int Random(int n);  // 0 .. n-1, 0 for n <= 0
void Randomize();   // seeds from the game clock
void SetRandSeed(std::uint32_t seed);

// --- joystick: the game port's two axes and two buttons, as the stick stands now ---
struct JoystickReading {
    std::int16_t x = 0;  // axis counts; 0 on both axes means no joystick
    std::int16_t y = 0;
    bool button1 = false;
    bool button2 = false;
};
JoystickReading ReadJoystick();

// --- memory ---
std::int64_t MemAvail();

// --- ending the program ---
[[noreturn]] void Halt(int code);
// An input/output failure no caller handles: the report of the run-time library, then the end.
[[noreturn]] void RunError(int code);
// The player closed the window: the hosts report it here. The program ends with exit code 0,
// after the hook the game set for that moment, if any; the hook runs once and must not wait.
using CloseHook = void (*)();
void SetCloseHook(CloseHook hook);
// Whether closing now would run a hook (a game's score is at stake): the page asks before leaving.
bool CloseHookSet();
[[noreturn]] void WindowClosed();

// A game controller appeared after the start (plugged in, or shown by the browser at its first
// press): the hosts report it here, and the hook the program set takes it into use as the start
// did, so it works from that moment without the player asking for it.
using StickHook = void (*)();
void SetStickHook(StickHook hook);
void StickAppeared();

// --- text screen (outside graphics mode) ---
struct TextCell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
};
inline constexpr int kTextCols = 80;
inline constexpr int kTextRows = 25;
void TextColor(int colour);
void TextBackground(int colour);
void ClrScr();
void GotoXY(int column, int row);
void Write(std::string_view text);
void WriteLn(std::string_view text = {});
// How a host shows the text screen: as plain text or with ANSI colours on a terminal (the rows up
// to the cursor, each as far as it was written), or as HTML for a page (all 80 x 25 cells, each run
// of one colour a <span class="fF bB"> of its text and background colours).
enum class TextMarkup { Plain, Ansi, Html };
std::string RenderTextScreen(TextMarkup markup);
// What the terminal should print at the end: RenderTextScreen as Ansi or Plain.
std::string TextScreenForTerminal(bool ansi);
// The text screen rows as plain text (code page 437 turned to UTF-8), for tests.
std::string TextScreenRow(int row);
TextCell TextScreenCell(int column, int row);
void ResetServices();  // a fresh run: empty buffer, clock at start, clear text screen, no close hook, the
                       // current directory alone

// --- code page 437 ---
std::string Cp437ToUtf8(std::string_view text);
// UTF-8 text (decoded strictly, see utf8.h) in code page 437; a character the code page lacks,
// and a broken one, is '?'.
std::string Utf8ToCp437(std::string_view text);
// One code point to code page 437, or -1 when the code page has no such character.
int UnicodeToCp437(char32_t cp);
// The byte that writes `cp` in a text of the game: its own, or the plain capital for the capitals
// with an acute accent the code page lacks (Á Í Ó Ú); -1 when there is none.
int TextCharToCp437(char32_t cp);

}  // namespace zt

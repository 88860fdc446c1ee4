// Windows drawn straight onto the screen over a saved copy of what they cover, the one-line
// message box, typed, vertical and centred text, the beep and the text-mode colours; the
// reversible scrambler for the texts the game keeps hidden comes with it. Owns no state.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/text_scrambler.h"  // TextScrambler, which the file records use too
#include "platform/graphics.h"
#include "ui/keys.h"

namespace zt {

inline constexpr std::uint8_t SingleFrame = 1;
inline constexpr std::uint8_t DoubleFrame = 2;

// One open window: where its saved pixels go back, and the pixels.
struct SavedWindow {
    int x1 = 0, y1 = 0;
    Image image;
    unsigned size = 0;
};

void OpenWindow(int x1, int y1, int x2, int y2, int frameColour, int fillColour, SavedWindow& window,
                std::uint8_t style);
void CloseWindow(SavedWindow& window);
// A one-line box centred across the screen with its top at y; waits for one key press and gives
// it, for the few callers that let Esc mean something there.
KeyEvent ShowMessage(int y, int frameColour, int fillColour, int textColour, std::string_view text);
void TypeText(int x, int y, int spacing, int delayMs, std::string_view text);
void VerticalText(int x, int y, std::string_view text);
void CentreText(int y, std::string_view text);
void Beep(int frequency, int durationMs);

// The beeps the game gives in many places, each named by what it says.
struct BeepSound {
    int frequency, durationMs;
};
//                                        Hz   ms
inline constexpr BeepSound kSignalBeep = {260, 180};  // a counter drawn, a right answer; twice: a wrong answer, a map refused
inline constexpr BeepSound kStepClick  = {500,  10};  // every movement attempt, a blocked one too
inline constexpr BeepSound kBonusBeep  = {500,  30};  // each of the six flashes of a bonus shot
inline void Beep(BeepSound beep) { Beep(beep.frequency, beep.durationMs); }
void SetTextColours(int foreground, int background);
std::string Spaces(int n);

// Waits for "S" or "N" in either case, ignoring every other key; gives 'S' or 'N'.
char ReadYesNo();

}  // namespace zt

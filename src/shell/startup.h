// The program's start-up sequence and its ways out: the text-mode stops and the closing screen.
// Owns nothing beyond the first values it gives the game state.
#pragma once
#include <string_view>

namespace zt {

// Runs the whole program: start-up, then the labyrinth loop. Ends by returning (exit code 0) or
// by a ProgramEnd thrown from one of the stops.
void RunProgram();

[[noreturn]] void FatalFileError(std::string_view name);
[[noreturn]] void ShowExitScreen();
void StartGraphics(int mode);
void RegisterSmallFont();
[[noreturn]] void ShowGraphicsFailure(bool monochrome);

// Leaves graphics mode and ends the program with exit code 0, without the closing screen (Esc on
// the title screen and while the sprites are built).
[[noreturn]] void EndWithoutClosingScreen();

// The 80-character credit line of the closing screen, as the program stores it (scrambled).
std::string_view ScrambledCreditLine();

}  // namespace zt

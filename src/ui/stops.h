// The stops: the ways the game ends itself, each a text-mode screen after graphics mode is left
// (a data file that cannot be read, too little memory, no graphics adapter, the closing screen),
// or the quiet end without one. Low enough that every module may call them. Owns no state.
#pragma once
#include <string_view>

namespace zt {

// " Hubo problemas durante la lectura del fichero NAME. Programa abortado. " in white on red.
[[noreturn]] void FatalFileError(std::string_view name);
// The closing screen: the credit line in white on blue across line 1.
[[noreturn]] void ShowExitScreen();
[[noreturn]] void ShowMemoryShortage();
[[noreturn]] void ShowGraphicsFailure(bool monochrome);
// Leaves graphics mode and ends the program with exit code 0, without the closing screen (Esc on
// the title screen and while the sprites are built).
[[noreturn]] void EndWithoutClosingScreen();

// The 80-character credit line of the closing screen, as the program stores it (scrambled).
std::string_view ScrambledCreditLine();

}  // namespace zt

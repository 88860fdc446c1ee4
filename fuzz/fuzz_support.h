// What every fuzz target shares: the game on a headless host in a folder of its own that holds
// the built game files, and one run of a screen with one file replaced by the fuzzer's bytes.
// A run ends as the game ends (any stop, any exit code) or when its keys are used up; a crash,
// a sanitizer report or a runaway clock is what the fuzzer looks for.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zt::fuzz {

// One run: fresh services and game state, the graphics open, the file `name` holding `data` in
// the game's folder, the keys of `script` (the script language of --script) given one at a time,
// each 20 ms after the game read the one before; then `body`. The run ends at the first pacing step after the last key
// was read, and a virtual clock past an hour is reported as a hang.
void Run(std::string_view name, const std::uint8_t* data, std::size_t size, std::string_view script,
         const std::function<void()>& body);

// The sprites of the built Zt.Fig, as the title screen builds them, for the screens that draw.
void GiveBuiltSprites();
// The built base CIENCIAS bound as the title screen binds a base.
void BindBuiltBase();
// Labyrinth 1 of the built ZT.LAB on the play screen, sector 1, with its status line.
void ShowBuiltLabyrinth();

}  // namespace zt::fuzz

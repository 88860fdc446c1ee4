// Saved games (NAME.CCL): the save dialog ("G"), which writes the labyrinth as it stands and the
// status line's counters under a password and ends the program, and the restore dialog ("R"),
// which takes such a file back into play and deletes it. Owns no state of its own.
#pragma once
#include <string_view>

namespace zt {

// Asks whether to save, for the file name and the password, writes NAME.CCL and shows the exit
// screen (it does not return then). Returns when the player says no or the file cannot be written;
// the game goes on where it was.
void SaveGame();
// Asks whether to restore, for the file name and the password; a right password deletes the file
// and puts its labyrinth, counters and score in play. Returns in every case: true when a game was
// put in play, whose first tick of the clock the in-play loop then runs.
bool RestoreGame();

// Whether the typed name (code page 437) may become NAME.CCL in the game's directory: a plain
// file name, with no path separator, drive letter or control character, not starting with a dot
// (so neither "." nor "..") and not blanks alone, on every system alike. The file on disk has the
// name in UTF-8.
bool SavedGameNameAllowed(std::string_view name);

}  // namespace zt

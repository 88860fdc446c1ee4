// Saved games. Until they can be written, "G" and "R" do nothing.
#include "records/saved_games.h"

namespace zt {

void SaveGame() {}
void RestoreGame() {}

}  // namespace zt

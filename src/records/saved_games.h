// Saved games (NAME.CCL) under a password.
#pragma once

namespace zt {

void SaveGame();
void RestoreGame();

}  // namespace zt

// The hall of fame of each question base (NAME.SDF): the players who solved the final riddle.
#pragma once

namespace zt {

// Adds the winner (playerName, score) to the hall of fame of baseName and lists it in the mirror
// of the final challenge, which is on screen.
void HallOfFameEntry();

}  // namespace zt

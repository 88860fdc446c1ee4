// The game's outer loop: one pass per labyrinth, from the title screen to the final challenge.
#pragma once

namespace zt {

void LabyrinthLoop();
// The two steps of a pass that read a file of the player's: the credits of the chosen base, until
// a key is pressed (nothing when the base has none), and the labyrinth `level` of ZT.LAB played
// from its preparation text to the end of the in-play loop.
void ShowBaseCredits();
void PlayLabyrinth();

}  // namespace zt

// The game's outer loop: one pass per labyrinth, from the title screen to the final challenge.
#pragma once

namespace zt {

void LabyrinthLoop();

}  // namespace zt

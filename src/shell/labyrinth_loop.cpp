// The labyrinth loop. Until the labyrinths can be played, the game ends here through the
// closing screen.
#include "shell/labyrinth_loop.h"

#include "shell/startup.h"

namespace zt {

void LabyrinthLoop() { ShowExitScreen(); }

}  // namespace zt

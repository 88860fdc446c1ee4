// Shots in flight: one turn of a shot's flight per pass of the in-play loop.
#pragma once

namespace zt {

// One turn of the flight of a shot paid for, with the player's cell, the step of the direction
// the player faces straight and the player's standing image. The first turn takes the shot's
// start and direction from the player; each turn then advances it a cell over the floor (wiping
// out items) and strikes what stops it: the figure (+150, placed again), a wall, a door or a
// prisoner (blown up for good, -50 or -500); a quiet wall, the exit and the player's own cell only
// stop it, as does the sector's edge.
void ShotStep(int playerCol, int playerRow, int dRow, int dCol, int playerImage);

}  // namespace zt

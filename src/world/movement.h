// The player's steps: what the target cell does, the walking animation, and crossing into the
// neighbouring sector. Owns no state beyond the player's fields of the game state.
#pragma once
#include <cstdint>

#include "world/events.h"

namespace zt {

// One movement attempt with the column and row step, the standing and the two walking images,
// and the new facing (the values of the in-play loop's key table). Items are taken and walls
// stop the player here; a door, a prisoner, the figure met or the exit is reported, and the
// player stays where it was (on the figure's cell, when it stepped onto the figure).
PlayEvent StepPlayer(int dx, int dy, int standImage, int walkImage1, int walkImage2, std::uint8_t newFacing);
// Moves the player's position by (dx, dy); false when the step left the sector (then the
// neighbouring sector has been drawn, or the step was refused at the labyrinth's edge or by a
// wall at the entry cell, and the position is as it was).
bool AdvanceOrCross(int dx, int dy);
// The two walking images of a step in `direction` whose target cell has its corner at play-field
// pixel (x, y): each drawn for 30 ms at its offset over a saved area that is then put back. The
// player's step uses it, and the wandering figure walks the same way.
void WalkImages(int x, int y, int direction, int walkImage1, int walkImage2);

}  // namespace zt

// Shots in flight: one turn of a shot's flight per pass of the in-play loop.
#pragma once

namespace zt {

void ShotStep(int playerCol, int playerRow, int dRow, int dCol, int playerImage);

}  // namespace zt

// The program's start-up sequence; its ways out are the stops (ui/stops.h). Owns nothing beyond
// the first values it gives the game state.
#pragma once
namespace zt {

// Runs the whole program: start-up, then the labyrinth loop. Ends by returning (exit code 0) or
// by a ProgramEnd thrown from one of the stops.
void RunProgram();

void StartGraphics(int mode);
void RegisterSmallFont();

}  // namespace zt

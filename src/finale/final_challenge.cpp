// The final challenge. Until the riddle can be asked, the game ends after the fifteenth
// labyrinth through the closing screen.
#include "finale/final_challenge.h"

#include "ui/stops.h"

namespace zt {

void FinalChallenge() { ShowExitScreen(); }

}  // namespace zt

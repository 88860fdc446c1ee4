// Firing. Until shots fly, a shot that was paid for is simply used up.
#include "world/firing.h"

#include "game_state.h"

namespace zt {

void ShotStep(int, int, int, int, int) { State().firePending = false; }

}  // namespace zt

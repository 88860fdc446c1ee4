// The final riddle after the fifteenth labyrinth.
#pragma once

namespace zt {

void FinalChallenge();

}  // namespace zt

// Reaching the exit: the dance, the time bonus, the progress board and the wager question.
#pragma once

namespace zt {

void ExitSequence();
void ProgressScreen(int labyrinth);

}  // namespace zt

// The in-play command loop: one key event a pass, dispatched, then the clock-driven part of play.
#pragma once

namespace zt {

void InPlayLoop();
void QuitConfirm();
void RestartPrompt();

}  // namespace zt

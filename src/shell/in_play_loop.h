// The in-play command loop: one key event a pass, dispatched, then the clock-driven part of play.
#pragma once

#include "world/events.h"

namespace zt {

void InPlayLoop();
// What follows what a step or the clock reported: a door's or a prisoner's question with its
// verdict played at the cell, the figure's question with its verdict, the exit sequence, or the
// time-up ending.
void Answer(const PlayEvent& event);
// The question of the door or the prisoner reported at its cell, and its verdict played there
// (CellAnswered); the clock then reads what it read when the question began.
Verdict AskAtCell(const PlayEvent& cell);
// The time is up: the player freezes, the score enters the ranking, and the player is asked to
// try again ("S": a new game at labyrinth 1; "N": the closing screen).
void TimeUpEnding();
void QuitConfirm();
void RestartPrompt();

}  // namespace zt

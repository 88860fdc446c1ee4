// The status line below the play field (time bar, keys, shots, score), the bonus, the points of
// the game, and the clock that runs the time limit. Every operation returns with the play-field
// viewport active.
#pragma once

#include "world/events.h"

namespace zt {

inline constexpr int kTimeUnits = 140;  // timeUsed of 140 or more is time up

// What each thing is worth, in points.
namespace points {
inline constexpr int Key               =   100;  // a key taken
inline constexpr int TimeSupply        =   100;  // a time supply taken
inline constexpr int RightAnswer       =   300;  // a door's or the figure's question answered right
inline constexpr int FreedPrisoner     =   500;  // a prisoner's question answered right
inline constexpr int LostPrisoner      =  -500;  // a prisoner's question answered wrong
inline constexpr int FigureShot        =   150;  // the wandering figure hit by a shot
inline constexpr int BlownUp           =   -50;  // a wall or a door blown up by a shot
inline constexpr int PrisonerShot      =  -500;  // a prisoner blown up by a shot
inline constexpr int TimeLeftUnit      =    10;  // each unit left on the time bar at the exit
inline constexpr int WagerPerLabyrinth =   200;  // the wager's stake for each labyrinth number
inline constexpr int BonusEvery        =  5000;  // one extra shot each time the score reaches a multiple
}  // namespace points

void InitStatusLine();
void ShowScore();
void GainShot();
void GainKey();
void GainTime();
bool UseKey();
bool SpendShot();
// Once per pass of the in-play loop: the time bar runs down with the clock and the figure's
// timers run. Reports TimeUp once the bar is used up (and then does nothing else), or the
// figure's meeting with the player.
PlayEvent PlayTick();
// The player freezes at its cell like the prisoners, with a hiss of random tones under each of
// the three images: the start of the time-up ending.
void FreezePlayer();

}  // namespace zt

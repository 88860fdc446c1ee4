// The status line below the play field (time bar, keys, shots, score), the bonus, and the clock
// that runs the time limit. Every operation returns with the play-field viewport active.
#pragma once

namespace zt {

inline constexpr int kTimeUnits = 140;  // timeUsed of 140 or more is time up

void InitStatusLine();
void ShowScore();
void GainShot();
void GainKey();
void GainTime();
bool UseKey();
bool SpendShot();
void PlayTick();
void TimeUpEnding();

}  // namespace zt

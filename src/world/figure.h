// The wandering figure that hunts the player on the clock, and meeting it.
#pragma once
#include <cstdint>

namespace zt {

void FigureTimers(std::uint16_t second, std::uint16_t hundredths);
void FigureStep();
void AnimateFigure(int oldRow, int oldCol);
void FigureEncounter();

}  // namespace zt

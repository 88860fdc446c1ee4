// The wandering figure that hunts the player on the clock: its placing in the sector drawn, its
// timers and steps, and meeting it. Its place, figState and occupancy are game state.
#pragma once
#include <cstdint>

namespace zt {

// Rebuilds `occupancy` and puts a new (not yet visible) figure on a random free cell of rows 1 to
// 11. When those rows hold no free cell the sector gets no figure: figRow and figCol are
// kNoFigureRow (0, a row no cell has) and figState is kNoFigureState. The figure's timers, steps
// and shots leave the figure alone while FigureInSector() is false.
void PlaceFigure();
inline constexpr std::int16_t kNoFigureRow = 0;
// Past the materialising counts 0 to 4 and the walking 5, so no phase of the figure takes it.
inline constexpr std::uint8_t kNoFigureState = 6;
bool FigureInSector();

void FigureTimers(std::uint16_t second, std::uint16_t hundredths);
void FigureStep();
void AnimateFigure(int oldRow, int oldCol);
void FigureEncounter();

}  // namespace zt

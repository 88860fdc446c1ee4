// The wandering figure that hunts the player on the clock: its placing in the sector drawn, its
// timers and steps, and meeting it. Its place, figState, occupancy and timers are game state.
#pragma once
#include <cstdint>

#include "world/events.h"

namespace zt {

// Rebuilds `occupancy` and puts a new (not yet visible) figure on a random free cell of rows 1 to
// 11, never the player's own. When those rows hold no such cell the sector gets no figure: figRow
// and figCol are kNoFigureRow (0, a row no cell has) and figState is kNoFigureState. The figure's
// timers, steps and shots leave the figure alone while FigureInSector() is false.
void PlaceFigure();
inline constexpr std::int16_t kNoFigureRow = 0;
// Past the materialising counts 0 to 4 and the walking 5, so no phase of the figure takes it.
inline constexpr std::uint8_t kNoFigureState = 6;
bool FigureInSector();

// The figure's clock, once per pass of the in-play loop with the clock's second and hundredths
// just read: after three seconds without a step the figure vanishes and is placed again (with a
// tone and a flash, or silently when the minute turned over meanwhile); otherwise it tries a step
// every 20 hundredths. Reports FigureMet when that step took the figure into the player.
PlayEvent FigureTimers(std::uint16_t second, std::uint16_t hundredths);
// One step towards the player, by the first free cell of: the straight or diagonal step, the
// column step alone, the row step alone. `second` is the clock second of this pass. Reports
// FigureMet when the figure walked into the player.
PlayEvent FigureStep(std::uint16_t second);
// Draws one materialising frame where the figure stands (figState 0 to 4), or the figure's walk
// from (oldRow, oldCol) to its cell.
void AnimateFigure(int oldRow, int oldCol);
// Player and figure meet: forty random beeps, and the figure's question is due (FigureMet).
PlayEvent FigureEncounter();
// The verdict of the figure's question. Right: the player stays on the figure's cell and a new
// figure starts elsewhere; wrong: the player goes back to the labyrinth's start cell. A question
// that could not be asked counts as passed, without points.
void FigureAnswered(Verdict verdict);

}  // namespace zt

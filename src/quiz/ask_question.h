// The multiple-choice dialog of doors, prisoners, the figure and the wager.
#pragma once

namespace zt {

// Asks one unused question of the base for the cell (row, col) of the sector on screen, in the
// viewport in force (the play field), and for a door or a prisoner hands the verdict to the cell
// (CellAnswered). Its effects: lastAnswerCorrect, wagerWon, prisonerQuestion, the score, the keys,
// the grid and the screen. The clock reads at the end what it read on entry. False when no
// question could be asked (an invalid record, an empty base): then nothing happened but that the
// prisoner's and the figure's flags are cleared.
bool AskQuestion(int row, int col);

}  // namespace zt

// The multiple-choice dialog of doors, prisoners, the figure and the wager.
#pragma once
#include <array>
#include <string_view>

namespace zt {

void AskQuestion(int row, int col);
void HighlightOption(int newIndex, int oldIndex);

}  // namespace zt

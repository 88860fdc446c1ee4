// The final challenge after the fifteenth labyrinth: the wizard's introduction, the riddle in the
// mirror against the candle clock, and the victory with the hall of fame or the failure with its
// offer to try again.
#pragma once
#include <string>
#include <string_view>

#include "ui/windows.h"

namespace zt {

// Runs the whole challenge. A victory, or a failure answered "N", ends the program; a failure
// answered "S" returns with level 0 and keepPlaying 'S', a new game due (restartPending, score 0).
void FinalChallenge();

// The first word of `line`: the text up to and including its first blank, and that length; the
// whole line, when it has no blank. The caller takes the word off the line.
void NextWord(const std::string& line, std::string& word, int& wordLength);

// A one-line box framed twice, centred across the screen with its top at y, holding `text` ten
// pixels in from its left edge; it does not wait. `window` keeps what it covers.
void OpenPromptBox(int y, int frameColour, int fillColour, int textColour, std::string_view text,
                   SavedWindow& window);

}  // namespace zt

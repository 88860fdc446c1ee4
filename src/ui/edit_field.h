// The one-line text field: the player types at the end of a text on the graphics screen, with a
// thin cursor after the last character and a beep while the field is full. Owns no state.
#pragma once
#include <string>

namespace zt {

// Takes keys until Enter or Esc, appending to `text` (letters a to z as capitals, the accented
// letters as typed) and removing from its end with Backspace, drawn from (x, y) in the current
// text style: characters and cursor in textColour, wiped in eraseColour. `text` holds what was
// typed whichever key ended it; `exitKey` is 13 for Enter, 27 for Esc. The caller's drawing
// colour is expected to be textColour already.
void EditField(int x, int y, int eraseColour, int textColour, int maxLen, std::string& text, char& exitKey);

}  // namespace zt

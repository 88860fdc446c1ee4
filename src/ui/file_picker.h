// The file picker: a list window of the files matching a wildcard, names without their
// extensions in the order the directory search gives them, ten rows at a time with an arrow when
// more follow, and a one-line field above the list that shows the highlighted name or what the
// player types over it. Owns no state beyond one call; the named steps share the call's state.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"

namespace zt {

inline constexpr int kMaxPickerNames = 300;
inline constexpr int kPickerRows = 10;
inline constexpr int kPickerFieldMax = 10;
inline constexpr int kPickerNameMax = 8;

// One open picker: where its window stands, its colours, the names found and the selection.
// Indexes (selected, top, bottom) count the names from 1, as the player sees them.
struct FilePickerState {
    int x = 0, y = 0, x2 = 0, y2 = 0;
    int w = 8, h = 8;  // TextWidth("A") and TextHeight("A") in the text style of the call
    int frameColour = 0, fillColour = 0, textColour = 0, highlightTextColour = 0, barColour = 0;
    std::vector<std::string> names;  // pickerNames: names[0] is name 1
    int count = 0;
    int visible = 0;
    int selected = 1, top = 1, bottom = 0;
    std::string field;
    Image arrowSpot;  // what the arrow covers, saved once the window is drawn
};

// Shows the window with its top-left corner at (x, y) and lets the player choose with the keys or
// the joystick; the screen is put back whichever key ends it. Enter: `result` := the field
// without its trailing blanks, possibly empty; Esc: `result` stays. `exitKey` is 13 or 27.
void FilePicker(int x, int y, int frameColour, int fillColour, int textColour, int highlightTextColour,
                int barColour, std::string_view pattern, std::string& result, char& exitKey);

// The names of the files matching `pattern` (ordinary files, read-only ones included), each the
// part before its first full stop cut to 8, at most 300: a 301st and every later file found
// overwrite name 300.
void ScanFiles(std::string_view pattern, std::vector<std::string>& names, int& count);
// Clamps the selection, scrolls the list so the selected name shows, draws the rows, the arrow or
// what was under it, and the highlight; the field takes the selected name.
void ScrollPickerList(FilePickerState& p);
// Applies one key to the field (Backspace, or a character while it holds fewer than 10, letters
// as capitals) and draws the field anew; a key of code 0 only redraws it.
void TypePickerKey(FilePickerState& p, std::uint8_t key);
// The down arrow telling that more names follow below the last row.
void DrawMoreArrow(const FilePickerState& p);

}  // namespace zt

// The help viewer: the instructions of ZT.HLP on a full screen of pages of 17 lines, turned with
// PgUp and PgDn (or Up and Down, or the stick) and left with Esc or a fire button; the screen
// underneath is put back as it was. Owns no state: the file is read anew at every opening.
#pragma once
#include <string_view>

namespace zt {

// Shows the help, or a message box when ZT.HLP cannot be opened. Returns with the default 8 x 8
// font at size 1; after the help has been shown, with the full screen as the viewport.
void HelpViewer();

// The message for an I/O result of opening ZT.HLP that is not 0.
std::string_view HelpOpenErrorText(int ioResult);

}  // namespace zt

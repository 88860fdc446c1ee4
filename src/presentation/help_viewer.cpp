// The help viewer: reads ZT.HLP into whole pages, draws the frame with its two page boxes and the
// title, and turns the pages until the player leaves.
#include "presentation/help_viewer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game_state.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace zt {
namespace {

constexpr const char* kHelpFile = "ZT.HLP";
constexpr int kPageLines = 17;
constexpr int kLineMax = 50;
constexpr int kLineSpacing = 10;
// The old viewer turned a page for every poll that found the stick held, which the time to draw
// a page slowed to a readable pace; drawn at once, a held stick would run straight to the last
// page. We wait after a stick event as the other joystick screens do.

constexpr std::string_view kProblemsText = "EL FICHERO ZT.HLP TIENE PROBLEMAS";
constexpr std::string_view kNotFoundText = "FICHERO ZT.HLP NO HALLADO";
constexpr std::string_view kNotReadyText = "TORRE NO LISTA";
constexpr std::string_view kPageUpLabel = "SUBE-PgUp";
constexpr std::string_view kPageDownLabel = "BAJA-PgDn";
constexpr std::string_view kTitle = "AYUDA";

// The lines of the help, each cut to 50 characters, and blank lines of 50 up to a whole number
// of pages. The old viewer kept them in a table of 150, so a text of more than 136 lines ran past
// its end; ours keeps every line and shows them all, page by page.
std::vector<std::string> HelpPages(std::vector<std::string> lines) {
    for (std::string& line : lines)
        if (line.size() > kLineMax) line.resize(kLineMax);
    while (lines.size() % kPageLines != 0) lines.emplace_back(kLineMax, ' ');
    return lines;
}

void DrawFrame() {
    SetColor(1);
    Rectangle(3, 3, 316, 196);
    SetFillStyle(SolidFill, 3);
    Bar(10, 0, 72, 13);
    Bar(248, 0, 310, 13);
    SetColor(0);
    Rectangle(11, 1, 71, 12);
    Rectangle(249, 1, 309, 12);
    OutTextXY(15, 1, kPageUpLabel);
    OutTextXY(253, 1, kPageDownLabel);
    SetFillStyle(SolidFill, 2);
    Bar(136, 0, 184, 13);
    SetColor(3);  // and so for the pages
    OutTextXY(146, 1, kTitle);
}

void ShowPage(const std::vector<std::string>& lines, int page) {
    ClearViewPort();
    const int first = kPageLines * page - kPageLines;
    const int last = std::min(kPageLines * page, static_cast<int>(lines.size()));
    for (int i = first; i < last; ++i) OutTextXY(0, kLineSpacing * (i - first), lines[static_cast<size_t>(i)]);
}

}  // namespace

std::string_view HelpOpenErrorText(int ioResult) {
    if (ioResult == IoFileNotFound) return kNotFoundText;
    if (ioResult == IoDriveNotReady) return kNotReadyText;
    return kProblemsText;
}

void HelpViewer() {
    SetTextStyle(SmallFont, HorizDir, 4);
    RecordFile file;
    file.Assign(kHelpFile);
    file.Reset(1, false);
    const int result = file.IoResult();
    if (result != IoOk) {
        SetTextStyle(DefaultFont, HorizDir, 1);
        ShowMessage(30, 3, 2, 0, HelpOpenErrorText(result));
        return;
    }
    file.Close();
    std::vector<std::string> text;
    // Opened a moment ago: a failure to read it now is a read error, which stops the program.
    if (!ReadTextLines(kHelpFile, text)) RunError(IoDiskReadError);
    const std::vector<std::string> lines = HelpPages(std::move(text));
    const int pages = static_cast<int>(lines.size()) / kPageLines;

    SetViewPort(0, 0, 319, 199, ClipOn);
    SavedWindow window;
    OpenWindow(0, 0, 319, 199, 1, 0, window, SingleFrame);
    DrawFrame();
    SetViewPort(10, 20, 310, 190, ClipOn);

    int page = 1;
    bool redraw = true;
    for (;;) {
        if (redraw) ShowPage(lines, page);
        // A key press, a stick direction or a fire button (both give Esc).
        const auto [key, scan] = ReadKeyOrStick(KeyEsc, KeyEsc);
        const bool back = scan == ScanPgUp || scan == ScanUp;
        const bool on = scan == ScanPgDn || scan == ScanDown;
        if (back) --page;
        if (on) ++page;
        page = std::clamp(page, 1, std::max(1, pages));
        if (key == KeyEsc) break;
        redraw = back || on;
    }

    SetViewPort(0, 0, 319, 199, ClipOn);
    CloseWindow(window);
    SetTextStyle(DefaultFont, HorizDir, 1);
}

}  // namespace zt

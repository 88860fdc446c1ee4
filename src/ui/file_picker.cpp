// The file picker and its steps: the scan of the directory, the list that scrolls without
// wrapping, the field typed over, the arrow.
#include "ui/file_picker.h"

#include <algorithm>
#include <array>

#include "game_state.h"
#include "platform/files.h"
#include "platform/services.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace zt {
namespace {

// A held stick steps the highlight about ten times a second.

// MoreArrowGlyph: a colour-2 arrow on a black patch of 5 x 8, every digit drawn.
constexpr std::array<const char*, 8> kMoreArrowGlyph = {{
    "00000",
    "00200",
    "00200",
    "00200",
    "00200",
    "02220",
    "00200",
    "00000",
}};

// Row n of the list (from 1).
int RowY(const FilePickerState& p, int n) { return p.y + 15 + p.h + (n - 1) * (p.h + 5); }

// The window with the field, the inner frame, the first rows and the first name highlighted.
void DrawPicker(FilePickerState& p, SavedWindow& window) {
    OpenWindow(p.x, p.y, p.x2, p.y2, p.frameColour, p.fillColour, window, DoubleFrame);
    if (p.count == 0) return;  // the empty field alone
    p.field = p.names[0];
    SavedWindow inner;
    OpenWindow(p.x + 2, p.y + 10 + p.h, p.x2 - 2, p.y2 - 2, p.frameColour, p.fillColour, inner, SingleFrame);
    // The inner frame stays on screen until the outer window closes; its saved pixels are not needed.
    inner = SavedWindow{};
    GetImage(p.x2 - 3, p.y2 - 14, p.x2 + 1, p.y2 - 7, p.arrowSpot);
    if (p.count > p.visible) DrawMoreArrow(p);
    SetColor(p.textColour);
    OutTextXY(p.x + 5, p.y + 5, p.field);
    for (int n = 1; n <= p.visible; ++n) OutTextXY(p.x + 5, RowY(p, n), p.names[n - 1]);
    SetFillStyle(SolidFill, p.barColour);
    Bar(p.x + 4, p.y + 13 + p.h, p.x2 - 5, p.y + 16 + 2 * p.h);
    SetColor(p.highlightTextColour);
    OutTextXY(p.x + 5, p.y + 15 + p.h, p.names[0]);
    p.selected = 1;
    p.top = 1;
    p.bottom = p.visible;
}

}  // namespace

void ScanFiles(std::string_view pattern, std::vector<std::string>& names, int& count) {
    names.clear();
    count = 0;
    SearchRec rec;
    for (int status = FindFirst(std::string(pattern), Archive, rec); status == 0; status = FindNext(rec)) {
        std::string name = rec.name.substr(0, rec.name.find('.')).substr(0, kPickerNameMax);
        if (count < kMaxPickerNames) {
            ++count;
            names.push_back(std::move(name));
        } else {
            names[kMaxPickerNames - 1] = std::move(name);
        }
    }
}

void DrawMoreArrow(const FilePickerState& p) {
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 5; ++j) PutPixel(p.x2 - 4 + j, p.y2 - 15 + i, kMoreArrowGlyph[i - 1][j - 1] - '0');
}

void ScrollPickerList(FilePickerState& p) {
    p.selected = std::clamp(p.selected, 1, p.count);
    if (p.selected < p.top) {
        p.top = p.selected;
        p.bottom = p.top + p.visible - 1;
    }
    if (p.selected > p.bottom) {
        p.bottom = p.selected;
        p.top = p.selected - p.visible + 1;
    }
    SetFillStyle(SolidFill, p.fillColour);
    Bar(p.x + 4, p.y + 12 + p.h, p.x2 - 3, p.y2 - 4);
    SetColor(p.textColour);
    for (int i = p.top; i <= p.bottom; ++i) OutTextXY(p.x + 5, RowY(p, i - p.top + 1), p.names[i - 1]);
    if (p.bottom != p.count)
        DrawMoreArrow(p);
    else
        PutImage(p.x2 - 3, p.y2 - 14, p.arrowSpot, NormalPut);
    const int r = p.selected - p.top + 1;
    SetFillStyle(SolidFill, p.barColour);
    Bar(p.x + 4, p.y + 20 + (r - 1) * (p.h + 5), p.x2 - 5, p.y + 20 + r * (p.h + 5));
    SetColor(p.highlightTextColour);
    OutTextXY(p.x + 5, p.y + 23 + (r - 1) * (p.h + 5), p.names[p.selected - 1]);
    // Moving the highlight throws away what was typed.
    p.field = p.names[p.selected - 1];
}

void TypePickerKey(FilePickerState& p, std::uint8_t key) {
    if (key == KeyBackspace) {
        if (!p.field.empty()) p.field.pop_back();
    } else if (key >= 32 && static_cast<int>(p.field.size()) < kPickerFieldMax) {
        p.field.push_back(static_cast<char>(UpCase(key)));
    }
    SetFillStyle(SolidFill, p.fillColour);
    Bar(p.x + 3, p.y + 3, p.x2 - 3, p.y + 8 + p.h);
    SetColor(p.textColour);
    OutTextXY(p.x + 5, p.y + 5, p.field);
}

void FilePicker(int x, int y, int frameColour, int fillColour, int textColour, int highlightTextColour,
                int barColour, std::string_view pattern, std::string& result, char& exitKey) {
    FilePickerState p;
    p.x = x;
    p.y = y;
    p.frameColour = frameColour;
    p.fillColour = fillColour;
    p.textColour = textColour;
    p.highlightTextColour = highlightTextColour;
    p.barColour = barColour;
    ScanFiles(pattern, p.names, p.count);
    p.visible = std::min(kPickerRows, p.count);
    p.w = TextWidth("A");
    p.h = TextHeight("A");
    p.x2 = x + 10 + 10 * p.w;
    p.y2 = y + 20 + p.h + p.visible * (p.h + 5);

    SavedWindow window;
    DrawPicker(p, window);

    const ReadingScope reading(Reading::List);
    std::uint8_t key = 0;
    do {
        SetReadingList({p.x, p.x2, p.y + 23, p.h + 5, p.visible, p.top, p.selected});
        // Whatever the player presses, or what the stick and buttons give.
        const KeyEvent e = ReadKeyOrStick(KeyEnter, KeyEsc);
        const std::uint8_t scan = e.scan;
        key = e.ascii;
        if (p.count > 1 && (scan == ScanDown || scan == ScanUp)) {
            p.selected += scan == ScanDown ? 1 : -1;
            ScrollPickerList(p);
        }
        TypePickerKey(p, key);
    } while (key != KeyEnter && key != KeyEsc);

    // A blank typed after a name (Space is a character like any other in the field) would make
    // a name no file has, and the base could not be opened; the old game then said "ERROR DE
    // LECTURA" for a name that looked right. The trailing blanks are dropped.
    if (key == KeyEnter) result = p.field.substr(0, p.field.find_last_not_of(' ') + 1);
    // The arrow's patch reaches one column past the window's right edge, which the window's own
    // saved pixels do not cover; putting the patch back first leaves the screen as it was.
    if (p.count > 0) PutImage(p.x2 - 3, p.y2 - 14, p.arrowSpot, NormalPut);
    CloseWindow(window);
    exitKey = static_cast<char>(key);
}

}  // namespace zt

// The text field, drawn and read one key press at a time.
#include "ui/edit_field.h"

#include <cstdint>
#include <string_view>

#include "platform/graphics.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace zt {
namespace {

constexpr int kFullBeepHz = 260;
constexpr int kFullBeepMs = 180;

// The cursor: a line one pixel wide after the text, from y to y + h, in the current colour.
void CursorLine(int x, int y, int h, const std::string& text) {
    const int cursorX = TextWidth(text);
    Line(x + cursorX, y, x + cursorX, y + h);
}

}  // namespace

void EditField(int x, int y, int eraseColour, int textColour, int maxLen, std::string& text, char& exitKey) {
    const ReadingScope reading(Reading::Text);
    OutTextXY(x, y, text);
    const int h = TextHeight("A");
    CursorLine(x, y, h, text);
    int nextX = TextWidth(text);

    std::uint8_t code = 0;
    do {
        code = UpCase(ReadKeyPress().ascii);
        if (code == KeyBackspace && !text.empty()) {
            SetColor(eraseColour);
            CursorLine(x, y, h, text);
            // The last character's cell, the column where the cursor stood included.
            SetFillStyle(SolidFill, eraseColour);
            const int w = TextWidth(std::string_view(text).substr(text.size() - 1));
            nextX = TextWidth(text) - w;
            Bar(x + nextX, y, x + nextX + w, y + h);
            text.pop_back();
            SetColor(textColour);
            CursorLine(x, y, h, text);
        } else if (code >= 32 && static_cast<int>(text.size()) < maxLen) {
            SetColor(eraseColour);
            CursorLine(x, y, h, text);
            const std::string one(1, static_cast<char>(code));
            SetColor(textColour);
            OutTextXY(x + nextX, y, one);
            nextX += TextWidth(one);
            text += one;
            CursorLine(x, y, h, text);
        }
        if (static_cast<int>(text.size()) == maxLen) Beep(kFullBeepHz, kFullBeepMs);
    } while (code != KeyEnter && code != KeyEsc);

    SetColor(eraseColour);
    CursorLine(x, y, h, text);
    exitKey = static_cast<char>(code);
}

}  // namespace zt

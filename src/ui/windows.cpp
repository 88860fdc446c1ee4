// Windows, message boxes and text helpers.
#include "ui/windows.h"

#include "platform/services.h"
#include "ui/keys.h"

namespace zt {

void OpenWindow(int x1, int y1, int x2, int y2, int frameColour, int fillColour, SavedWindow& window,
                std::uint8_t style) {
    window.x1 = x1;
    window.y1 = y1;
    window.size = ImageSize(x1, y1, x2, y2);
    GetImage(x1, y1, x2, y2, window.image);
    SetFillStyle(SolidFill, fillColour);
    Bar(x1, y1, x2, y2);
    SetFillStyle(SolidFill, frameColour);
    SetColor(frameColour);
    Rectangle(x1, y1, x2, y2);
    if (style == DoubleFrame) Rectangle(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
}

void CloseWindow(SavedWindow& window) {
    PutImage(window.x1, window.y1, window.image, NormalPut);
    window.image = Image{};
    window.size = 0;
}

KeyEvent ShowMessage(int y, int frameColour, int fillColour, int textColour, std::string_view text) {
    int h = TextHeight("A");
    int w = TextWidth(text);
    int x = (GetMaxX() - w) / 2;
    SavedWindow window;
    OpenWindow(x, y, GetMaxX() - x + 10, y + h + 10, frameColour, fillColour, window, DoubleFrame);
    SetColor(textColour);
    OutTextXY(x + 5, y + 5, text);
    const KeyEvent key = ReadKeyPress();
    CloseWindow(window);
    return key;
}

void TypeText(int x, int y, int spacing, int delayMs, std::string_view text) {
    for (char ch : text) {
        std::string_view one(&ch, 1);
        OutTextXY(x, y, one);
        x += ch == ' ' ? spacing + 5 : spacing + TextWidth(one);
        Delay(delayMs);
    }
}

void VerticalText(int x, int y, std::string_view text) {
    int h = TextHeight("A");
    for (size_t i = 0; i < text.size(); ++i) OutTextXY(x, y + static_cast<int>(i) * h, text.substr(i, 1));
}

void CentreText(int y, std::string_view text) {
    std::int32_t x = (static_cast<std::int32_t>(GetMaxX()) - TextWidth(text)) / 2;
    OutTextXY(x, y, text);
}

void Beep(int frequency, int durationMs) {
    Sound(frequency);
    Delay(durationMs);
    NoSound();
}

void SetTextColours(int foreground, int background) {
    TextColor(foreground);
    TextBackground(background);
}

std::string Spaces(int n) {
    if (n <= 0) return {};
    return std::string(static_cast<size_t>(n > 255 ? 255 : n), ' ');
}

char ReadYesNo() {
    const ReadingScope reading(Reading::YesNo);
    for (;;) {
        KeyEvent e = ReadKeyPress();
        std::uint8_t c = UpCase(e.ascii);
        if (c == 'S' || c == 'N') return static_cast<char>(c);
    }
}

}  // namespace zt

// The five pictures. For now each is a plain board that says which picture it is: a double
// frame, a few bars and lines, and its number in large figures.
#include "zbuild/pictures.h"

#include <string>

#include "platform/graphics.h"

namespace zt::zbuild {
namespace {

// The common board: frame, a band of bars along the bottom, two crossing lines, and the number
// in the default font at eight times its size, centred.
void DrawBoard(int number, const char* caption, int barColour, int lineColour) {
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
    SetColor(3);
    Rectangle(0, 0, GetMaxX(), GetMaxY());
    Rectangle(3, 3, GetMaxX() - 3, GetMaxY() - 3);

    SetFillStyle(SolidFill, barColour);
    for (int i = 0; i < number + 2; ++i) Bar(20 + i * 24, 170, 36 + i * 24, 185);

    SetColor(lineColour);
    Line(10, 10, 90, 60);
    Line(GetMaxX() - 10, 10, GetMaxX() - 90, 60);

    const std::string digit = std::to_string(number);
    SetTextStyle(DefaultFont, HorizDir, 8);
    SetColor(2);
    OutTextXY((GetMaxX() + 1 - TextWidth(digit)) / 2, 50, digit);

    SetTextStyle(DefaultFont, HorizDir, 2);
    SetColor(3);
    OutTextXY((GetMaxX() + 1 - TextWidth(caption)) / 2, 20, caption);
    SetTextStyle(DefaultFont, HorizDir, 1);
}

}  // namespace

void DrawPicture1() { DrawBoard(1, "ZANTIRO", 1, 2); }
void DrawPicture2() { DrawBoard(2, "IMAGEN 2", 1, 3); }
void DrawPicture3() { DrawBoard(3, "IMAGEN 3", 2, 1); }
void DrawPicture4() { DrawBoard(4, "IMAGEN 4", 1, 2); }
void DrawPicture5() { DrawBoard(5, "IMAGEN 5", 2, 3); }

}  // namespace zt::zbuild

// The map of the whole labyrinth: all nine sectors at once, each cell a 3 x 5 block, under the
// title "Mapa del Zantiro #" and the labyrinth number, three times per labyrinth. The clock is set
// back when it closes, so looking at the map costs no play time. Owns mapCount's counting and the
// screen it saves (the labyrinth state's mapScreen); the in-play loop puts that screen back and releases it.
#include "world/map_view.h"

#include <string>

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "ui/keys.h"
#include "ui/tunes.h"
#include "ui/windows.h"
#include "world/sectors.h"

namespace zt {
namespace {

constexpr int kMapLooks = 3;
constexpr int kMapTune = 3;

// The map's own viewport, inside the frame Rectangle(28, 4, 294, 199).
constexpr int kMapX1 = 29, kMapY1 = 5, kMapX2 = 293, kMapY2 = 198;

// The refusal once the three looks are used up: four lines in the default font at x = 35.
struct RefusalLine {
    int y;
    const char* text;
};
//                                              y    text
constexpr RefusalLine kRefusal[] = {
    {45, "UD. HA CONSULTADO EL MAPA LAS"},
    {55, "TRES VECES POSIBLES PARA ESTE"},
    {65, "ESTE  LABERINTO,  AHORA  ESTA"},
    {75, "        POR SU CUENTA..."},
};

void FullScreenView() { SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn); }

// The fourth and every later request: two beeps and a message until a key.
void RefuseMap(const ClockReading& clock) {
    Beep(kSignalBeep);
    Beep(kSignalBeep);
    FullScreenView();
    SavedWindow window;
    OpenWindow(20, 30, 280, 90, 3, 0, window, SingleFrame);
    SetColor(2);
    SetTextStyle(DefaultFont, HorizDir, 1);
    for (const RefusalLine& line : kRefusal) OutTextXY(35, line.y, line.text);
    WaitKey();
    SetTime(clock);
    CloseWindow(window);
}

// The symbol of one cell code at map column mc, map row mr; Floor, Figure and unknown codes
// show nothing.
void DrawSymbol(CellCode code, int mc, int mr) {
    switch (code) {
        case Wall:
        case QuietWall:
        case OneTryDoor:
        case RetryDoor: {
            const int colour = code == OneTryDoor ? 2 : code == RetryDoor ? 3 : 1;
            SetFillStyle(SolidFill, colour);
            Bar(3 * mc - 2, 5 * mr - 4, 3 * mc - 1, 5 * mr - 1);
            break;
        }
        case Prisoner:
            SetFillStyle(SolidFill, 1);
            Bar(3 * mc - 2, 5 * mr - 3, 3 * mc - 1, 5 * mr - 2);
            break;
        case Exit:
            // One pixel wider and taller than the block, as the exit is on the play field.
            SetFillStyle(InterleaveFill, 2);
            Bar(3 * mc - 3, 5 * mr - 5, 3 * mc, 5 * mr);
            break;
        case KeyItem: PutPixel(3 * mc - 1, 5 * mr - 2, 1); break;
        case TimeItem: PutPixel(3 * mc - 1, 5 * mr - 2, 2); break;
        case ShotItem: PutPixel(3 * mc - 3, 5 * mr - 5, 3); break;
        case PlayerCell: DrawMapCross(mc, mr); break;
        default: break;
    }
}

std::string MapTitle() {
    std::string number = State().labyrinth.levelText;
    if (number.size() == 1) number = "0" + number;
    return "Mapa del Zantiro #" + number;
}

// Draws the map cell by cell, with one keyboard poll per cell; false when Esc broke it off. The
// player's block shows the cross instead of its cell's own symbol: for a player on a seam line,
// which the map leaves out, that is the block of the row above or the column to the left.
bool DrawMapCells() {
    const GameState& s = State();
    int playerMc = 0, playerMr = 0;
    PlayerMapPosition(playerMc, playerMr);
    for (int row = 1; row <= kGridRows; ++row)
        for (int col = 1; col <= kGridCols; ++col) {
            std::uint8_t scan = 0;
            if (ReadKeyEvent(scan) == KeyEsc) return false;
            if (IsSeamRow(row) || IsSeamCol(col)) continue;
            const int mc = MapColumn(col), mr = MapRow(row);
            if (mc == playerMc && mr == playerMr)
                DrawMapCross(mc, mr);
            else
                DrawSymbol(GridCell(s.labyrinth.grid, row, col), mc, mr);
        }
    return true;
}

}  // namespace

int MapRow(int gridRow) { return gridRow - (gridRow >= 13) - (gridRow >= 25); }
int MapColumn(int gridCol) { return gridCol - (gridCol >= 31) - (gridCol >= 61); }

void PlayerMapPosition(int& mc, int& mr) {
    const GameState& s = State();
    const SectorRect& rect = SectorTable[s.labyrinth.sector >= 1 && s.labyrinth.sector <= 9 ? s.labyrinth.sector : 1];
    mr = MapRow(rect.rowOrigin + s.sector.playerRow);
    mc = MapColumn(rect.colOrigin + s.sector.playerCol);
}

void DrawMapCross(int mc, int mr) {
    SetFillStyle(SolidFill, 3);
    SetColor(3);
    Line(3 * mc - 3, 5 * mr - 3, 3 * mc - 1, 5 * mr - 3);
    Line(3 * mc - 2, 5 * mr - 5, 3 * mc - 2, 5 * mr - 1);
}

void ShowMap() {
    GameState& s = State();
    const ClockReading clock = GetTime();
    s.labyrinth.mapCount = static_cast<std::int16_t>(s.labyrinth.mapCount + 1);
    if (s.labyrinth.mapCount > kMapLooks) {
        RefuseMap(clock);
        return;
    }
    SetColor(3);
    FullScreenView();
    GetImage(0, 0, GetMaxX(), GetMaxY(), s.labyrinth.mapScreen);

    ClearDevice();
    Rectangle(kMapX1 - 1, kMapY1 - 1, kMapX2 + 1, kMapY2 + 1);
    SetViewPort(kMapX1, kMapY1, kMapX2, kMapY2, ClipOn);
    ClearViewPort();
    SetColor(2);
    OutTextXY(4, 180, MapTitle());

    if (!DrawMapCells()) {
        // Esc: the map drawn so far stays until the in-play loop puts the screen back.
        SetTime(clock);
        return;
    }
    int mc = 0, mr = 0;
    PlayerMapPosition(mc, mr);
    DrawMapCross(mc, mr);
    PlayTune(kMapTune, 1);
    SetTime(clock);
}

Image& MapSavedScreen() { return State().labyrinth.mapScreen; }

}  // namespace zt

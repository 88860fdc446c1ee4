// The player's steps: taking items, finding the doors, prisoners, the figure and the exit that
// the in-play loop answers, the walking animation, and crossing into the neighbouring sector. Owns the areas under
// the walking images in the game state; it changes the player's fields, `sector`, the grid and
// the shot flags.
#include "world/movement.h"

#include <array>

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "ui/windows.h"
#include "world/figure.h"
#include "world/sectors.h"
#include "world/sprites.h"
#include "world/status_line.h"

namespace zt {
namespace {

// The cell at which the new sector is entered, by the direction of the exit from the old one;
// 0 keeps the column (or row) the step produced.
//                                             Direction   0   1   2   3   4   5   6   7
constexpr std::array<int, 8> EntryColumn = {/* column */   0,  1,  1,  1,  0, 30, 30, 30};
constexpr std::array<int, 8> EntryRow = {/*    row    */  12, 12,  0,  1,  1,  1,  0, 12};

// Offsets from the target cell's corner at which the two walking images are drawn, about a third
// and two thirds of the way from the old cell to the new one.
struct StepOffset {
    std::array<int, 8> x, y;
};
constexpr std::array<StepOffset, 2> StepOffsets = {{
    //        Direction   0   1   2   3   4   5   6   7
    {/* image 1, x */ {   0, -7, -7, -7,  0,  7,  7,  7},
     /* image 1, y */ {  10, 10,  0,-10,-10,-10,  0, 10}},
    {/* image 2, x */ {   0, -3, -3, -3,  0,  3,  3,  3},
     /* image 2, y */ {   5,  5,  0, -5, -5, -5,  0,  5}},
}};

constexpr int kWalkImageMs = 30;

// The direction in which a position outside the sector left it: a side first, a corner over it.
int ExitDirection(int row, int col) {
    int d = Up;
    if (row < 1) d = Up;
    if (row > kSectorRows) d = Down;
    if (col < 1) d = Left;
    if (col > kSectorCols) d = Right;
    if (row < 1 && col > kSectorCols) d = UpRight;
    if (row > kSectorRows && col > kSectorCols) d = DownRight;
    if (row > kSectorRows && col < 1) d = DownLeft;
    if (row < 1 && col < 1) d = UpLeft;
    return d;
}

// The player steps onto the figure's cell, shown as the figure, and meets it.
PlayEvent StepOntoFigure(int dx, int dy) {
    GameState& s = State();
    SetCell(s.sector.playerRow, s.sector.playerCol, Floor);
    ClearCell(s.sector.playerRow, s.sector.playerCol);
    s.sector.playerCol = static_cast<std::int16_t>(s.sector.playerCol + dx);
    s.sector.playerRow = static_cast<std::int16_t>(s.sector.playerRow + dy);
    SetCell(s.sector.playerRow, s.sector.playerCol, Figure);
    PutSprite(s.sector.playerRow, s.sector.playerCol, sprite::FigureDown);
    return FigureEncounter();
}

// The player walks from (prevRow, prevCol) to (playerRow, playerCol) within the sector.
void AnimateStep(int standImage, int walkImage1, int walkImage2) {
    GameState& s = State();
    SetCell(s.sector.prevRow, s.sector.prevCol, Floor);
    ClearCell(s.sector.prevRow, s.sector.prevCol);
    WalkImages(CellLeft(s.sector.playerCol), CellTop(s.sector.playerRow), s.game.facing, walkImage1, walkImage2);
    PutSprite(s.sector.playerRow, s.sector.playerCol, standImage);
    SetCell(s.sector.playerRow, s.sector.playerCol, PlayerCell);
}

}  // namespace

void WalkImages(int x, int y, int direction, int walkImage1, int walkImage2) {
    const int images[2] = {walkImage1, walkImage2};
    std::array<Image, 2>& underWalkImage = State().run.underWalkImage;
    for (int i = 0; i < 2; ++i) {
        const int ax = x + StepOffsets[i].x[direction & 7], ay = y + StepOffsets[i].y[direction & 7];
        GetImage(ax, ay, ax + kSpriteWidth - 1, ay + kSpriteHeight - 1, underWalkImage[i]);
        PutImage(ax, ay, SpriteImage(images[i]), NormalPut);
        Delay(kWalkImageMs);
        PutImage(ax, ay, underWalkImage[i], NormalPut);
    }
}

PlayEvent StepPlayer(int dx, int dy, int standImage, int walkImage1, int walkImage2, std::uint8_t newFacing) {
    GameState& s = State();
    // Keys that came while the previous step was drawn are dropped, so a held key never queues up
    // extra steps.
    while (KeyPressed()) ReadKey();
    Beep(kStepClick);
    s.game.facing = newFacing;

    const int row = s.sector.playerRow + dy, col = s.sector.playerCol + dx;
    if (CellIs(row, col, ShotItem)) GainShot();
    if (CellIs(row, col, KeyItem)) GainKey();
    if (CellIs(row, col, TimeItem)) GainTime();

    if (CellIs(row, col, Exit)) return {PlayEvent::ExitReached};
    // The figure always stands in the sector on screen. A figure cell beyond the sector's right or
    // bottom edge is one left behind in the grid (a restored game keeps its old figure's cell);
    // the old game walked the player off the sector onto it. Here such a step crosses into the
    // neighbouring sector like any other.
    if (CellIs(row, col, Figure) && InsideSector(row, col)) return StepOntoFigure(dx, dy);
    if (CellIs(row, col, Prisoner)) return {PlayEvent::Prisoner, row, col};
    if (CellIs(row, col, OneTryDoor) || CellIs(row, col, RetryDoor)) return {PlayEvent::Door, row, col};

    s.sector.prevCol = s.sector.playerCol;
    s.sector.prevRow = s.sector.playerRow;
    if (CellIs(row, col, Wall) || CellIs(row, col, QuietWall)) return {};
    if (AdvanceOrCross(dx, dy)) AnimateStep(standImage, walkImage1, walkImage2);
    return {};
}

bool AdvanceOrCross(int dx, int dy) {
    GameState& s = State();
    s.sector.playerCol = static_cast<std::int16_t>(s.sector.playerCol + dx);
    s.sector.playerRow = static_cast<std::int16_t>(s.sector.playerRow + dy);
    if (InsideSector(s.sector.playerRow, s.sector.playerCol)) return true;

    const int d = ExitDirection(s.sector.playerRow, s.sector.playerCol);
    const int next = SectorNeighbours[s.labyrinth.sector < 10 ? s.labyrinth.sector : 0][d];
    const int entryCol = EntryColumn[d] != 0 ? EntryColumn[d] : s.sector.playerCol;
    const int entryRow = EntryRow[d] != 0 ? EntryRow[d] : s.sector.playerRow;
    bool refused = next == 0;
    if (!refused) {
        const SectorRect& r = SectorTable[next];
        const CellCode entry = GridCell(s.labyrinth.grid, r.rowOrigin + entryRow, r.colOrigin + entryCol);
        refused = entry == Wall || entry == QuietWall;
    }
    if (refused) {
        s.sector.playerCol = s.sector.prevCol;
        s.sector.playerRow = s.sector.prevRow;
        return false;
    }

    // Leave the old sector: the player's cell and the figure are taken out of it.
    ClearCell(s.sector.prevRow, s.sector.prevCol);
    SetCell(s.sector.prevRow, s.sector.prevCol, Floor);
    SetCell(s.sector.figRow, s.sector.figCol, Floor);

    s.labyrinth.sector = static_cast<std::uint8_t>(next);
    s.sector.playerCol = static_cast<std::int16_t>(entryCol);
    s.sector.playerRow = static_cast<std::int16_t>(entryRow);
    PlayFieldView();
    SetBkColor(s.labyrinth.backgroundColour);
    ClearViewPort();
    SetCell(s.sector.playerRow, s.sector.playerCol, PlayerCell);
    DrawSector();
    s.labyrinth.firePending = false;
    s.labyrinth.shotInFlight = false;
    return false;
}

}  // namespace zt

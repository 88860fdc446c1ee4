// The wandering figure: placed unseen on a free cell of the sector drawn, it materialises in five
// step ticks, then walks towards the player every 20 hundredths of the clock, vanishes when it has
// not stepped for three seconds, and reports a meeting with the player, whose question the in-play
// loop asks. Writes the figure's place, figState, occupancy and its timers in the game state, and
// sends the player back to the start cell after a wrong answer.
#include "world/figure.h"

#include <array>

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "ui/windows.h"
#include "world/movement.h"
#include "world/sectors.h"
#include "world/sprites.h"

namespace zt {
namespace {

constexpr int kVanishSeconds = 3;      // without a step, the figure is taken away
constexpr int kStepHundredths = 20;    // between two step attempts
constexpr std::uint8_t kWalking = 5;   // figState once materialised
constexpr int kVanishHz = 150;
constexpr int kVanishToneMs = 100;
constexpr int kVanishFlashMs = 50;
constexpr int kFrameMs = 30;           // after each materialising frame
constexpr int kSparkTones = 10;        // random tones of 10 ms under each frame
constexpr int kEncounterBeeps = 40;    // random beeps of 10 ms before the question
constexpr int kToneMs = 10;

// The figure's walking images by the kind of step: two on the way, one standing in the new cell.
struct FigureWalk {
    int walkImage1, walkImage2, standImage;
};
constexpr FigureWalk kWalkUp = {sprite::FigureUpWalk1, sprite::FigureUpWalk2, sprite::FigureUp};
constexpr FigureWalk kWalkDown = {sprite::FigureDownWalk1, sprite::FigureDownWalk2, sprite::FigureDown};
constexpr FigureWalk kWalkRight = {sprite::FigureRightWalk1, sprite::FigureRightWalk2, sprite::FigureRight};
constexpr FigureWalk kWalkLeft = {sprite::FigureLeftWalk1, sprite::FigureLeftWalk2, sprite::FigureLeft};

// The Direction of a step by its row and column change (each -1, 0 or +1).
//                                          dCol:  -1       0      +1
constexpr std::array<std::array<int, 3>, 3> kStepDirection = {{
    /* dRow -1 */ {UpLeft, Up, UpRight},
    /* dRow  0 */ {Left, Up /* no step */, Right},
    /* dRow +1 */ {DownLeft, Down, DownRight},
}};

int Towards(int from, int to) { return to < from ? -1 : (to > from ? 1 : 0); }

bool FreeForFigure(int row, int col) { return InsideSector(row, col) && State().sector.occupancy[row][col] == 0; }

// Where a new figure may be put. The old game took the player's own cell too; the figure's
// vanishing flash then wrote floor there, and the labyrinth had lost its player: the figure
// walked over it without a question, and a game saved then could never be restored.
bool PlaceableForFigure(int row, int col) {
    return State().sector.occupancy[row][col] == 0 && !CellIs(row, col, PlayerCell);
}

// The figure is taken off its cell and placed anew; `loud` adds the tone and the flash.
void Vanish(std::uint16_t second, bool loud) {
    GameState& s = State();
    if (loud) {
        Beep(kVanishHz, kVanishToneMs);
        PutSprite(s.sector.figRow, s.sector.figCol, sprite::FigureVanishing);
        Delay(kVanishFlashMs);
    }
    ClearCell(s.sector.figRow, s.sector.figCol);
    SetCell(s.sector.figRow, s.sector.figCol, Floor);
    PlaceFigure();
    s.labyrinth.figLastSecond = second;
}

// A frame of the figure appearing where it stands, with its random crackle.
void MaterialiseFrame() {
    // Frames 0 and 2 are sparks over high random tones, 1 and 3 the outline over low ones; the
    // fifth shows the figure itself, silently.
    struct Frame {
        int image, lowestHz, spreadHz;
    };
    constexpr Frame kSparks = {sprite::FigureSparks, 500, 1500};
    constexpr Frame kOutline = {sprite::FigureOutline, 100, 300};
    GameState& s = State();
    Randomize();
    if (s.sector.figState <= 3) {
        const Frame& frame = s.sector.figState % 2 == 0 ? kSparks : kOutline;
        PutSprite(s.sector.figRow, s.sector.figCol, frame.image);
        for (int i = 0; i < kSparkTones; ++i) {
            Sound(Random(frame.spreadHz) + frame.lowestHz);
            Delay(kToneMs);
        }
        NoSound();
    } else {
        PutSprite(s.sector.figRow, s.sector.figCol, sprite::FigureDown);
    }
    Delay(kFrameMs);
    ++s.sector.figState;
}

// The player is taken back to the labyrinth's start cell, and its sector is drawn.
void BackToStart() {
    GameState& s = State();
    SetCell(s.sector.figRow, s.sector.figCol, Floor);  // the player stood there too
    s.labyrinth.sector = s.labyrinth.startSector;
    const SectorRect& r = SectorTable[s.labyrinth.sector < 10 ? s.labyrinth.sector : 0];
    s.sector.playerCol = static_cast<std::int16_t>(s.labyrinth.startCol - r.colOrigin);
    s.sector.playerRow = static_cast<std::int16_t>(s.labyrinth.startRow - r.rowOrigin);
    SetCell(s.sector.playerRow, s.sector.playerCol, PlayerCell);
    // The old game let a shot in flight fly on in the sector drawn here, from where it was in the
    // old one, blowing up walls the player never aimed at; like every change of sector, the
    // return to the start ends it.
    s.labyrinth.firePending = false;
    s.labyrinth.shotInFlight = false;
    PlayFieldView();
    ClearViewPort();
    DrawSector();
}

}  // namespace

void PlaceFigure() {
    GameState& s = State();
    bool freeCell = false;
    for (int row = 1; row <= kSectorRows; ++row)
        for (int col = 1; col <= kSectorCols; ++col) {
            // The player's cell stays free in the figure's map, so that the figure can walk
            // into the player; it is only never a place to put a new figure.
            const bool free = CellIs(row, col, Floor) || CellIs(row, col, PlayerCell);
            s.sector.occupancy[row][col] = free ? 0 : 2;
            if (row <= kSectorRows - 1 && PlaceableForFigure(row, col)) freeCell = true;
        }
    Randomize();
    // The old game drew random cells until it hit a free one, and so hung for ever in a sector
    // whose rows 1 to 11 hold none; such a sector now simply has no figure.
    if (!freeCell) {
        s.sector.figRow = kNoFigureRow;
        s.sector.figCol = 0;
        s.sector.figState = kNoFigureState;
        return;
    }
    do {
        s.sector.figRow = static_cast<std::int16_t>(Random(kSectorRows - 1) + 1);
        s.sector.figCol = static_cast<std::int16_t>(Random(kSectorCols) + 1);
    } while (!PlaceableForFigure(s.sector.figRow, s.sector.figCol));
    SetCell(s.sector.figRow, s.sector.figCol, Figure);
    s.sector.occupancy[s.sector.figRow][s.sector.figCol] = 1;
    s.sector.figState = 0;
}

bool FigureInSector() { return State().sector.figRow != kNoFigureRow; }

PlayEvent FigureTimers(std::uint16_t second, std::uint16_t hundredths) {
    GameState& s = State();
    // A sector without a figure has no clock for it either.
    if (!FigureInSector()) return {};
    if (s.labyrinth.figLastSecond > second && second + 60 - s.labyrinth.figLastSecond >= kVanishSeconds) {
        Vanish(second, false);  // across a turn of the minute it goes without a sound
        return {};
    }
    if (s.labyrinth.figLastSecond < second && second - s.labyrinth.figLastSecond >= kVanishSeconds) {
        Vanish(second, true);
        return {};
    }
    int elapsed = hundredths - s.labyrinth.figLastHundredths;
    if (s.labyrinth.figLastHundredths > hundredths) elapsed += 100;
    if (elapsed < kStepHundredths) return {};
    s.labyrinth.figLastHundredths = hundredths;
    return FigureStep(second);
}

PlayEvent FigureStep(std::uint16_t second) {
    GameState& s = State();
    const int oldRow = s.sector.figRow, oldCol = s.sector.figCol;
    const int dRow = Towards(oldRow, s.sector.playerRow), dCol = Towards(oldCol, s.sector.playerCol);
    const std::array<std::array<int, 2>, 3> targets = {{
        {oldRow + dRow, oldCol + dCol},  // straight or diagonal, towards the player
        {oldRow, oldCol + dCol},         // the column step alone
        {oldRow + dRow, oldCol},         // the row step alone
    }};
    const std::array<int, 2>* target = nullptr;
    for (const auto& t : targets)
        if (FreeForFigure(t[0], t[1])) {
            target = &t;
            break;
        }
    if (!target) return {};  // boxed in: it waits, and vanishes after three seconds of this

    s.labyrinth.figLastSecond = second;
    s.sector.occupancy[oldRow][oldCol] = 0;
    s.sector.figRow = static_cast<std::int16_t>((*target)[0]);
    s.sector.figCol = static_cast<std::int16_t>((*target)[1]);
    AnimateFigure(oldRow, oldCol);
    // Whatever the meeting's question decides places a new figure, which marks its own cell.
    if (CellIs(s.sector.figRow, s.sector.figCol, PlayerCell)) return FigureEncounter();
    SetCell(s.sector.figRow, s.sector.figCol, Figure);
    s.sector.occupancy[s.sector.figRow][s.sector.figCol] = 1;
    return {};
}

void AnimateFigure(int oldRow, int oldCol) {
    GameState& s = State();
    if (s.sector.figState < kWalking) {
        // Until it has materialised the figure does not move.
        s.sector.figRow = static_cast<std::int16_t>(oldRow);
        s.sector.figCol = static_cast<std::int16_t>(oldCol);
        MaterialiseFrame();
        return;
    }
    const int dRow = s.sector.figRow - oldRow, dCol = s.sector.figCol - oldCol;
    if (dRow == 0 && dCol == 0) return;
    const FigureWalk& walk = dRow < 0 ? kWalkUp : dRow > 0 ? kWalkDown : dCol > 0 ? kWalkRight : kWalkLeft;
    ClearCell(oldRow, oldCol);
    SetCell(oldRow, oldCol, Floor);
    WalkImages(CellLeft(s.sector.figCol), CellTop(s.sector.figRow), kStepDirection[dRow + 1][dCol + 1], walk.walkImage1,
               walk.walkImage2);
    PutSprite(s.sector.figRow, s.sector.figCol, walk.standImage);
}

PlayEvent FigureEncounter() {
    Randomize();
    for (int i = 0; i < kEncounterBeeps; ++i) Beep(Random(900), kToneMs);  // 18 Hz or less: 10 ms of silence
    NoSound();
    return {PlayEvent::FigureMet};
}

void FigureAnswered(Verdict verdict) {
    GameState& s = State();
    // The old game acted on the verdict of whatever question was asked before when this one could
    // not be asked (a damaged record, an empty base), and could so send the player back to the
    // start without a question. Unasked, it counts as passed: the player stays, without points.
    if (verdict == Verdict::Wrong) {
        BackToStart();
        return;
    }
    PutSprite(s.sector.figRow, s.sector.figCol, FacingSprite[s.game.facing & 7]);
    SetCell(s.sector.figRow, s.sector.figCol, PlayerCell);
    PlaceFigure();
}

}  // namespace zt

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

bool FreeForFigure(int row, int col) { return InsideSector(row, col) && State().occupancy[row][col] == 0; }

// Where a new figure may be put. The old game took the player's own cell too; the figure's
// vanishing flash then wrote floor there, and the labyrinth had lost its player: the figure
// walked over it without a question, and a game saved then could never be restored.
bool PlaceableForFigure(int row, int col) {
    return State().occupancy[row][col] == 0 && !CellIs(row, col, PlayerCell);
}

// The figure is taken off its cell and placed anew; `loud` adds the tone and the flash.
void Vanish(std::uint16_t second, bool loud) {
    GameState& s = State();
    if (loud) {
        Beep(kVanishHz, kVanishToneMs);
        PutSprite(s.figRow, s.figCol, sprite::FigureVanishing);
        Delay(kVanishFlashMs);
    }
    ClearCell(s.figRow, s.figCol);
    SetCell(s.figRow, s.figCol, Floor);
    PlaceFigure();
    s.figLastSecond = second;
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
    if (s.figState <= 3) {
        const Frame& frame = s.figState % 2 == 0 ? kSparks : kOutline;
        PutSprite(s.figRow, s.figCol, frame.image);
        for (int i = 0; i < kSparkTones; ++i) {
            Sound(Random(frame.spreadHz) + frame.lowestHz);
            Delay(kToneMs);
        }
        NoSound();
    } else {
        PutSprite(s.figRow, s.figCol, sprite::FigureDown);
    }
    Delay(kFrameMs);
    ++s.figState;
}

// The player is taken back to the labyrinth's start cell, and its sector is drawn.
void BackToStart() {
    GameState& s = State();
    SetCell(s.figRow, s.figCol, Floor);  // the player stood there too
    s.sector = s.startSector;
    const SectorRect& r = SectorTable[s.sector < 10 ? s.sector : 0];
    s.playerCol = static_cast<std::int16_t>(s.startCol - r.colOrigin);
    s.playerRow = static_cast<std::int16_t>(s.startRow - r.rowOrigin);
    SetCell(s.playerRow, s.playerCol, PlayerCell);
    // The old game let a shot in flight fly on in the sector drawn here, from where it was in the
    // old one, blowing up walls the player never aimed at; like every change of sector, the
    // return to the start ends it.
    s.firePending = false;
    s.shotInFlight = false;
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
            s.occupancy[row][col] = free ? 0 : 2;
            if (row <= kSectorRows - 1 && PlaceableForFigure(row, col)) freeCell = true;
        }
    Randomize();
    // The old game drew random cells until it hit a free one, and so hung for ever in a sector
    // whose rows 1 to 11 hold none; such a sector now simply has no figure.
    if (!freeCell) {
        s.figRow = kNoFigureRow;
        s.figCol = 0;
        s.figState = kNoFigureState;
        return;
    }
    do {
        s.figRow = static_cast<std::int16_t>(Random(kSectorRows - 1) + 1);
        s.figCol = static_cast<std::int16_t>(Random(kSectorCols) + 1);
    } while (!PlaceableForFigure(s.figRow, s.figCol));
    SetCell(s.figRow, s.figCol, Figure);
    s.occupancy[s.figRow][s.figCol] = 1;
    s.figState = 0;
}

bool FigureInSector() { return State().figRow != kNoFigureRow; }

PlayEvent FigureTimers(std::uint16_t second, std::uint16_t hundredths) {
    GameState& s = State();
    // A sector without a figure has no clock for it either.
    if (!FigureInSector()) return {};
    if (s.figLastSecond > second && second + 60 - s.figLastSecond >= kVanishSeconds) {
        Vanish(second, false);  // across a turn of the minute it goes without a sound
        return {};
    }
    if (s.figLastSecond < second && second - s.figLastSecond >= kVanishSeconds) {
        Vanish(second, true);
        return {};
    }
    int elapsed = hundredths - s.figLastHundredths;
    if (s.figLastHundredths > hundredths) elapsed += 100;
    if (elapsed < kStepHundredths) return {};
    s.figLastHundredths = hundredths;
    return FigureStep(second);
}

PlayEvent FigureStep(std::uint16_t second) {
    GameState& s = State();
    const int oldRow = s.figRow, oldCol = s.figCol;
    const int dRow = Towards(oldRow, s.playerRow), dCol = Towards(oldCol, s.playerCol);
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

    s.figLastSecond = second;
    s.occupancy[oldRow][oldCol] = 0;
    s.figRow = static_cast<std::int16_t>((*target)[0]);
    s.figCol = static_cast<std::int16_t>((*target)[1]);
    AnimateFigure(oldRow, oldCol);
    // Whatever the meeting's question decides places a new figure, which marks its own cell.
    if (CellIs(s.figRow, s.figCol, PlayerCell)) return FigureEncounter();
    SetCell(s.figRow, s.figCol, Figure);
    s.occupancy[s.figRow][s.figCol] = 1;
    return {};
}

void AnimateFigure(int oldRow, int oldCol) {
    GameState& s = State();
    if (s.figState < kWalking) {
        // Until it has materialised the figure does not move.
        s.figRow = static_cast<std::int16_t>(oldRow);
        s.figCol = static_cast<std::int16_t>(oldCol);
        MaterialiseFrame();
        return;
    }
    const int dRow = s.figRow - oldRow, dCol = s.figCol - oldCol;
    if (dRow == 0 && dCol == 0) return;
    const FigureWalk& walk = dRow < 0 ? kWalkUp : dRow > 0 ? kWalkDown : dCol > 0 ? kWalkRight : kWalkLeft;
    ClearCell(oldRow, oldCol);
    SetCell(oldRow, oldCol, Floor);
    WalkImages(CellLeft(s.figCol), CellTop(s.figRow), kStepDirection[dRow + 1][dCol + 1], walk.walkImage1,
               walk.walkImage2);
    PutSprite(s.figRow, s.figCol, walk.standImage);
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
    PutSprite(s.figRow, s.figCol, FacingSprite[s.facing & 7]);
    SetCell(s.figRow, s.figCol, PlayerCell);
    PlaceFigure();
}

}  // namespace zt

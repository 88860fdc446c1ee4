// Firing: a shot paid for flies one cell per pass of the in-play loop, interleaved with the
// player's own moves, and ends at the first thing it meets. Owns shotInFlight, shotRow, shotCol,
// shotDx and shotDy, and ends firePending; changes the grid, occupancy, the score and the figure.
#include "world/firing.h"

#include "game_state.h"
#include "platform/services.h"
#include "ui/windows.h"
#include "world/figure.h"
#include "world/sectors.h"
#include "world/sprites.h"
#include "world/status_line.h"

namespace zt {
namespace {

constexpr int kFlightMs = 40;          // the shot's image stays this long on each cell
constexpr int kHitHz = 150;
constexpr int kHitMs = 100;
constexpr int kRumbleBeeps = 40;       // random low tones of 10 ms as a cell blows up
constexpr int kRumbleHz = 100;         // below this (18 Hz or less: silence)
constexpr int kToneMs = 10;
constexpr int kExplosionFrameMs = 50;

// What ends the shot where it is and changes nothing. The old game let a shot fly on into the
// player's cell (one paid for facing a diagonal and let go after the player had walked into its
// way) and wrote floor there, so that the labyrinth lost its player; the player's cell now stops
// a shot like a quiet wall.
bool EndsShot(CellCode code) { return code == QuietWall || code == Exit || code == PlayerCell; }
// What the shot does not fly into.
bool StopsShot(CellCode code) {
    return code == Wall || code == OneTryDoor || code == RetryDoor || code == Figure || code == Prisoner ||
           EndsShot(code);
}
// What it blows up.
bool BlownUp(CellCode code) { return code == Wall || code == OneTryDoor || code == RetryDoor || code == Prisoner; }

// The cell ahead of the shot. Like every look at a cell, it reaches into the first column or row
// of the sector to the right or below.
CellCode Ahead() {
    const GameState& s = State();
    return CellAt(s.shotRow + s.shotDy, s.shotCol + s.shotDx);
}

void MoveOn() {
    GameState& s = State();
    s.shotCol = static_cast<std::int16_t>(s.shotCol + s.shotDx);
    s.shotRow = static_cast<std::int16_t>(s.shotRow + s.shotDy);
}

void EndShot() {
    GameState& s = State();
    s.shotInFlight = false;
    s.firePending = false;
}

// The shot's cell is floor afterwards, free for the figure. A cell beyond the sector's edge has
// no place in the figure's map.
void EmptyShotCell() {
    GameState& s = State();
    ClearCell(s.shotRow, s.shotCol);
    SetCell(s.shotRow, s.shotCol, Floor);
    if (InsideSector(s.shotRow, s.shotCol)) s.occupancy[s.shotRow][s.shotCol] = 0;
}

void HitFigure() {
    GameState& s = State();
    MoveOn();
    PutSprite(s.shotRow, s.shotCol, sprite::FigureVanishing);
    Beep(kHitHz, kHitMs);
    s.score += points::FigureShot;
    PlaceFigure();  // before its old cell is emptied, so it comes back elsewhere
    ShowScore();
    EmptyShotCell();
    EndShot();
}

void BlowUp(int playerCol, int playerRow, int playerImage) {
    GameState& s = State();
    MoveOn();
    const bool prisoner = CellIs(s.shotRow, s.shotCol, Prisoner);
    PutSprite(s.shotRow, s.shotCol, sprite::ShotFlash);
    for (int i = 0; i < kRumbleBeeps; ++i) Beep(Random(kRumbleHz), kToneMs);
    NoSound();
    Delay(kExplosionFrameMs);
    PutSprite(s.shotRow, s.shotCol, sprite::ShotBurst);
    Delay(kExplosionFrameMs);
    s.score += prisoner ? points::PrisonerShot : points::BlownUp;
    ShowScore();
    EmptyShotCell();  // walls and doors blown up stay floor for good
    PutSprite(playerRow, playerCol, playerImage);
    EndShot();
}

}  // namespace

void ShotStep(int playerCol, int playerRow, int dRow, int dCol, int playerImage) {
    GameState& s = State();
    Randomize();
    if (!s.shotInFlight) {
        // Once in flight, the direction no longer follows the player.
        s.shotCol = static_cast<std::int16_t>(playerCol);
        s.shotRow = static_cast<std::int16_t>(playerRow);
        s.shotDx = static_cast<std::int16_t>(dCol);
        s.shotDy = static_cast<std::int16_t>(dRow);
        s.shotInFlight = true;
    }

    if (!StopsShot(Ahead())) {
        MoveOn();
        if (!InsideSector(s.shotRow, s.shotCol)) {
            EndShot();
            return;
        }
        PutSprite(s.shotRow, s.shotCol, sprite::ShotInFlight);
        Delay(kFlightMs);
        ClearCell(s.shotRow, s.shotCol);
        SetCell(s.shotRow, s.shotCol, Floor);  // a key, a shot or a time supply here is gone
        PutSprite(playerRow, playerCol, playerImage);
    }

    const CellCode ahead = Ahead();
    if (EndsShot(ahead)) {
        EndShot();
        return;
    }
    // A figure struck takes the shot into its cell, and what stands right behind it is struck too.
    if (ahead == Figure) HitFigure();
    if (BlownUp(Ahead())) BlowUp(playerCol, playerRow, playerImage);
}

}  // namespace zt

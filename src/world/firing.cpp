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
    return CellAt(s.labyrinth.shotRow + s.labyrinth.shotDy, s.labyrinth.shotCol + s.labyrinth.shotDx);
}

void MoveOn() {
    GameState& s = State();
    s.labyrinth.shotCol = static_cast<std::int16_t>(s.labyrinth.shotCol + s.labyrinth.shotDx);
    s.labyrinth.shotRow = static_cast<std::int16_t>(s.labyrinth.shotRow + s.labyrinth.shotDy);
}

void EndShot() {
    GameState& s = State();
    s.labyrinth.shotInFlight = false;
    s.labyrinth.firePending = false;
}

// The shot's cell is floor afterwards, free for the figure. A cell beyond the sector's edge has
// no place in the figure's map.
void EmptyShotCell() {
    GameState& s = State();
    ClearCell(s.labyrinth.shotRow, s.labyrinth.shotCol);
    SetCell(s.labyrinth.shotRow, s.labyrinth.shotCol, Floor);
    if (InsideSector(s.labyrinth.shotRow, s.labyrinth.shotCol)) s.sector.occupancy[s.labyrinth.shotRow][s.labyrinth.shotCol] = 0;
}

void HitFigure() {
    GameState& s = State();
    MoveOn();
    PutSprite(s.labyrinth.shotRow, s.labyrinth.shotCol, sprite::FigureVanishing);
    Beep(kHitHz, kHitMs);
    s.game.score += points::FigureShot;
    PlaceFigure();  // before its old cell is emptied, so it comes back elsewhere
    ShowScore();
    EmptyShotCell();
    EndShot();
}

void BlowUp(int playerCol, int playerRow, int playerImage) {
    GameState& s = State();
    MoveOn();
    const bool prisoner = CellIs(s.labyrinth.shotRow, s.labyrinth.shotCol, Prisoner);
    PutSprite(s.labyrinth.shotRow, s.labyrinth.shotCol, sprite::ShotFlash);
    for (int i = 0; i < kRumbleBeeps; ++i) Beep(Random(kRumbleHz), kToneMs);
    NoSound();
    Delay(kExplosionFrameMs);
    PutSprite(s.labyrinth.shotRow, s.labyrinth.shotCol, sprite::ShotBurst);
    Delay(kExplosionFrameMs);
    s.game.score += prisoner ? points::PrisonerShot : points::BlownUp;
    ShowScore();
    EmptyShotCell();  // walls and doors blown up stay floor for good
    PutSprite(playerRow, playerCol, playerImage);
    EndShot();
}

}  // namespace

void ShotStep(int playerCol, int playerRow, int dRow, int dCol, int playerImage) {
    GameState& s = State();
    Randomize();
    if (!s.labyrinth.shotInFlight) {
        // Once in flight, the direction no longer follows the player.
        s.labyrinth.shotCol = static_cast<std::int16_t>(playerCol);
        s.labyrinth.shotRow = static_cast<std::int16_t>(playerRow);
        s.labyrinth.shotDx = static_cast<std::int16_t>(dCol);
        s.labyrinth.shotDy = static_cast<std::int16_t>(dRow);
        s.labyrinth.shotInFlight = true;
    }

    if (!StopsShot(Ahead())) {
        MoveOn();
        if (!InsideSector(s.labyrinth.shotRow, s.labyrinth.shotCol)) {
            EndShot();
            return;
        }
        PutSprite(s.labyrinth.shotRow, s.labyrinth.shotCol, sprite::ShotInFlight);
        Delay(kFlightMs);
        ClearCell(s.labyrinth.shotRow, s.labyrinth.shotCol);
        SetCell(s.labyrinth.shotRow, s.labyrinth.shotCol, Floor);  // a key, a shot or a time supply here is gone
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

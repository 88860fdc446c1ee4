// The cells with events after their question: doors and prisoners. Each plays its images at the
// cell with its sweep of tones, then leaves the cell's code and pixels as the verdict has it.
#include "world/cell_events.h"

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "ui/keys.h"
#include "ui/windows.h"
#include "world/sectors.h"
#include "world/sprites.h"

namespace zt {
namespace {

// The images of each event, in the order they are shown.
constexpr std::array<int, 4> kOneTryDoorOpening = {sprite::DoorOpening1, sprite::DoorOpening2,
                                                    sprite::DoorOpening3, sprite::DoorOpening4};
constexpr std::array<int, 4> kRetryDoorOpening = {sprite::RetryDoorOpening1, sprite::RetryDoorOpening2,
                                                   sprite::RetryDoorOpening3, sprite::RetryDoorOpening4};
constexpr std::array<int, 5> kDoorBricking = {sprite::DoorBricking1, sprite::DoorBricking2, sprite::DoorBricking3,
                                              sprite::DoorBricking4, sprite::Wall};
constexpr std::array<int, 4> kPrisonerCrumbling = {sprite::PrisonerCracking, sprite::PrisonerBreaking,
                                                   sprite::PrisonerCrumbling, sprite::PrisonerShards};

// A rising sweep per image while a door opens, each 25 Hz above the last.
void OpenDoor(int row, int col, const std::array<int, 4>& images) {
    int s = 500;
    for (int image : images) {
        PutSprite(row, col, image);
        for (int f = s; f <= s + 25; ++f) {
            Sound(f);
            Delay(2);
        }
        NoSound();
        Delay(40);
        s += 25;
    }
}

// A falling sweep per image while a one-try door bricks up into wall.
void WallUpDoor(int row, int col) {
    int s = 200;
    for (int image : kDoorBricking) {
        Delay(50);
        PutSprite(row, col, image);
        for (int f = s; f >= s - 25; --f) {
            Sound(f);
            Delay(2);
        }
        NoSound();
        s -= 25;
    }
}

// The prisoner thaws, says its thanks until Enter and goes.
void FreePrisoner(int row, int col) {
    Delay(100);
    PutSprite(row, col, sprite::PrisonerHalfThawed);
    Delay(300);
    PutSprite(row, col, sprite::PrisonerNearlyThawed);
    Delay(300);
    PutSprite(row, col, sprite::PrisonerCheering);
    Randomize();
    SetTextStyle(SmallFont, HorizDir, 4);
    const std::string_view m = ThanksMessages[Random(15)];
    const int x = (300 - TextWidth(m)) / 2;
    SavedWindow window;
    OpenWindow(x - 5, 100, 305 - x, 120, 0, 1, window, DoubleFrame);
    SetColor(0);
    OutTextXY(x, 105, m);
    WaitForEnter();
    CloseWindow(window);
    Delay(300);
    PutSprite(row, col, sprite::PrisonerNearlyThawed);
    Delay(300);
    ClearCell(row, col);
    SetTextStyle(DefaultFont, HorizDir, 1);
}

// The prisoner crumbles away.
void LosePrisoner(int row, int col) {
    SetCell(row, col, Floor);
    Delay(100);
    for (int image : kPrisonerCrumbling) {
        PutSprite(row, col, image);
        Delay(300);
    }
    ClearCell(row, col);
    SetTextStyle(DefaultFont, HorizDir, 1);
}

void RightAnswer(int row, int col, bool prisoner) {
    GameState& s = State();
    Delay(250);
    if (InsideSector(row, col)) s.sector.occupancy[row][col] = 0;  // free for the wandering figure
    if (prisoner) FreePrisoner(row, col);
    if (CellIs(row, col, OneTryDoor)) OpenDoor(row, col, kOneTryDoorOpening);
    if (CellIs(row, col, RetryDoor)) OpenDoor(row, col, kRetryDoorOpening);
    SetCell(row, col, Floor);
    ClearCell(row, col);
}

void WrongAnswer(int row, int col, bool prisoner) {
    if (prisoner) LosePrisoner(row, col);
    if (CellIs(row, col, OneTryDoor)) {
        SetCell(row, col, Wall);
        WallUpDoor(row, col);
    }
    // A retry door stays as it is and may be tried again.
}

}  // namespace

void CellAnswered(const PlayEvent& cell, Verdict verdict) {
    const bool prisoner = cell.kind == PlayEvent::Prisoner;
    if (verdict == Verdict::Right) RightAnswer(cell.row, cell.col, prisoner);
    if (verdict == Verdict::Wrong) WrongAnswer(cell.row, cell.col, prisoner);
}

}  // namespace zt

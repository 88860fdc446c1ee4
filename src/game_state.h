// GameState: the one global play state. Fields are grouped by the module that owns them, and each
// group says when it is reset.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "world/grid.h"

namespace zt {

inline constexpr int kMaxQuestionRecords = 10000;

struct GameState {
    // --- shell: the labyrinth loop (per game / per labyrinth) ---
    std::int16_t level = 0;          // 1..15 while a labyrinth is played, 16 for the final challenge
    std::string levelText;           // "01".."15"
    char keepPlaying = 'S';          // the labyrinth loop goes on while 'S'
    bool restartPending = false;     // the next pass begins a new game
    bool authorsModeActive = false;  // the title screen chose the labyrinth number
    std::int16_t startRow = 0, startCol = 0;  // Grid row and column of the start cell
    std::uint8_t startSector = 1;

    // --- shell: the in-play loop (per labyrinth) ---
    std::int16_t idleCount = 0;        // passes towards the next blink
    std::int16_t backgroundColour = 1;

    // --- world: grid and sectors (whole grid per labyrinth; sector per crossing) ---
    Grid grid{};
    std::uint8_t sector = 1;

    // --- world: the player (facing kept from labyrinth to labyrinth) ---
    std::uint8_t facing = Right;
    std::int16_t playerRow = 1, playerCol = 1;  // in the sector
    std::int16_t prevRow = 1, prevCol = 1;

    // --- world: the wandering figure (per sector drawn) ---
    std::int16_t figRow = 0, figCol = 0;
    std::uint8_t figState = 0;
    std::array<std::array<std::uint8_t, kSectorCols + 1>, kSectorRows + 1> occupancy{};  // [row][col], from 1
    std::uint16_t figLastSecond = 0;      // per labyrinth
    std::uint16_t figLastHundredths = 0;  // per labyrinth
    bool figureQuestion = false;

    // --- world: firing (per labyrinth) ---
    bool firePending = false;
    bool shotInFlight = false;
    std::int16_t shotRow = 0, shotCol = 0, shotDx = 0, shotDy = 0;

    // --- world: status line, score and time ---
    std::int32_t score = 0;         // per game, carried from labyrinth to labyrinth
    std::int32_t bonusCount = 1;    // per game
    std::int16_t keys = 0;          // per labyrinth
    std::int16_t shots = 0;         // per labyrinth
    std::int16_t timeUsed = 0;      // per labyrinth; 140 or more is time up
    std::uint16_t lastTickSecond = 0;
    std::int16_t difficulty = 1;
    bool suppressGain = false;
    bool levelDone = false;

    // --- world: map view (per labyrinth) ---
    std::int16_t mapCount = 0;
    Image mapScreen;  // the screen under the map: from its opening until the in-play loop puts it back

    // --- quiz: questions (flags per run of the program) ---
    std::bitset<kMaxQuestionRecords> questionUsed;
    std::int16_t questionsUsed = 0;
    bool prisonerQuestion = false;
    bool lastAnswerCorrect = false;
    ClockReading entryClock;
    bool wagerQuestion = false;
    bool wagerWon = false;

    // --- quiz: the chosen base (per game) ---
    std::string baseName;  // without extension, code page 437
    RecordFile baseFile;

    // --- presentation: sign-in (per game) ---
    std::string playerName;

    // --- ui: joystick (per run) ---
    bool joystickEnabled = false;
    std::int16_t joyCentreX = 0, joyCentreY = 0;
    std::int16_t joyX = 0, joyY = 0;
    std::uint8_t joyButton1 = 0, joyButton2 = 0;
};

// The one game state. Tests reset it with ResetGameState().
GameState& State();
void ResetGameState();

}  // namespace zt

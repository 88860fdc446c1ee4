// GameState: the one global play state. Every piece of state that outlives one call of the game's
// operations is a field here, and no game module keeps globals of its own (the platform keeps its
// keyboard buffer, clock and screen, reset by ResetServices and InitGraph), so that a saved game,
// a restart and a test can see and reset all there is. The fields stand in groups, one per module
// that owns them; each group's heading names the module and when the game resets it (per run,
// per game, per labyrinth, per sector), and a field that differs from its group says so itself.
// ResetGameState() gives every field its first value: main calls it when the program starts and
// every test fixture before each test. Within a run the game's own resets set what they own: the
// start-up (RunProgram), a new game (BeginNewGame and the title screen), each labyrinth
// (ResetForLabyrinth, InitStatusLine) and each sector drawn (DrawSector, PlaceFigure).
// New state: add the fields with their first values to the owning module's group, or open a group
// with such a heading; a module may name its fields through an accessor (Sprites()). This header
// includes only the platform's and the file formats' headers.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "formats/grid.h"
#include "formats/sprite_roles.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/services.h"

namespace zt {

inline constexpr int kMaxQuestionRecords = 10000;

struct GameState {
    // --- shell: the labyrinth loop (per labyrinth) ---
    std::int16_t level = 0;          // per game: 1..15 while a labyrinth is played, 16 for the final challenge
    std::string levelText;           // "01".."15"
    char keepPlaying = 'S';          // per game: the labyrinth loop goes on while 'S'
    bool restartPending = false;     // per game: the next pass begins a new game
    bool authorsModeActive = false;  // the title screen chose the labyrinth number
    std::int16_t startRow = 0, startCol = 0;  // Grid row and column of the start cell
    std::uint8_t startSector = 1;

    // --- shell: the in-play loop (per labyrinth) ---
    std::int16_t idleCount = 0;        // passes towards the next blink
    std::int16_t backgroundColour = 1;

    // --- world: grid and sectors (per labyrinth; `sector` changes at each crossing) ---
    Grid grid{};
    std::uint8_t sector = 1;

    // --- world: the sprite set (per game: freed when a new game begins, built by its title screen) ---
    SpriteSet sprites;
    bool spritesLoaded = false;

    // --- world: the player (per sector drawn; facing per game, kept from labyrinth to labyrinth) ---
    std::uint8_t facing = Right;
    std::int16_t playerRow = 1, playerCol = 1;  // in the sector
    std::int16_t prevRow = 1, prevCol = 1;
    // The areas under the two walking images of a step, kept so that a step allocates nothing;
    // nothing in them outlives the step (per run).
    std::array<Image, 2> underWalkImage;

    // --- world: the wandering figure (per sector drawn) ---
    std::int16_t figRow = 0, figCol = 0;
    std::uint8_t figState = 0;
    std::array<std::array<std::uint8_t, kSectorCols + 1>, kSectorRows + 1> occupancy{};  // [row][col], from 1
    std::uint16_t figLastSecond = 0;      // per labyrinth
    std::uint16_t figLastHundredths = 0;  // per labyrinth

    // --- world: firing (per labyrinth) ---
    bool firePending = false;
    bool shotInFlight = false;
    std::int16_t shotRow = 0, shotCol = 0, shotDx = 0, shotDy = 0;

    // --- world: status line, score and time (per labyrinth) ---
    std::int32_t score = 0;         // per game, carried from labyrinth to labyrinth
    std::int32_t bonusCount = 1;    // per game
    std::int16_t difficulty = 1;    // per game
    std::int16_t keys = 0;
    std::int16_t shots = 0;
    std::int16_t timeUsed = 0;      // 140 or more is time up
    std::uint16_t lastTickSecond = 0;
    bool suppressGain = false;
    bool levelDone = false;
    std::array<int, 2> counterCells = {1, 1};  // character cells the key and shot counts took when last drawn

    // --- world: map view (per labyrinth) ---
    std::int16_t mapCount = 0;
    Image mapScreen;  // the screen under the map: from its opening until the in-play loop puts it back

    // --- quiz: questions (per labyrinth) ---
    std::bitset<kMaxQuestionRecords> questionUsed;  // per run: the flags carry over from game to game
    std::int16_t questionsUsed = 0;                 // per run
    ClockReading entryClock;  // per question: the clock when the dialog began

    // --- quiz: the chosen base (per game) ---
    std::string baseName;  // without extension, code page 437
    RecordFile baseFile;

    // --- records: the ranking (per game: bound by the title screen to the chosen base) ---
    std::string rankingFile;  // baseName + ".rec"; empty until a title screen showed a ranking

    // --- presentation: sign-in (per game) ---
    std::string playerName;  // at most 8 characters, or "AUTORES"
    bool unlistedBasesTold = false;  // per run: the title screen told of the bases it cannot list

    // --- presentation: the picture buffer, one unpacked picture of ZT.IMG (per run) ---
    std::array<std::uint8_t, kPictureBytes> pictureBuffer{};

    // --- ui: joystick (per run; calibrated again by "J") ---
    bool joystickEnabled = false;
    std::int16_t joyCentreX = 0, joyCentreY = 0;
    std::int16_t joyX = 0, joyY = 0;
    std::uint8_t joyButton1 = 0, joyButton2 = 0;
};

GameState& State();
// Every field back to its first value: at the program's start and before each test.
void ResetGameState();

}  // namespace zt

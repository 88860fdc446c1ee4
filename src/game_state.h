// GameState: the one global play state. Every piece of state that outlives one call of the game's
// operations is a field here, and no game module keeps globals of its own (the platform keeps its
// keyboard buffer, clock and screen, reset by ResetServices and InitGraph), so that a saved game,
// a restart and a test can see and reset all there is.
// The fields stand in one struct per lifetime, and a field's lifetime is the struct it is in:
//   run        the whole run of the program; begins with the state itself (ResetGameState, which
//              main calls as the program starts and every test fixture before each test)
//   game       one game, from the labyrinth loop's pass that begins it (BeginNewGame) to its end
//   labyrinth  one pass of the labyrinth loop, the final challenge's included (ResetForLabyrinth)
//   sector     one sector drawn (DrawSector)
// Each begins by assigning its struct its default, `s.labyrinth = {}`, in that one place. Within a
// lifetime the modules set what they own (the title screen binds the base, the status line draws
// its counters from 0), and a field whose resets differ from its struct's says so itself.
// New state: add the field with its first value to the struct of its lifetime, with the module
// that owns it; a module may name its fields through an accessor (Sprites()). This header
// includes only the platform's and the file formats' headers.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

#include "formats/grid.h"
#include "formats/sprite_roles.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/services.h"

namespace zt {

inline constexpr int kMaxQuestionRecords = 10000;

struct GameState {
    struct Run {
        // ui: the joystick, measured by the start-up and again by "J"
        bool joystickEnabled = false;
        std::int16_t joyCentreX = 0, joyCentreY = 0;
        std::int16_t joyX = 0, joyY = 0;
        std::uint8_t joyButton1 = 0, joyButton2 = 0;

        // presentation: the picture buffer, one unpacked picture of ZT.IMG
        std::array<std::uint8_t, kPictureBytes> pictureBuffer{};
        bool unlistedBasesTold = false;  // the title screen told of the bases it cannot list

        // quiz: the records asked, carried from game to game even when another base is chosen.
        // The start-up clears the flags of records 0 to 700 and the count once more.
        std::bitset<kMaxQuestionRecords> questionUsed;
        std::int16_t questionsUsed = 0;

        // world: the areas under the two walking images of a step, kept so that a step allocates
        // nothing; nothing in them outlives the step.
        std::array<Image, 2> underWalkImage;
    };

    struct Game {
        // shell: the labyrinth loop
        std::int16_t level = 0;          // 1..15 while a labyrinth is played, 16 for the final challenge
        char keepPlaying = 'S';          // the labyrinth loop goes on while 'S'
        bool restartPending = false;     // the next pass begins a new game
        bool authorsModeActive = false;  // the title screen chose the labyrinth number; cleared as it begins

        // world: score and time
        std::int32_t score = 0;
        std::int32_t bonusCount = 1;
        std::int16_t difficulty = 1;

        // world: the player's facing, kept from labyrinth to labyrinth; the sprite set, built by the
        // game's title screen
        std::uint8_t facing = Right;
        SpriteSet sprites;
        bool spritesLoaded = false;

        // quiz: the chosen base, opened by the title screen. Held through a pointer because an open
        // file cannot be assigned: the game's end closes it with the rest.
        std::string baseName;  // without extension, code page 437
        std::unique_ptr<RecordFile> baseFile = std::make_unique<RecordFile>();

        // records: the ranking, bound by the title screen to the chosen base
        std::string rankingFile;  // baseName + ".rec"; empty until a title screen showed a ranking

        // presentation: sign-in
        std::string playerName;  // at most 8 characters, or "AUTORES"
    };

    struct Labyrinth {
        // shell: the labyrinth loop and the in-play loop
        std::string levelText;  // "01".."15"
        std::int16_t startRow = 0, startCol = 0;  // Grid row and column of the start cell
        std::uint8_t startSector = 1;
        std::int16_t idleCount = 0;  // passes towards the next blink
        std::int16_t backgroundColour = 1;

        // world: grid and sectors; `sector` is the one on screen, changed at each crossing before
        // the new one is drawn
        Grid grid{};
        std::uint8_t sector = 1;

        // world: the wandering figure's clock, which runs on from sector to sector
        std::uint16_t figLastSecond = 0;
        std::uint16_t figLastHundredths = 0;

        // world: firing. A shot ends at each crossing and on the way back to the start, but a
        // restored game's sector takes over one in flight.
        bool firePending = false;
        bool shotInFlight = false;
        std::int16_t shotRow = 0, shotCol = 0, shotDx = 0, shotDy = 0;

        // world: the status line; InitStatusLine draws the counters from 0 again
        std::int16_t keys = 0;
        std::int16_t shots = 0;
        std::int16_t timeUsed = 0;  // 140 or more is time up
        std::uint16_t lastTickSecond = 0;
        bool suppressGain = false;
        bool levelDone = false;
        std::array<int, 2> counterCells = {1, 1};  // character cells the key and shot counts took when last drawn

        // world: map view
        std::int16_t mapCount = 0;
        Image mapScreen;  // the screen under the map: from its opening until the in-play loop puts it back

        // quiz: the clock when the question being asked began
        ClockReading entryClock;

        // ui: the final challenge's mirror as its picture shows it, put back before each new text
        Image savedMirror;
    };

    struct Sector {
        // world: the player, found again as the sector's player cell is drawn, and the cell of the
        // step before
        std::int16_t playerRow = 1, playerCol = 1;
        std::int16_t prevRow = 1, prevCol = 1;

        // world: the wandering figure, placed as the sector is drawn and anew whenever it goes
        std::int16_t figRow = 0, figCol = 0;
        std::uint8_t figState = 0;
        std::array<std::array<std::uint8_t, kSectorCols + 1>, kSectorRows + 1> occupancy{};  // [row][col], from 1
    };

    Run run;
    Game game;
    Labyrinth labyrinth;
    Sector sector;
};

GameState& State();
// Every lifetime back to its first values: at the program's start and before each test.
void ResetGameState();

}  // namespace zt

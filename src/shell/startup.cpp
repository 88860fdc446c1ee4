// Start-up: the checks, graphics, the opening, the first values of the game state, then the
// labyrinth loop. The ways out are the stops (ui/stops.h).
#include "shell/startup.h"

#include <string>

#include "formats/figure_record.h"
#include "game_state.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "presentation/pictures.h"
#include "shell/labyrinth_loop.h"
#include "ui/keys.h"
#include "ui/stops.h"

namespace zt {
namespace {

constexpr std::int64_t kHeapNeeded = 80000;

}  // namespace

void StartGraphics(int mode) {
    if (MonochromeAdapter()) ShowGraphicsFailure(true);
    // The CGA driver is built into the program, so registering it always succeeds here.
    InitGraph(CgaDriver, mode, "");
    if (GraphResult() != 0) ShowGraphicsFailure(false);
}

void RegisterSmallFont() {
    // The small font is built into the program; nothing can fail.
}

void RunProgram() {
    GameState& s = State();
    // 1. The break key never ends the program: the hosts never deliver it.
    // 2. Memory.
    if (MemAvail() < kHeapNeeded) ShowMemoryShortage();
    // 3. The stick's present position becomes its centre.
    CalibrateJoystick();
    // 4. The sprite file must be there; it is read later, on the title screen.
    {
        RecordFile fig;
        fig.Assign("Zt.Fig");
        fig.Reset(kFigureRecordSize, false);
        if (fig.IoResult() != IoOk) FatalFileError("ZT.FIG");
        fig.Close();
    }
    // 5. The first opening picture, before graphics is opened.
    LoadPicture(1);
    // 6.
    s.wagerQuestion = false;
    s.bonusCount = 1;
    s.difficulty = 1;
    // 7.
    StartGraphics(CgaMode1);
    RegisterSmallFont();
    SetGraphMode(CgaMode1);
    // 8.
    PlayIntro();
    // 9.
    SetTextStyle(DefaultFont, HorizDir, 1);
    // 10.
    s.level = 0;
    s.score = 0;
    s.restartPending = false;
    s.keepPlaying = 'S';
    s.baseName.clear();
    for (int i = 0; i <= 700; ++i) s.questionUsed[i] = false;
    s.questionsUsed = 0;
    // 11.
    LabyrinthLoop();
}

}  // namespace zt

// Start-up: the checks, graphics, the opening, then the labyrinth loop, whose first pass begins the
// first game. The ways out are the stops (ui/stops.h).
#include "shell/startup.h"

#include <string>

#include "formats/figure_record.h"
#include "game_state.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "presentation/opening.h"
#include "shell/labyrinth_loop.h"
#include "ui/keys.h"
#include "ui/stops.h"
#include "world/pictures.h"

namespace zt {
namespace {

constexpr std::int64_t kHeapNeeded = 80000;
// The used flags of the question records cleared when the program starts: records 0 to 700. The
// run began with every flag clear (a larger base starts with all its questions); the start-up
// clears these once more, as it always has, and a start-up run again on a state in use clears no
// more than these.
constexpr int kLastFlagClearedAtStart = 700;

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
    // The break key never ends the program: the hosts never deliver it.
    // Enough memory, or the memory stop.
    if (MemAvail() < kHeapNeeded) ShowMemoryShortage();
    // The joystick: the stick's present position becomes its centre.
    CalibrateJoystick();
    // The sprite file must be there; it is read later, on the title screen.
    {
        RecordFile fig;
        fig.Assign("Zt.Fig");
        fig.Reset(kFigureRecordSize, false);
        if (fig.IoResult() != IoOk) FatalFileError("ZT.FIG");
        fig.Close();
    }
    // The first opening picture, before graphics is opened.
    LoadPicture(1);
    // Graphics, with the small font.
    StartGraphics(CgaMode1);
    RegisterSmallFont();
    SetGraphMode(CgaMode1);
    // The opening pictures and tunes.
    PlayIntro();
    SetTextStyle(DefaultFont, HorizDir, 1);
    // No question asked yet; the first game begins on the labyrinth loop's first pass, as every
    // later one does, before labyrinth 1 with no score and no base.
    for (int i = 0; i <= kLastFlagClearedAtStart; ++i) s.run.questionUsed[i] = false;
    s.run.questionsUsed = 0;
    s.game.restartPending = true;
    // The labyrinths, until the game ends.
    LabyrinthLoop();
}

}  // namespace zt

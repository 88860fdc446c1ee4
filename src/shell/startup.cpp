// Start-up and shutdown.
#include "shell/startup.h"

#include <string>

#include "game_state.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "presentation/pictures.h"
#include "shell/labyrinth_loop.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace zt {
namespace {

constexpr std::int64_t kHeapNeeded = 80000;
constexpr unsigned kFigureRecordSize = 165;

// "  ZANTIRO  -  Laberintos y preguntas para aprender jugando  -  Nueva version PC..." (80 characters),
// kept scrambled in the program like the other hidden texts.
constexpr char kCreditLine[] =
    "  Pi\\VaX[  -  ^IHE8A<6;7 1 :8EC5<6I7 :I8I I:8E<FE8 @5CI<F;  -  \\5E4I 4E87A;< Zg ";

}  // namespace

std::string_view ScrambledCreditLine() { return {kCreditLine, sizeof kCreditLine - 1}; }

void FatalFileError(std::string_view name) {
    CloseGraph();
    SetTextColours(7, 0);
    ClrScr();
    SetTextColours(15, 4);
    Write(" Hubo problemas durante la lectura del fichero ");
    Write(name);
    Write(". Programa abortado. ");
    SetTextColours(7, 0);
    WriteLn();
    WriteLn();
    Halt(0);
}

void ShowExitScreen() {
    CloseGraph();
    SetTextColours(15, 1);
    GotoXY(1, 1);
    Write(Spaces(80));
    GotoXY(1, 1);
    Write(TextScrambler(ScrambledCreditLine()));
    SetTextColours(7, 0);
    WriteLn();
    WriteLn();
    WriteLn();
    Halt(0);
}

void EndWithoutClosingScreen() {
    CloseGraph();
    Halt(0);
}

void ShowGraphicsFailure(bool monochrome) {
    SetTextColours(15, 0);
    ClrScr();
    WriteLn("Error inicializando la tarjeta gr\xA0" "fica...");
    WriteLn();
    if (monochrome) {
        WriteLn("Su hardware est\xA0 en H\x82rcules monocrom\xA0tico.");
        WriteLn();
        WriteLn("Para dar soluci\xA2n a esto elija una de estas opciones:");
        WriteLn("   - Ejecutar el programa en el hardware adecuado.");
        WriteLn("   - Ejecutar un emulador gr\xA0" "fico y luego el juego.");
    }
    WriteLn();
    WriteLn();
    Halt(0);
}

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
    if (MemAvail() < kHeapNeeded) {
        SetTextColours(7, 0);
        ClrScr();
        SetTextColours(15, 0);
        WriteLn("Memoria insuficiente...");
        SetTextColours(7, 0);
        WriteLn();
        WriteLn();
        Halt(0);
    }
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

// The stops. Each ends the program with exit code 0 through Halt.
#include "ui/stops.h"

#include "platform/graphics.h"
#include "platform/services.h"
#include "ui/windows.h"

namespace zt {
namespace {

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

void ShowMemoryShortage() {
    SetTextColours(7, 0);
    ClrScr();
    SetTextColours(15, 0);
    WriteLn("Memoria insuficiente...");
    SetTextColours(7, 0);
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

}  // namespace zt

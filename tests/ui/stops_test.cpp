// The text-mode stops: their texts, colours and exit codes.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "ui/stops.h"
#include "ui/windows.h"

namespace zt::test {
namespace {

using StopsTest = GameTest;

TEST_F(StopsTest, ClosingScreenPaintsLineOneBlueWithTheCreditLine) {
    EXPECT_EQ(RunToEnd(ShowExitScreen), 0);
    std::string credit = TextScrambler(ScrambledCreditLine());
    EXPECT_EQ(credit.size(), 80u);
    EXPECT_NE(credit.find("ZANTIRO"), std::string::npos);
    // The full line moves the cursor to line 2; three line breaks follow.
    EXPECT_EQ(TextScreenForTerminal(false), credit + "\n\n\n\n");
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(TextScreenCell(c, 1).attr, 0x1F);
}

TEST_F(StopsTest, GraphicsFailureScreens) {
    EXPECT_EQ(RunToEnd([] { ShowGraphicsFailure(true); }), 0);
    EXPECT_EQ(TextScreenForTerminal(false),
              "Error inicializando la tarjeta gráfica...\n\n"
              "Su hardware está en Hércules monocromático.\n\n"
              "Para dar solución a esto elija una de estas opciones:\n"
              "   - Ejecutar el programa en el hardware adecuado.\n"
              "   - Ejecutar un emulador gráfico y luego el juego.\n\n\n");
    ClrScr();
    EXPECT_EQ(RunToEnd([] { ShowGraphicsFailure(false); }), 0);
    EXPECT_EQ(TextScreenForTerminal(false), "Error inicializando la tarjeta gráfica...\n\n\n\n");
}

TEST_F(StopsTest, FatalFileErrorLeavesGraphicsMode) {
    InitGraph(CgaDriver, CgaMode1, "");
    ASSERT_TRUE(host.graphics);
    EXPECT_EQ(RunToEnd([] { FatalFileError("ZT.LAB"); }), 0);
    EXPECT_FALSE(host.graphics);
}

}  // namespace
}  // namespace zt::test

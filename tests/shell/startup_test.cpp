// The start-up checks: what stops the program, and the first values of the game state.
#include <gtest/gtest.h>

#include "shell/startup.h"
#include "support/test_support.h"
#include "world/pictures.h"

namespace zt::test {
namespace {

class StartupTest : public GameTest {
protected:
    void GameFiles() {
        WriteFile("Zt.Fig", std::vector<std::uint8_t>(165 * 59, '0'));
        // Five pictures of empty literal blocks: the file layout without any picture in it.
        WriteFile("ZT.IMG", std::vector<std::uint8_t>(kPictureFileSize, 0));
    }
};

TEST_F(StartupTest, TooLittleMemoryStopsBeforeAnythingElse) {
    host.freeHeap = 79999;
    EXPECT_EQ(RunToEnd(RunProgram), 0);
    EXPECT_EQ(TextScreenForTerminal(false), "Memoria insuficiente...\n\n\n");
    EXPECT_EQ(TextScreenCell(1, 1).attr, 0x0F);
    EXPECT_FALSE(host.graphics);
}

TEST_F(StartupTest, ExactlyEightyThousandBytesIsEnough) {
    host.freeHeap = 80000;
    EXPECT_EQ(RunToEnd(RunProgram), 0);
    EXPECT_EQ(TextScreenRow(1), " Hubo problemas durante la lectura del fichero ZT.FIG. Programa abortado. ");
}

TEST_F(StartupTest, MissingDataFilesStopInTextModeInWhiteOnRed) {
    EXPECT_EQ(RunToEnd(RunProgram), 0);
    EXPECT_EQ(TextScreenForTerminal(false),
              " Hubo problemas durante la lectura del fichero ZT.FIG. Programa abortado. \n\n");
    EXPECT_EQ(TextScreenCell(1, 1).attr, 0x4F);
    EXPECT_FALSE(host.graphics);

    ClrScr();
    WriteFile("zt.fig", {});
    EXPECT_EQ(RunToEnd(RunProgram), 0);
    EXPECT_EQ(TextScreenRow(1), " Hubo problemas durante la lectura del fichero ZT.IMG. Programa abortado. ");
    EXPECT_FALSE(host.graphics);
}

TEST_F(StartupTest, NoJoystickLeavesItOff) {
    GameFiles();
    PushKey(27);
    PushKey(27);
    RunToEnd(RunProgram);
    EXPECT_FALSE(State().run.joystickEnabled);
}

TEST_F(StartupTest, StartUpOpensGraphicsAndGivesTheStateItsFirstValues) {
    GameFiles();
    State().game.score = 77;
    State().run.questionUsed[700] = true;
    State().run.questionUsed[701] = true;
    bool sawPicture = false;
    host.onWaitForKey = [&] { sawPicture = true; };
    PushKey(' ');
    PushKey(' ');
    RunToEnd(RunProgram);
    EXPECT_EQ(State().game.score, 0);
    EXPECT_EQ(State().game.keepPlaying, 'S');
    EXPECT_FALSE(State().run.questionUsed[700]);
    EXPECT_TRUE(State().run.questionUsed[701]);  // only 0 to 700 are cleared at start-up
    EXPECT_EQ(State().game.bonusCount, 1);
    EXPECT_EQ(State().game.difficulty, 1);
}

}  // namespace
}  // namespace zt::test

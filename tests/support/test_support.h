// What every scenario test needs: a fresh headless host, fresh game state and platform services,
// and a temporary current directory that is removed afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/headless_host.h"
#include "platform/program_end.h"
#include "platform/services.h"

namespace zt::test {

// The folder of the game files that the build makes from assets/ (the zantiro_data target, which
// ctest brings up to date before the tests that read them).
std::filesystem::path GameDir();
// The NAME of each question base NAME.pgs built there, in name order.
std::vector<std::string> BuiltBases();

// A file's bytes as text (empty when it cannot be read), and a file written with `text`, its
// folders made.
std::string Contents(const std::filesystem::path& p);
void Put(const std::filesystem::path& p, const std::string& text);
// The names the game's directory search gives for `pattern`, in its order.
std::vector<std::string> Listed(const std::string& pattern);

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `body` and gives the exit code of a ProgramEnd, or -1 when it returned normally.
    int RunToEnd(const std::function<void()>& body);
    // Queues keys as if typed: a plain character, or 0 with a scan code.
    void Keys(std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> keys);
    void TypeKeys(const std::string& text);
    // Writes a file into the temporary directory.
    void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
    // The path of a built game file (build/game/NAME), and a copy of it into the current directory.
    static std::string GameFile(const std::string& name);
    void CopyGameFile(const std::string& name);
    // Pixel of the whole screen, whatever the viewport.
    static int ScreenPixel(int x, int y) { return Framebuffer()[y * kScreenWidth + x]; }

    HeadlessHost host;
    std::filesystem::path dir;
    std::filesystem::path oldDir;
};

}  // namespace zt::test

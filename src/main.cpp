// The program's entry: reads the optional flags, finds the game's folders, picks a host, runs the
// game and turns the way it ended into the exit code. The text screen of the stops is printed on
// the terminal at the end.
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "game_state.h"
#include "platform/files.h"
#include "platform/game_folders.h"
#include "platform/headless_host.h"
#include "platform/host_run.h"
#include "platform/sdl_host.h"
#include "platform/services.h"
#include "shell/startup.h"
#include "ui/keys.h"

namespace {

#ifndef ZT_DATA_FROM_BIN
#define ZT_DATA_FROM_BIN ""
#endif

void Usage() {
    std::fprintf(stderr,
                 "usage: zantiro [--window] [--integer-scale] [--mute] [--headless] [--script FILE]\n"
                 "               [--screenshot FILE.png] [--tones FILE] [--dir FOLDER]\n");
}

std::string Environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The folder of the running program, to find the data installed beside it.
std::string ExecutableDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path().string();
}

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (home.empty()) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    return home;
}

// The game from its first state: what RunGame runs on the host main chose.
void Game() {
    zt::ResetGameState();
    // A controller plugged in during play is calibrated as the start calibrates one.
    zt::SetStickHook(zt::CalibrateJoystick);
    zt::RunProgram();
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    zt::HostOptions options;
    std::string dirFlag;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--headless") headless = true;
        else if (a == "--window") options.windowed = true;
        else if (a == "--mute") options.mute = true;
        else if (a == "--integer-scale") options.wholeScale = true;
        else if (a == "--script" && value(options.script)) continue;
        else if (a == "--screenshot" && value(options.screenshotAtEnd)) continue;
        else if (a == "--tones" && value(options.tones)) continue;
        else if (a == "--dir" && value(dirFlag) && !dirFlag.empty()) continue;
        else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            Usage();
            return 2;
        }
    }

    const zt::FolderInputs where{ExecutableDir(argv[0]), ZT_DATA_FROM_BIN, dirFlag, Environment("XDG_DATA_HOME"),
                                 HomeFolder()};
    zt::FileFolders folders;
    std::string folderError;
    if (!zt::ChooseFileFolders(where, folders, folderError)) {
        std::fprintf(stderr, "zantiro: %s\n", folderError.c_str());
        return dirFlag.empty() ? 1 : 2;
    }

    std::string error;
    std::unique_ptr<zt::Host> host;
    if (headless) host = zt::CreateHeadlessHost(options, error);
    else host = zt::CreateSdlHost(options, error);
    if (!host) {
        std::fprintf(stderr, "zantiro: %s\n", error.c_str());
        return 2;
    }
    const int code = zt::RunGame(*host, folders, Game);

    std::string screen = zt::TextScreenForTerminal(isatty(STDOUT_FILENO) != 0);
    std::fwrite(screen.data(), 1, screen.size(), stdout);
    std::fflush(stdout);
    host.reset();
    return code;
}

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
#include "platform/output_file.h"
#include "platform/program_end.h"
#include "platform/sdl_host.h"
#include "platform/services.h"
#include "shell/startup.h"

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

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    zt::SdlOptions sdl;
    std::string tonesFile;
    std::string dirFlag;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--headless") headless = true;
        else if (a == "--window") sdl.windowed = true;
        else if (a == "--mute") sdl.mute = true;
        else if (a == "--integer-scale") sdl.wholeScale = true;
        else if (a == "--script" && value(sdl.script)) continue;
        else if (a == "--screenshot" && value(sdl.screenshotAtEnd)) continue;
        else if (a == "--tones" && value(tonesFile)) sdl.tones = tonesFile;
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

    std::unique_ptr<zt::Host> host;
    zt::HeadlessHost* headlessHost = nullptr;
    if (headless) {
        auto h = std::make_unique<zt::HeadlessHost>();
        if (!sdl.script.empty()) {
            std::string error;
            if (!h->script.Load(sdl.script, error)) {
                std::fprintf(stderr, "zantiro: %s\n", error.c_str());
                return 2;
            }
            h->hasScript = true;
        }
        h->screenshotAtEnd = sdl.screenshotAtEnd;
        headlessHost = h.get();
        host = std::move(h);
    } else {
        std::string error;
        host = zt::CreateSdlHost(sdl, error);
        if (!host) {
            std::fprintf(stderr, "zantiro: %s\n", error.c_str());
            return 2;
        }
    }
    zt::SetCurrentHost(host.get());
    zt::ResetServices();
    zt::SetFileFolders(folders);
    zt::ResetGameState();

    int code = 0;
    try {
        zt::RunProgram();
    } catch (const zt::ProgramEnd& end) {
        code = end.code;
    }
    host->Finish(code);

    if (headlessHost && !tonesFile.empty()) {
        std::string log, error;
        for (const auto& t : headlessHost->tones)
            log += std::to_string(t.timeUs / 1000) + " " + std::to_string(t.hz) + "\n";
        if (!zt::WriteOutputFile(tonesFile, log, error))
            std::fprintf(stderr, "zantiro: cannot write %s: %s\n", tonesFile.c_str(), error.c_str());
    }
    std::string screen = zt::TextScreenForTerminal(isatty(STDOUT_FILENO) != 0);
    std::fwrite(screen.data(), 1, screen.size(), stdout);
    std::fflush(stdout);
    host.reset();
    return code;
}

// The program's entry: reads the optional flags, picks a host, runs the game and turns the way it
// ended into the exit code. The text screen of the stops is printed on the terminal at the end.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "game_state.h"
#include "platform/headless_host.h"
#include "platform/program_end.h"
#include "platform/sdl_host.h"
#include "platform/services.h"
#include "shell/startup.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: zantiro [--window] [--integer-scale] [--mute] [--headless] [--script FILE]\n"
                 "               [--screenshot FILE.png] [--tones FILE]\n");
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    zt::SdlOptions sdl;
    std::string tonesFile;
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
        else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            Usage();
            return 2;
        }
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
    zt::ResetGameState();

    int code = 0;
    try {
        zt::RunProgram();
    } catch (const zt::ProgramEnd& end) {
        code = end.code;
    }
    host->Finish(code);

    if (headlessHost && !tonesFile.empty()) {
        if (std::FILE* f = std::fopen(tonesFile.c_str(), "w")) {
            for (const auto& t : headlessHost->tones) std::fprintf(f, "%lld %d\n", static_cast<long long>(t.timeUs / 1000), t.hz);
            std::fclose(f);
        }
    }
    std::string screen = zt::TextScreenForTerminal(isatty(STDOUT_FILENO) != 0);
    std::fwrite(screen.data(), 1, screen.size(), stdout);
    std::fflush(stdout);
    host.reset();
    return code;
}

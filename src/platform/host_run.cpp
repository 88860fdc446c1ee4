// The run sequence of main and the files written at the end of a run.
#include "platform/host_run.h"

#include <cstdio>

#include "platform/output_file.h"
#include "platform/png.h"
#include "platform/program_end.h"
#include "platform/services.h"

namespace zt {

int RunGame(Host& host, const FileFolders& folders, void (*game)()) {
    SetCurrentHost(&host);
    ResetServices();
    SetFileFolders(folders);
    int code = 0;
    try {
        game();
    } catch (const ProgramEnd& end) {
        code = end.code;
    }
    host.Finish(code);
    return code;
}

void WriteRunOutputs(const HostOptions& options, const std::vector<ToneEvent>& tones) {
    if (!options.screenshotAtEnd.empty() && !WriteScreenPng(options.screenshotAtEnd))
        std::fprintf(stderr, "zantiro: cannot write %s\n", options.screenshotAtEnd.c_str());
    if (!options.tones.empty()) {
        // The whole log or nothing.
        std::string error;
        if (!WriteOutputFile(options.tones, ToneLogText(tones), error))
            std::fprintf(stderr, "zantiro: cannot write %s: %s\n", options.tones.c_str(), error.c_str());
    }
}

}  // namespace zt

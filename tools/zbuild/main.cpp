// zbuild ASSETS_DIR OUT_DIR: builds the game's data files from the text assets (see builder.h).
// Exit code 0 when every file was written, 1 when an asset was refused or a file could not be
// written, 2 for a wrong command line.
#include <exception>
#include <iostream>

#include "platform/headless_host.h"
#include "platform/program_end.h"
#include "zbuild/builder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zbuild ASSETS_DIR OUT_DIR\n";
        return 2;
    }
    // The pictures are drawn with the game's graphics services, which need a host; the headless
    // one has no window.
    zt::HeadlessHost host;
    zt::SetCurrentHost(&host);
    int code = 1;
    try {
        code = zt::zbuild::BuildGameFiles(argv[1], argv[2], std::cout, std::cerr);
    } catch (const zt::ProgramEnd& end) {
        std::cerr << "zbuild: the graphics services ended the run (code " << end.code << ")\n";
    } catch (const std::exception& e) {
        std::cerr << "zbuild: " << e.what() << "\n";
    }
    zt::SetCurrentHost(nullptr);
    return code;
}

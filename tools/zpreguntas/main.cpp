// zpreguntas crear|ver|comprobar|resultados: the teacher's tool for one question base (see commands.h).
// Exit code 0 on success, 1 for a base with problems or a file that cannot be read or written, 2
// for a wrong command line.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "zpreguntas/commands.h"

#ifndef ZT_DATA_FROM_BIN
#define ZT_DATA_FROM_BIN ""
#endif

namespace {

// Where the sheet template lies for this program: in the data folder installed beside it, or,
// for a program run from the build, among the game files the build made; empty when neither.
std::string TemplatePath(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    const fs::path dir = exe.parent_path();
    std::vector<fs::path> folders;
    if (!std::string(ZT_DATA_FROM_BIN).empty()) folders.push_back(dir / ZT_DATA_FROM_BIN);
    folders.push_back(dir / "game");
    for (const fs::path& folder : folders) {
        const fs::path candidate = (folder / zt::zpreguntas::kTemplateName).lexically_normal();
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return zt::zpreguntas::RunCommandLine(args, std::cout, std::cerr, TemplatePath(argv[0]));
    } catch (const std::exception& e) {
        std::cerr << "zpreguntas: " << e.what() << "\n";
        return zt::zpreguntas::kRefused;
    }
}

// zpreguntas crear|ver|comprobar|resultados: the teacher's tool for one question base (see commands.h).
// Exit code 0 on success, 1 for a base with problems or a file that cannot be read or written, 2
// for a wrong command line.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "zpreguntas/commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return zt::zpreguntas::RunCommandLine(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "zpreguntas: " << e.what() << "\n";
        return zt::zpreguntas::kRefused;
    }
}

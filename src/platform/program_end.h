// How the program ends: the operations that never return throw ProgramEnd, which unwinds to main
// (or to a test) and becomes the exit code. Nothing on the way catches it.
#pragma once

namespace zt {

struct ProgramEnd {
    int code = 0;
};

}  // namespace zt

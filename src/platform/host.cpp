// What every host says the same way when a scripted run cannot go on.
#include "platform/host.h"

#include <cstdio>

#include "platform/program_end.h"

namespace zt {

void OutOfKeys(bool hasScript, int code, std::string* said) {
    // A run with no keyboard has no other way out of a wait for a key: a clear end, never a hang.
    const char* message = hasScript ? "zantiro: the game waits for a key and the script has none left"
                                    : "zantiro: the game waits for a key and no script was given (--script FILE)";
    if (said) *said = message;
    std::fprintf(stderr, "%s\n", message);
    throw ProgramEnd{code};
}

}  // namespace zt

// The credits of a base (NAME.AUT) as the fuzzer makes them: read and shown in their window as
// a game begins, until a key.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "game_state.h"
#include "shell/labyrinth_loop.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::Run("FUZZ.AUT", data, size, "key Enter\n", [] {
        zt::State().game.baseName = "FUZZ";
        zt::ShowBaseCredits();
    });
    return 0;
}

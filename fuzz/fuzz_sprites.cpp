// Zt.Fig as the fuzzer makes it: the sprite set built as the title screen builds it, then the
// first labyrinth drawn with it and walked, a shot fired and the map opened.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "game_state.h"
#include "shell/labyrinth_loop.h"
#include "world/sprites.h"

namespace {

constexpr const char* kKeys =
    "key Right\nkey Right\nkey Down\nkey Down\nkey Left\nkey Up\nkey PgDn\nkey Home\n"
    "key Space\nkey Right\nkey M\nwait 100\nkey Enter\nkey Right\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::Run("Zt.Fig", data, size, kKeys, [] {
        int delay = 0;
        zt::LoadSprites(delay);
        zt::fuzz::BindBuiltBase();
        zt::State().game.level = 1;
        zt::PlayLabyrinth();
    });
    return 0;
}

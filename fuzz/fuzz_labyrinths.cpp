// ZT.LAB as the fuzzer makes it: every labyrinth of the file loaded, then one of them played from
// its preparation text: the sector drawn, walked across in every direction (into the next sector
// where the walls let the player through), the map opened and closed.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "game_state.h"
#include "platform/program_end.h"
#include "shell/labyrinth_loop.h"
#include "world/labyrinth_file.h"

namespace {

constexpr const char* kWalk =
    "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n"
    "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
    "key Left\nkey Left\nkey Left\nkey Left\nkey Left\nkey Left\nkey Left\nkey Left\n"
    "key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\n"
    "key PgDn\nkey PgDn\nkey End\nkey End\nkey Home\nkey PgUp\n"
    "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n"
    "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n"
    "key M\nwait 100\nkey Enter\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::Run("ZT.LAB", data, size, kWalk, [size] {
        zt::GameState& s = zt::State();
        for (int n = 1; n <= 15; ++n) {
            try {
                zt::LoadLabyrinth(n, s.labyrinth.grid);
            } catch (const zt::ProgramEnd&) {
                break;
            }
        }
        zt::fuzz::GiveBuiltSprites();
        zt::fuzz::BindBuiltBase();
        // The labyrinth played follows the file's length, so that every record gets its turn.
        s.game.level = static_cast<std::int16_t>(1 + size % 15);
        zt::PlayLabyrinth();
    });
    return 0;
}

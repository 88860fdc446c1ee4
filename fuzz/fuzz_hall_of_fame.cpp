// A hall of fame (NAME.SDF) as the fuzzer makes it: a winner added and the whole list typed into
// the mirror of the final challenge.
#include <cstddef>
#include <cstdint>

#include "ui/mirror.h"
#include "fuzz_support.h"
#include "game_state.h"
#include "platform/graphics.h"
#include "records/hall_of_fame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::Run("FUZZ.SDF", data, size, "key Enter\nkey Esc\n", [] {
        zt::GameState& s = zt::State();
        // The mirror of picture 5 as the challenge keeps it, its glass black.
        zt::SetFillStyle(zt::SolidFill, 3);
        zt::Bar(0, 0, 319, 199);
        zt::SetFillStyle(zt::SolidFill, 0);
        zt::Bar(95, 25, 225, 175);
        zt::SaveMirror();
        s.game.baseName = "FUZZ";
        s.game.playerName = "ANA";
        s.game.score = 12500;
        zt::HallOfFameEntry();
    });
    return 0;
}

// A ranking (NAME.rec) as the fuzzer makes it: listed as the title screen lists it, then a score
// measured against it as at the end of a game, and the new list written when the player made it.
// The score follows the input's length, so the three endings (out of the list, into it, the new
// record) all get their turn.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "game_state.h"
#include "records/ranking.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::Run("FUZZ.rec", data, size, "key Enter\nkey Enter\nkey Enter\n", [size] {
        zt::GameState& s = zt::State();
        s.game.baseName = "FUZZ";
        s.game.playerName = "ANA";
        static constexpr std::int32_t kScores[] = {0, 5000, 2000000000};
        s.game.score = kScores[size % 3];
        zt::ShowRanking();
        zt::UpdateRanking();
    });
    return 0;
}

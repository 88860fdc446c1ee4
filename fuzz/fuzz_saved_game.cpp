// A saved game (NAME.CCL) as the fuzzer makes it: restored from the play screen with "R", the
// name and the password the file holds typed, then the labyrinth it puts in play walked and its
// map opened.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "formats/saved_game.h"
#include "fuzz_support.h"
#include "game_state.h"
#include "platform/services.h"
#include "records/saved_games.h"
#include "shell/in_play_loop.h"

namespace {

// The password of the file, as the player would type it: the script's `type` takes UTF-8.
std::string Password(const std::uint8_t* data, std::size_t size) {
    if (size < zt::kSavedGameSize) return "CLAVE";
    const zt::SavedGame game = zt::DecodeSavedGame(std::span<const std::uint8_t, zt::kSavedGameSize>(data, zt::kSavedGameSize));
    std::string typed;
    for (char c : game.password)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed += c;
    return zt::Cp437ToUtf8(typed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script = "key S\ntype FUZZ\nkey Enter\ntype " + Password(data, size) +
                               "\nkey Enter\nkey Enter\nkey Enter\n"
                               "key Right\nkey Right\nkey Down\nkey Left\nkey Up\nkey PgUp\nkey End\n"
                               "key M\nwait 100\nkey Enter\nkey Right\nkey Right\n";
    zt::fuzz::Run("FUZZ.CCL", data, size, script, [] {
        zt::fuzz::GiveBuiltSprites();
        zt::fuzz::BindBuiltBase();
        zt::fuzz::ShowBuiltLabyrinth();
        zt::RestoreGame();
        zt::InPlayLoop();
    });
    return 0;
}

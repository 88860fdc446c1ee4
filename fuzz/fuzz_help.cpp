// ZT.HLP as the fuzzer makes it: the help opened over the play screen, paged forwards and back
// past its first page, and left with Esc.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "presentation/help_viewer.h"

namespace {

// Forwards to the third page and back past the first: a short help ends on the way, and the
// fuzzer's files are short.
constexpr const char* kKeys = "key PgDn\nkey Down\nkey PgDn\nkey PgUp\nkey Up\nkey PgUp\nkey Esc\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::Run("ZT.HLP", data, size, kKeys, [] {
        zt::fuzz::GiveBuiltSprites();
        zt::fuzz::ShowBuiltLabyrinth();
        zt::HelpViewer();
    });
    return 0;
}

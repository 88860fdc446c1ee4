// ZT.IMG as the fuzzer makes it: the opening (pictures 1 and 2 with their tunes, each cut short
// by a key), then pictures 3 to 5 loaded and shown.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/graphics.h"
#include "presentation/opening.h"
#include "world/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::Run("ZT.IMG", data, size, "wait 300\nkey Enter\nwait 300\nkey Enter\n", [] {
        zt::LoadPicture(1);
        zt::PlayIntro();
        for (int n = 3; n <= 5; ++n) {
            zt::LoadPicture(n);
            zt::SetBkColor(0);
            zt::ShowPicture();
        }
    });
    return 0;
}

// ZT.IMG from the picture drawings.
#include "zbuild/picture_file.h"

#include <array>

#include "world/pictures.h"
#include "world/rle.h"
#include "zbuild/pictures.h"

namespace zt::zbuild {

void DrawPicture(int n, const SpriteArt& sprites) {
    if (!GraphicsOpen()) InitGraph(CgaDriver, CgaMode1, "");
    SetGraphMode(CgaMode1);
    switch (n) {
        case 1: DrawPicture1(sprites); break;
        case 2: DrawPicture2(sprites); break;
        case 3: DrawPicture3(); break;
        case 4: DrawPicture4(); break;
        case 5: DrawPicture5(); break;
        default: break;
    }
}

bool PackPadded(const std::uint8_t* memory, std::size_t length, Bytes& out) {
    Bytes packed(2 * kPictureBytes + 4);  // the codec's worst case stays below twice its input
    std::size_t len = RlePack(memory, packed.data(), kPictureBytes);
    if (len > length) return false;
    packed.resize(length);
    std::fill(packed.begin() + static_cast<std::ptrdiff_t>(len), packed.end(), 0);
    out = std::move(packed);
    return true;
}

std::optional<Bytes> PictureFile(const SpriteArt& sprites, Problems& problems) {
    Bytes file;
    bool ok = true;
    for (int n = 1; n <= kPictureCount; ++n) {
        DrawPicture(n, sprites);
        std::array<std::uint8_t, kPictureBytes> memory{};
        ReadDisplayMemory(memory.data());
        const auto length = static_cast<std::size_t>(kPicturePackedLength[n]);
        Bytes packed;
        if (!PackPadded(memory.data(), length, packed)) {
            Bytes big(2 * kPictureBytes + 4);
            problems.Add("ZT.IMG", ProblemKind::PicturePacksTooLarge,
                         {n, static_cast<int>(RlePack(memory.data(), big.data(), kPictureBytes)), static_cast<int>(length)});
            ok = false;
            continue;
        }
        file.insert(file.end(), packed.begin(), packed.end());
    }
    SetGraphMode(CgaMode1);
    if (!ok) return std::nullopt;
    return file;
}

}  // namespace zt::zbuild

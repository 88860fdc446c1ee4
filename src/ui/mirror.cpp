// The kept mirror of the final challenge.
#include "ui/mirror.h"

#include "platform/graphics.h"

namespace zt {
namespace {

Image savedMirror;

}  // namespace

void SaveMirror() { GetImage(kMirrorX1, kMirrorY1, kKeptX2, kMirrorY2, savedMirror); }

void RestoreMirror() {
    if (savedMirror.pixels.empty()) return;
    PutImage(kMirrorX1, kMirrorY1, savedMirror, NormalPut);
}

void ReleaseMirror() { savedMirror = Image{}; }

}  // namespace zt

// The kept mirror of the final challenge, held in the game state for the challenge's pass.
#include "ui/mirror.h"

#include "game_state.h"
#include "platform/graphics.h"

namespace zt {

void SaveMirror() { GetImage(kMirrorX1, kMirrorY1, kKeptX2, kMirrorY2, State().labyrinth.savedMirror); }

void RestoreMirror() {
    const Image& kept = State().labyrinth.savedMirror;
    if (kept.pixels.empty()) return;
    PutImage(kMirrorX1, kMirrorY1, kept, NormalPut);
}

}  // namespace zt

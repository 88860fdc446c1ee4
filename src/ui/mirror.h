// The mirror of the final challenge: the glass of picture 5 that every text of the challenge is
// typed into, kept as the picture shows it and put back before each new text. The kept block is
// the game state's `savedMirror`: it lasts the challenge's pass of the labyrinth loop and is let
// go with the rest of that pass's state.
#pragma once

namespace zt {

// The mirror's rectangle on screen, corners included.
inline constexpr int kMirrorX1 = 90, kMirrorY1 = 20, kMirrorX2 = 230, kMirrorY2 = 180;
// The block kept and put back: the mirror and the one column right of it that the victory's
// signature reaches (its last letter ends at x 231, on the frame). The old game kept the mirror
// alone, and three pixels of the signature stayed on the frame under the hall of fame.
inline constexpr int kKeptX2 = kMirrorX2 + 1;

// Keeps the mirror's pixels as the screen shows them now.
void SaveMirror();
// Puts the kept pixels back at (90, 20); does nothing when none are kept.
void RestoreMirror();

}  // namespace zt

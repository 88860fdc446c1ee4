// The hero of the final challenge: the figure that walks along the foot of the screen, drawn
// over the background it passes. Owns only its constant frames.
#pragma once

namespace zt {

inline constexpr int kHeroWidth = 10;
inline constexpr int kHeroHeight = 15;
inline constexpr int kHeroFloorY = 185;  // the top of the figure as it walks

// The hero walks leftwards one pixel a step from x = xFrom to x = xTo at height y, with a click
// every third step, and ends standing, facing the viewer. Nothing happens if xFrom < xTo. Every
// pixel it covers is read from the screen before it covers it and given back when it moves on.
void WalkHero(int xFrom, int xTo, int y);

// The colour digit of hero frame `frame` (0..2 walking, 3 standing) at (col, row); 0 is
// transparent.
int HeroPixel(int frame, int col, int row);

}  // namespace zt

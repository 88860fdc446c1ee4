// The five full-screen pictures of ZT.IMG, each drawn by one function with the game's graphics
// services onto a cleared screen; the first two show some of the game's sprites, drawn from the
// sprite set. They only draw; packing them is picture_file's business.
#pragma once
#include "zbuild/sprites.h"

namespace zt::zbuild {

void DrawPicture1(const SpriteArt& sprites);  // the opening title, shown on blue
void DrawPicture2(const SpriteArt& sprites);  // the second opening picture, shown on black
void DrawPicture3();  // the progress board, shown on blue
void DrawPicture4();  // the speaking face of the final challenge, shown on black
void DrawPicture5();  // the mirror with the six candles, shown on black

}  // namespace zt::zbuild

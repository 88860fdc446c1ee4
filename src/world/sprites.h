// The 59 sprites of the labyrinth, built from ZT.FIG on the title screen, the play field they
// are drawn in, and the drawing of a whole sector. Owns the sprite set of the game state.
#pragma once
#include <array>
#include <cstdint>

#include "formats/sprite_roles.h"
#include "platform/graphics.h"

namespace zt {


SpriteSet& Sprites();
bool SpritesLoaded();
// Image `index` of the set; an empty image (which draws nothing) for a number outside it.
const Image& SpriteImage(int index);

// Builds the set from ZT.FIG on the title screen; `delay` is the title screen's pause per sprite
// (50 when called), set to 0 by a key other than Esc; Esc ends the program. A file that is gone
// by now stops the program with the file error of ZT.FIG.
void LoadSprites(int& delay);
void FreeSprites();

// Makes the play field (1, 1)-(300, 180), clipping on, the viewport: the sector's 12 x 30 cells.
void PlayFieldView();
// The play-field pixel of the top-left corner of the sector-relative cell (row, col).
constexpr int CellLeft(int col) { return kSpriteWidth * col - kSpriteWidth; }
constexpr int CellTop(int row) { return kSpriteHeight * row - kSpriteHeight; }

// Begins the sector's state, draws the sector on screen into the play field (the caller made it
// the viewport and cleared it), then places a new wandering figure.
void DrawSector();
// Puts sprite `index` on the sector-relative cell (row, col) of the play field.
void PutSprite(int row, int col, int index);
// Fills the cell (row, col) of the play field with colour 0.
void ClearCell(int row, int col);

}  // namespace zt

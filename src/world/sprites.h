// The 59 sprites of the labyrinth, built from ZT.FIG on the title screen, the player's facing
// tables, and the drawing of a whole sector with the placing of its wandering figure. Owns the
// sprite set and the two facing tables.
#pragma once
#include <array>
#include <cstdint>

#include "platform/graphics.h"

namespace zt {

inline constexpr int kSpriteCount = 59;
inline constexpr int kSpriteWidth = 10;
inline constexpr int kSpriteHeight = 15;
inline constexpr unsigned kFigureRecordSize = 165;

using SpriteSet = std::array<Image, kSpriteCount>;
SpriteSet& Sprites();
bool SpritesLoaded();

// SpriteSet indices by direction, filled when the sprites are loaded.
extern std::array<int, 8> FacingSprite;
extern std::array<int, 8> BlinkSprite;

// Builds the set from ZT.FIG on the title screen; `delay` is the title screen's pause per sprite
// (50 when called), set to 0 by a key other than Esc; Esc ends the program.
void LoadSprites(int& delay);
void FreeSprites();
// Draws the sector on screen into the play field (the caller made it the viewport and cleared
// it), then places a new wandering figure.
void DrawSector();
void PlaceFigure();
// Puts sprite `index` on the sector-relative cell (row, col) of the play field.
void PutSprite(int row, int col, int index);

}  // namespace zt

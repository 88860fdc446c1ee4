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

using SpriteSet = std::array<Image, kSpriteCount>;
SpriteSet& Sprites();
bool SpritesLoaded();

// SpriteSet indices by direction, filled when the sprites are loaded.
extern std::array<int, 8> FacingSprite;
extern std::array<int, 8> BlinkSprite;

// Builds the set from ZT.FIG on the title screen; `delay` is the title screen's pause per sprite
// (50 when called), set to 0 by a key other than Esc; Esc ends the program. A file that is gone
// by now stops the program with the file error of ZT.FIG.
void LoadSprites(int& delay);
void FreeSprites();
// Draws the sector on screen into the play field (the caller made it the viewport and cleared
// it), then places a new wandering figure.
void DrawSector();
// Rebuilds `occupancy` and puts a new (not yet visible) figure on a random free cell of rows 1 to
// 11. When those rows hold no free cell the sector gets no figure: figRow and figCol are
// kNoFigureRow (0, a row no cell has) and figState is kNoFigureState. The figure's timers, steps
// and shots leave the figure alone while FigureInSector() is false.
void PlaceFigure();
inline constexpr std::int16_t kNoFigureRow = 0;
// Past the materialising counts 0 to 4 and the walking 5, so no phase of the figure takes it.
inline constexpr std::uint8_t kNoFigureState = 6;
bool FigureInSector();
// Puts sprite `index` on the sector-relative cell (row, col) of the play field.
void PutSprite(int row, int col, int index);

}  // namespace zt

// The map of the whole labyrinth, shown up to three times per labyrinth.
#pragma once
#include "platform/graphics.h"

namespace zt {

// Counts the request; the first three show the map until its tune ends or a key is pressed (Esc
// breaks off the drawing), later ones a message. The clock is set back afterwards. When the map
// was shown (mapCount 3 or less) the caller puts MapSavedScreen() back and releases it.
void ShowMap();
// The screen the map view saved; the in-play loop puts it back and releases it.
Image& MapSavedScreen();

// The map leaves out the seam rows 13 and 25 and the seam columns 31 and 61: the map row and
// column (from 1) of a Grid row and column; a seam gives the one of the row or column before it.
int MapRow(int gridRow);
int MapColumn(int gridCol);
// The map column and row of the player's cell, from the player's place in the sector on screen.
void PlayerMapPosition(int& mc, int& mr);
// The player's cross in colour 3 on the block of map column mc, map row mr (map viewport).
void DrawMapCross(int mc, int mr);

}  // namespace zt

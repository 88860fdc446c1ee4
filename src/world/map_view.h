// The map of the whole labyrinth, shown up to three times per labyrinth.
#pragma once
#include "platform/graphics.h"

namespace zt {

void ShowMap();
// The screen the map view saved; the in-play loop puts it back and releases it.
Image& MapSavedScreen();

}  // namespace zt

// The map view. Until it is drawn, "M" keeps the screen as it is.
#include "world/map_view.h"

#include "game_state.h"

namespace zt {
namespace {
Image savedScreen;
}

Image& MapSavedScreen() { return savedScreen; }

void ShowMap() {
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
    GetImage(0, 0, GetMaxX(), GetMaxY(), savedScreen);
    SetViewPort(1, 1, 300, 180, ClipOn);
}

}  // namespace zt

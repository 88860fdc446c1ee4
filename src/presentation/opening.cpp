// The opening sequence: picture 1 with the march, picture 2 with the opening tune ten times, a
// key cutting each tune short. Leaves the progress board, picture 3, in the picture buffer.
#include "presentation/opening.h"

#include "platform/graphics.h"
#include "ui/tunes.h"
#include "world/pictures.h"

namespace zt {

void PlayIntro() {
    ClearDevice();
    SetBkColor(1);
    ShowPicture();
    LoadPicture(2);
    PlayTune(8, 1);
    SetBkColor(0);
    ShowPicture();
    LoadPicture(3);
    PlayTune(1, 10);
}

}  // namespace zt

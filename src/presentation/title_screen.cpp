// The title screen. Until the sign-in exists, it builds the sprites and binds the first question
// base the directory search finds, and the game starts at labyrinth 1.
#include "presentation/title_screen.h"

#include "game_state.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "quiz/question_base.h"
#include "world/sprites.h"

namespace zt {

void TitleScreen() {
    GameState& s = State();
    SetBkColor(0);
    ClearDevice();
    int delay = 50;
    LoadSprites(delay);
    // A new game binds its base anew: a base deleted since the last game must not leave its name
    // on the play screen.
    CloseQuestionBase();
    s.baseName.clear();
    SearchRec rec;
    if (FindFirst("*.pgs", Archive, rec) == 0) {
        s.baseName = rec.name.substr(0, rec.name.find('.'));
        if (OpenQuestionBase(s.baseName) != 0) s.baseName.clear();
    }
    ClearDevice();
}

}  // namespace zt

// The title screen and sign-in: sprites built, base chosen, ranking shown, name taken.
#pragma once

namespace zt {

void TitleScreen();

}  // namespace zt

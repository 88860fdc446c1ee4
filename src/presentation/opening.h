// The opening sequence: the first two pictures of ZT.IMG with their tunes.
#pragma once

namespace zt {

// Pictures 1 and 2 with tunes 8 and 1; leaves picture 3 in the buffer.
void PlayIntro();

}  // namespace zt

// The help text of ZT.HLP, paged with the page keys.
#pragma once

namespace zt {

void HelpViewer();

}  // namespace zt

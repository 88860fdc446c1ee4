// The help viewer. Until ZT.HLP is shown, F1 does nothing.
#include "presentation/help_viewer.h"

namespace zt {

void HelpViewer() {}

}  // namespace zt

// The ranking. Until it is kept, nothing is listed or written.
#include "records/ranking.h"

namespace zt {

void ShowRanking() {}
void UpdateRanking() {}

}  // namespace zt

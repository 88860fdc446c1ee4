// The top-ten ranking of each question base (NAME.rec).
#pragma once

namespace zt {

void ShowRanking();
void UpdateRanking();

}  // namespace zt

// Stand-in: CUT answers that its command is not built yet.
#pragma once

namespace vantel {

// CUT.
void COMCUT();

}  // namespace vantel

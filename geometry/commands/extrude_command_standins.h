// Stand-in: EXTRUDE answers that its command is not built yet.
#pragma once

namespace vantel {

// EXTRUDE.
void COMEXT();

}  // namespace vantel

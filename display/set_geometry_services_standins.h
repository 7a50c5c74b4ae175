// Services of the model display that the SET sub-commands on geometry and
// mesh call, as far as they exist before the display subsystem draws.
#pragma once

namespace vantel {

// --- Display selection ------------------------------------------------------------------------
// Makes the mesh the display selection (IMODE 1) and draws it; N the kinds
// drawn. Nothing is drawn until the display subsystem draws.
void DSPMSH(int IMODE, int N);

}  // namespace vantel

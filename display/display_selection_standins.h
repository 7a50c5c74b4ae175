// The display selection, as far as the meshing driver renews it after
// drawing a new mesh, before the model display is built.
//
// Stand-in with its final name: the display set stays as it is and nothing
// is drawn.
#pragma once

namespace vantel {

// --- Display selection ----------------------------------------------------------------------------
// Makes the display selection a new empty one.
void NEWDSS();

}  // namespace vantel

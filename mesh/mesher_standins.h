// The item meshers of springs/dampers and crack elements, as far as
// the MESH driver calls them before those meshers are built.
//
// Stand-ins with final names and arguments: each leaves its item unmeshed,
// with status 0 and no message, so that MESH goes on with the next item.
#pragma once

namespace vantel {

// --- Item meshers -------------------------------------------------------------------------------
// Spring/damper/mass ISDM for KEY.
void ELMSDM(int ISDM, int KEY, int& STATUS);
// The crack elements of the current superelement.
void ELMCRK(int& STATUS);

}  // namespace vantel

// The transfer of point masses onto the mesh, as far as the property
// handlers call it before the transfers onto the finite-element model are
// built.
//
// Stand-in with its final name and arguments: it leaves the mesh as it is.
#pragma once

namespace vantel {

// --- Transfers onto an item's own mesh ------------------------------------------------------
// The masses of point IPNT onto its node.
void XFRPMS(int IPNT);

}  // namespace vantel

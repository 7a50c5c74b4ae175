// The transfer of point masses onto the nodes of the mesh, as far as the
// boundary-condition pass of MESH calls it before it is built.
//
// Stand-in with its final name and arguments: the nodes keep the masses they have.
#pragma once

namespace vantel {

// --- Point masses ---------------------------------------------------------------------------------
// The mass of point IPNT onto its node.
void XMSPNT(int IPNT);

}  // namespace vantel

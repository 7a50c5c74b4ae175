// The transfers of the orientation and attachment properties onto the mesh
// of their items, as far as the property handlers call them before the
// transfers onto the finite-element model are built.
//
// Stand-ins with final names and arguments: they leave the mesh as it is.
#pragma once

namespace vantel {

// --- Transfers onto an item's own mesh ------------------------------------------------------
// The hinge records of line ILIN onto the beam elements of its mesh.
void XFRHNG(int ILIN);
// The coordinate system of surface ISUR onto the layered shell elements of its mesh.
void XFRLCS(int ISUR);
// The masses of point IPNT onto its node.
void XFRPMS(int IPNT);

}  // namespace vantel

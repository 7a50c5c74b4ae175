// Shell thickness of surfaces: PROPERTY THICKNESS stores a constant or a
// stored expression of the position in the surface record, and the transfer
// puts it onto the shell elements of the surface's own mesh as thickness
// sections (section kind 8) referred to by the elements' section slots, one
// slot for a constant and one per node for an expression. A negative constant
// means the surface has no thickness; layered shells take theirs from their
// layers and are left alone.
#pragma once

namespace vantel {

// --- Transfer onto the mesh ------------------------------------------------------------------------
// Puts the stored thickness of surface ISUR onto the elements of its own
// mesh; nothing for an unmeshed surface. Entered and left with auxiliary 1 current.
void XFRTHK(int ISUR);

}  // namespace vantel

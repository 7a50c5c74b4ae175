// Shell thickness of surfaces: PROPERTY THICKNESS stores a constant or a
// stored expression of the position in the surface record, and the transfer
// puts it onto the shell elements of the surface's own mesh as thickness
// sections (section kind 8) referred to by the elements' section slots, one
// slot for a constant and one per node for an expression. A negative constant
// means the surface has no thickness; layered shells take theirs from their
// layers and are left alone.
#pragma once

#include "properties/material_copies.h"

namespace vantel {

// --- Transfer onto the mesh ------------------------------------------------------------------------
// Puts the stored thickness of surface ISUR onto the elements of its own
// mesh; nothing for an unmeshed surface. Entered and left with auxiliary 1 current.
void XFRTHK(int ISUR);
// Sets the section slots of ELEMENT (in mesh selection SELECTION) to the
// thickness sections of the stored expression's values at its nodes, node by
// node until one cannot be evaluated. Entered and left with selection
// SELECTION current; false when a database could not be made current.
bool thickness_from_expression(int element, int expression, int selection, ThicknessSections& sections);
// The caution against ONLY-BETWEEN in a thickness, five times, when the
// expression just read used it.
void thickness_caution();

}  // namespace vantel

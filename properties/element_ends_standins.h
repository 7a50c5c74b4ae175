// The end points of a two-node element, as far as the geometry kernel needs
// them (the element length) before the properties subsystem is built.
//
// The stand-in reads the coordinates of the element's end nodes as they are;
// the element's eccentricities are not added yet.
#pragma once

#include <span>

namespace vantel {

// --- Element geometry -----------------------------------------------------------------
// X1, X2 = the coordinates of the first and the last node of element IPEL (in
// the current database); IOPT 2 asks for them without eccentricities. IERR 1
// when IPEL is NONE or not an element of at least two nodes; X1 and X2 are
// then left as they were.
void ELMEND(int IPEL, int IOPT, std::span<float> X1, std::span<float> X2, int& IERR);

}  // namespace vantel

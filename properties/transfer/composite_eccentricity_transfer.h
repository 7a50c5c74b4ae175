// Composite layers and beam eccentricity offsets onto the finite-element model.
//
// XFRGSW copies a layered composite (kind 2 of the composite store: its list
// of plate and stiffener layers) from the geometry's store into the
// finite-element model's, with the materials, eccentricities, thickness
// sections and beam sections its layers refer to; a composite is copied once
// and found again by its keys.
//
// ECCNOD adds the offsets of one eccentricity definition of a line into the
// six values per node of a beam element, in global axes: mode 1 the offset
// given in the element's local axes (each component a number or a stored
// expression evaluated at the node), mode 3 the same at the node of one end
// point only, modes 2 and 4 the section's outline point (first or last) turned
// into global axes and, on a supporting shell, measured from the shell's
// surface. Nothing is added for an element whose axes cannot be formed or are
// not orthonormal within real setting 231.
#pragma once

#include <span>

namespace vantel {

// --- Composites --------------------------------------------------------------------------------
// IFGSW = the copy in database selection ISEL of layered composite IGSW, found
// or made; not set for a composite record of another kind. The third argument
// is not read. Entered and left with auxiliary 1 current.
void XFRGSW(int IGSW, int& IFGSW, int IUNUSED, int ISEL);

// --- Beam eccentricities ----------------------------------------------------------------------
// R(6 * (i - 1) + 1 .. + 3) += the offset of node i (1..NNOD) of beam element
// IELEM of selection ISEL for eccentricity MODE with values V (3) and
// expressions or end point X (4, NONE where not given); ICLEAR not 0 zeroes
// the 6 * NNOD values first. Selection ISEL current.
void ECCNOD(int ISEL, int ICLEAR, int IELEM, int MODE, std::span<const float> V, std::span<const int> X,
            std::span<float> R, int NNOD);
// ECC(6 * (k - 1) + 1 .. 6 * k) of node k (1..NNOD) of beam element IELEM of
// line ILIN in selection ISEL get the offsets of the line's eccentricity
// record RVALS/IVALS (its method, expressions and end point) added; IEND the
// part of the line the record applies to (0 the whole line, 1 the first end,
// 2 the second end). Entered and left with auxiliary 1 current.
void ECCBMN(int ISEL, int ILIN, int IELEM, int IEND, std::span<float> ECC, std::span<const float> RVALS,
            std::span<const int> IVALS, int NNOD);

}  // namespace vantel

// Transfers that CONNECT runs on a line's or a surface's elements and that
// the element-property transfer will provide: the node eccentricities of a
// beam element from one eccentricity record of its line, and the copy of a
// layered composite in the finite-element model.
//
// Stand-ins with final names and arguments until the element-property
// transfer is built: ECCBMN leaves the node values as the caller filled
// them; XFRGSW makes no copy, so the elements of a surface keep the
// composite they had. (The property-chain search GTGPRL is in
// properties/transfer/shell_systems_hinges.h.)
#pragma once

#include <span>

namespace vantel {

// --- Beam eccentricities ----------------------------------------------------------------------
// ECC(6 * (k - 1) + 1 .. 6 * k) = the six eccentricity values of node k
// (1..NNOD) of beam element IELEM of line ILIN in database selection ISEL,
// combined with what ECC holds from the eccentricity record RVALS/IVALS of the
// line; IEND the part of the line the record applies to (0 the whole line, 1
// the first end, 2 the second end).
void ECCBMN(int ISEL, int ILIN, int IELEM, int IEND, std::span<float> ECC, std::span<const float> RVALS,
            std::span<const int> IVALS, int NNOD);

// --- Composites --------------------------------------------------------------------------------
// IFGSW = the copy in database selection ISEL of layered composite IGSW, found
// or made with the materials, sections and eccentricities of its layers; the
// third argument is not read. Entered and left with auxiliary 1 current.
void XFRGSW(int IGSW, int& IFGSW, int IUNUSED, int ISEL);

}  // namespace vantel

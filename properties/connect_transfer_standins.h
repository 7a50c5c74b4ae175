// Transfers that CONNECT runs on a line's or a surface's elements and that
// the element-property transfer will provide: the node eccentricities of a
// beam element from one eccentricity record of its line, the copy of a
// layered composite in the finite-element model, and the search of an item's
// property chain for records of one type code.
//
// Stand-ins with final names and arguments until the element-property
// transfer is built: GTGPRL walks the chain as it will; ECCBMN leaves the
// node values as the caller filled them; XFRGSW makes no copy, so the
// elements of a surface keep the composite they had.
#pragma once

#include <span>

namespace vantel {

// --- Property chains ------------------------------------------------------------------------
// IREC = the first record of type code ICODE from IFIRST on: with IFLAG 1 on
// entry IFIRST itself may be it, with IFLAG 0 the search starts after it.
// IREC NONE and IFLAG 0 when there is none; IFLAG 1 when one was found.
void GTGPRL(int IFIRST, int ICODE, int& IFLAG, int& IREC);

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

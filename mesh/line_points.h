// The direction of a line at one of its end points, as the surface boundary
// list and the corner tests of imported surfaces use it.
#pragma once

#include <span>

namespace vantel {

// VECTOR (3 reals) runs from point IPNT to where the first inner node of line
// ILIN would lie with an even parametric division: the chord of one element
// into the line from that end. Zero for a NONE line or a point that is
// neither end. A line of no elements is taken as one element long.
void LINPTS(int ILIN, int IPNT, std::span<float> VECTOR);

}  // namespace vantel

// The outline of a beam section, as the eccentricity transfer asks for it
// before the mesh display draws sections.
//
// Stand-in with its final name and arguments: it gives no outline point, so
// that an eccentricity measured from the section's outline leaves the node
// offsets as they are.
#pragma once

#include <span>

namespace vantel {

// --- Section outlines ------------------------------------------------------------------------
// The outline points of section ISECT for IMODE (2: the full outline, its
// first point the reference point on top of the section), three reals each in
// the section's own axes, into POINTS; the outline's point numbers into
// OUTLINE; INDEX the first point's index and NPTS the count (0: no outline).
void GEOSCT(int ISECT, int IMODE, std::span<float> POINTS, std::span<int> OUTLINE, int& INDEX, int& NPTS);

}  // namespace vantel

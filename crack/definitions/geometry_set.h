// The sets of generated geometry: when a connector part is complete, every
// point, line, surface and body of its set records the set as one of its
// referrers, so that the geometry's own referrer lists show the set.
#pragma once

#include <span>

namespace vantel {

// Records set ISET (type 170) as a referrer of each of its members of the
// first NTYPES record types of ITYPES (120 point, 130 line, 140 surface, 150
// body). ISET NONE: "SET DOES NOT EXIST"; NTYPES above 4: "TOO MANY GEOMETRY
// TYPES TO BE MARKED"; nothing is recorded then. A member of another type
// stops the run naming GEOSET.
void GEOSET(int ISET, std::span<const int> ITYPES, int NTYPES);

}  // namespace vantel

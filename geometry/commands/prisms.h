// Prisms and surfaces from line loops: a surface made from three or four
// lines (used by prisms, GENERATE and EXTRUDE), reusing an existing surface
// of exactly those lines when asked; DEFINE PRISM and CHANGE PRISM join the
// vertices of a top and a bottom surface of equal line counts by straight
// lines and make a four-sided side surface per boundary line.
#pragma once

#include <span>
#include <string>

namespace vantel {

// A surface from the lines ILINS (4 slots; a NONE slot is left out) with the
// vertices IPNTS at which they start, every vertex a mesh corner. IRES: 0 a
// new four-sided surface, 2 a new three-sided one, 1 an existing surface of
// exactly these lines taken (only with IREUSE not 0; IREUSD 1), 3, 4 or 5 no
// surface as only 2, 1 or 0 lines were given; a negative IRES is the failed
// creation's status (-1 for a failure without one), with ISUR NONE. A new
// four-sided surface gets the transformation ITRN (NONE for none); every new
// surface gets the surface defaults.
void MAKSUR(std::string& NAME, int NCAP, int& NCHAR, std::span<const int> ILINS, std::span<const int> IPNTS,
            int ISHAPE, int IREUSE, int& ISUR, int& IREUSD, int& IRES, int ITRN);

}  // namespace vantel

// The guiding plane of the beam axes of a line (the LOCAL-COORDINATE-BEAM
// property): a plane code (1 YX-PLANE, 2 ZX-PLANE, 0 none) and a direction
// vector kept in the line record, from which the beam elements of the line
// take their local axes.
#pragma once

#include <span>

namespace vantel {

// --- Guiding plane of a line ---------------------------------------------------------------
// Stores plane code ICODE (word 37) and the direction DIR (three reals, words
// 38-40) in line ILIN.
void PLCBLN(int ILIN, int ICODE, std::span<const float> DIR);

}  // namespace vantel

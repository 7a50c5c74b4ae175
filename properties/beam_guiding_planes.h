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

// --- The guiding-direction question -------------------------------------------------------------
// GUIDING-POINT-DIRECTION: the three components of VECTOR (prompts -1043 to
// -1045, defaults 0, the Z default 1 when X and Y are 0); a null vector gives
// "INCORRECT GUIDING POINT DIRECTION", steps the input back and asks the three
// again. False on an interrupt.
bool ask_guiding_direction(std::span<float> VECTOR);

}  // namespace vantel

// The local axes of the beam elements of a meshed line: each node of a beam
// element keeps an orientation vector (its local z axis), computed from the
// line's guiding plane and direction. They are computed again whenever the
// line's nodes move or its beam orientation changes.
#pragma once

#include <span>

namespace vantel {

// --- Beam axes of a line -----------------------------------------------------------------
// Recomputes and stores the orientation vectors of the beam elements (types 15
// and 23) that line ILINE produced. A computation that fails is retried with
// the step divided by 10, at most ten times for the whole line; an element
// whose axes still fail keeps the vectors it had. Ends with auxiliary 1 current.
void UPDBLA(int ILINE);
// Line ILINE's guiding plane code (1 YX-PLANE, 2 ZX-PLANE) and direction vector.
void GLINGE(int ILINE, int& ICODE, std::span<float> GUIDE);

}  // namespace vantel

// The hidden-line module as the kernel's picture and window code reach it.
//
// Until the module is built its capture is never on, so nothing calls it.
#pragma once

#include <span>

namespace vantel {

// Line capture: POINT in window coordinates, PEN 0 for a move, other for a draw.
void HIDLIN(std::span<const float, 3> POINT, int PEN);

// The window-to-device mapping changed: the module recomputes its forward conversion.
void HIDFWD();

}  // namespace vantel

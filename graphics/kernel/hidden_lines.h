// The hidden-line module as the kernel's picture, window, polygon and fill
// code reach it: while the capture switch is on, the line pipeline, the
// line-pattern collector and the polygon routine hand their output to the
// module (graphics/kernel/hidden/hidden_store.h).
#pragma once

#include <span>

namespace vantel {

// Line capture: POINT in window coordinates, PEN 0 for a move, other for a draw.
void HIDLIN(std::span<const float, 3> POINT, int PEN);

// Polygon capture: N vertices (3 or more) in window coordinates after
// clipping, with the fill code the polygon routine received.
void HIDPOL(std::span<const float> X, std::span<const float> Y, std::span<const float> Z, int N, int CODE);

// Hatch report for the polygon captured last: hatch direction ANGLE (radians)
// and SPACING as they appear in window coordinates.
void HIDHAT(float ANGLE, float SPACING);

// The window-to-device mapping changed: the module recomputes its forward conversion.
void HIDFWD();

}  // namespace vantel

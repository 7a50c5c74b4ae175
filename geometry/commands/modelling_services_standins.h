// Services of the geometry modelling commands that the kernel's intersection
// routines call, as far as they exist before the modelling subsystem is built.
#pragma once

#include <span>

namespace vantel {

// Unpacks the shape ISHP: its kind, two points of its axis (a sphere: the
// centre twice; a plane: the foot of the origin and that plus the normal)
// and its radii at them.
void INISHP(int ISHP, int& KIND, std::span<float> AXIS1, std::span<float> AXIS2, float& R1, float& R2);

}  // namespace vantel

// Services of the geometry modelling commands that the kernel's intersection
// routines call, as far as they exist before the modelling subsystem is built.
#pragma once

#include <span>

namespace vantel {

// The shape tolerance: the coordinate tolerance (real setting 201) times the
// minimum shape radius (real setting 225).
float TOLSHP();
// Reverses the 3-vector V when its third component is negative, or when that
// is zero and its first is negative, or when both are zero and its second is.
void VECSGN(std::span<float> V);
// The straight open curve (order 2) from P1 to P2 and its parameter range.
// Points within the coordinate tolerance: message -504 at severity 1,
// ICRV = NONE and IERR = -1; otherwise IERR is the curve builder's status.
void LINBSP(std::span<const float> P1, std::span<const float> P2, int& ICRV, float& TFIRST, float& TLAST, int& IERR);
// Unpacks the shape ISHP: its kind, two points of its axis (a sphere: the
// centre twice; a plane: the foot of the origin and that plus the normal)
// and its radii at them.
void INISHP(int ISHP, int& KIND, std::span<float> AXIS1, std::span<float> AXIS2, float& R1, float& R2);

}  // namespace vantel

// Spherical coordinates of the local coordinate systems of the geometry.
//
// A point (x, y, z) has the spherical coordinates R, PHI, THETA: R its
// distance from the origin, PHI the polar angle of (x, y) in [0, 360) degrees
// (0 when (x, y) lies within the coordinate tolerance of the z axis), THETA
// the elevation arcsin(z / R) in [-90, 90] degrees, 0 at the origin. Angles
// turn into radians by the model's value of pi (real setting 229); the
// arithmetic is single precision.
#pragma once

#include <span>

namespace vantel {

// --- Spherical coordinates -------------------------------------------------------------
// S = (R, PHI, THETA) of the cartesian point P.
void XYZSPH(std::span<const float> P, std::span<float> S);
// P = the cartesian point of S = (R, PHI, THETA).
void SPHXYZ(std::span<const float> S, std::span<float> P);

}  // namespace vantel

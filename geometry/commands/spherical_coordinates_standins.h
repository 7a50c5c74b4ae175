// Spherical coordinates of the geometry modelling subsystem, as far as the
// geometry kernel's curve copies need them before that subsystem is built.
//
// A point (x, y, z) has the spherical coordinates R, PHI, THETA: R its
// distance from the origin, PHI the polar angle of (x, y) in [0, 360) degrees
// (0 when (x, y) lies within the coordinate tolerance of the axis), THETA the
// elevation arcsin(z / R) in degrees.
#pragma once

#include <span>

namespace vantel {

// --- Spherical coordinates -------------------------------------------------------------
// S = (R, PHI, THETA) of the cartesian point P.
void XYZSPH(std::span<const float> P, std::span<float> S);
// P = the cartesian point of S = (R, PHI, THETA).
void SPHXYZ(std::span<const float> S, std::span<float> P);

}  // namespace vantel

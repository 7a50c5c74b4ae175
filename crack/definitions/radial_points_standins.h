// The radial point placement of the crack and connector generators, as far
// as the mesh coordinate mappings use it before those generators are built.
#pragma once

#include <span>

namespace vantel {

// FOOT (N reals) = P moved radially from the axis A-B onto the cone whose
// radius runs linearly from RA at A to RB at B; DIST the distance moved.
// ISTAT -1 (FOOT = P) when A and B coincide or P lies on the axis, else 0.
void PNTRAD(std::span<const float> P, std::span<const float> A, std::span<const float> B, float RA, float RB,
            int N, float TOL, std::span<float> FOOT, float& DIST, int& ISTAT);

}  // namespace vantel

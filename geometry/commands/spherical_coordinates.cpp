#include "geometry/commands/spherical_coordinates.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/kernel/tolerances_vectors.h"

namespace vantel {

void XYZSPH(std::span<const float> P, std::span<float> S) {
    // The polar angle is the cylindrical one about the z axis.
    std::array<float, 3> rtz{};
    CARCYL(P, rtz);
    const float x = P[0];
    const float y = P[1];
    const float z = P[2];
    const float r = std::sqrt(x * x + y * y + z * z);
    // z / R is clamped: rounding may carry it just past 1 and arcsin would
    // give no number; the origin has the elevation 0.
    float theta = 0.0f;
    if (r > 0.0f) theta = std::asin(std::clamp(z / r, -1.0f, 1.0f)) * 180.0f / TOLPIV();
    S[0] = r;
    S[1] = rtz[1];
    S[2] = theta;
}

void SPHXYZ(std::span<const float> S, std::span<float> P) {
    const float pi = TOLPIV();
    const float r = S[0];
    const float phi = S[1] * pi / 180.0f;
    const float theta = S[2] * pi / 180.0f;
    const float x = r * std::cos(theta) * std::cos(phi);
    const float y = r * std::cos(theta) * std::sin(phi);
    const float z = r * std::sin(theta);
    // P may be S itself.
    P[0] = x;
    P[1] = y;
    P[2] = z;
}

}  // namespace vantel

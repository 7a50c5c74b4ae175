// Stand-ins: spherical coordinates in single precision, angles through the
// model's value of pi.
#include "geometry/commands/spherical_coordinates_standins.h"

#include <array>
#include <cmath>

#include "geometry/kernel/tolerances_vectors.h"

namespace vantel {

void XYZSPH(std::span<const float> P, std::span<float> S) {
    // The polar angle is the cylindrical one about the z axis.
    std::array<float, 3> rtz{};
    CARCYL(P, rtz);
    const float z = P[2];
    const float r = std::sqrt(rtz[0] * rtz[0] + z * z);
    float theta = 0.0f;
    if (r > 0.0f) {
        const float s = z / r;
        theta = std::asin(s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s)) * 180.0f / TOLPIV();
    }
    S[0] = r;
    S[1] = rtz[1];
    S[2] = theta;
}

void SPHXYZ(std::span<const float> S, std::span<float> P) {
    const float pi = TOLPIV();
    const float r = S[0];
    const float phi = S[1] * pi / 180.0f;
    const float theta = S[2] * pi / 180.0f;
    P[0] = r * std::cos(theta) * std::cos(phi);
    P[1] = r * std::cos(theta) * std::sin(phi);
    P[2] = r * std::sin(theta);
}

}  // namespace vantel

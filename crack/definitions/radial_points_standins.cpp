/*
 * Projects a point onto an axis, then shifts it along that perpendicular to a radius interpolated
 * between the axis ends.
 */
#include "crack/definitions/radial_points_standins.h"

#include <cmath>

namespace vantel {

void PNTRAD(std::span<const float> P, std::span<const float> A, std::span<const float> B, float RA, float RB,
            int N, float TOL, std::span<float> FOOT, float& DIST, int& ISTAT) {
    const std::size_t n = static_cast<std::size_t>(N > 0 ? N : 0);
    // Set first, so that both early returns leave FOOT equal to P.
    for (std::size_t i = 0; i < n; ++i) FOOT[i] = P[i];
    DIST = 0.0F;
    ISTAT = -1;
    float ab2 = 0.0F, t = 0.0F;
    for (std::size_t i = 0; i < n; ++i) {
        ab2 += (B[i] - A[i]) * (B[i] - A[i]);
        t += (P[i] - A[i]) * (B[i] - A[i]);
    }
    // Squared lengths are compared; this also keeps the division below from a zero ab2.
    if (ab2 <= TOL * TOL) return;
    t /= ab2;
    float out2 = 0.0F;
    for (std::size_t i = 0; i < n; ++i) {
        const float d = P[i] - (A[i] + t * (B[i] - A[i]));
        out2 += d * d;
    }
    const float out = std::sqrt(out2);
    if (out <= TOL) return;
    // t is not limited to 0 to 1: RA 2, RB 4 and t 1.5 give radius 5.
    const float radius = RA + t * (RB - RA);
    for (std::size_t i = 0; i < n; ++i) {
        const float foot = A[i] + t * (B[i] - A[i]);
        FOOT[i] = foot + radius * (P[i] - foot) / out;
    }
    DIST = std::fabs(out - radius);
    ISTAT = 0;
}

}  // namespace vantel

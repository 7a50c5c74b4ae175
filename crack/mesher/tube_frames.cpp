// Frames and radius values of the tubes of the last tube-tube intersection.
#include "crack/mesher/tube_frames.h"

#include <array>
#include <cmath>

#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "geometry/kernel/tube_intersections.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

// Reads a cylinder or cone's axis from its geometry record, and its foot point, slope and radii
// from the block of the last tube intersection, so that block must already hold this pair of
// tubes. Both getters take a shape that is not the block's first one as the second, without a
// check. The pass word sets the direction of the third axis and the sign of the second slope.
void GETTRN(int SHAPE, std::span<float> FRAME) {
    const float zero = TOLZER();
    int name = 0, kind = 0;
    std::array<int, 3> points{};
    std::array<int, 10> ints{};
    std::array<float, 10> reals{};
    GSHPP(SHAPE, name, kind, points, ints, reals);
    if (kind != 3 && kind != 4) SYSERR("GETTRN");
    const TUBAXS& axes = tube_axes();
    const int which = SHAPE == axes.shape[0] ? 0 : 1;
    const std::array<float, 3> v{reals[5], reals[6], reals[7]};
    const float l = VLENGN(3, v);
    if (!(l > zero)) SYSERR("GETTRN");
    std::array<float, 12> f{};
    const float sign = axes.pass != 0 ? 1.0f : -1.0f;
    for (std::size_t c = 0; c < 3; ++c) {
        f[6 + c] = sign * v[c] / l;
        f[9 + c] = axes.foot[which][c];
    }
    std::array<float, 3> w{};
    PRPVEC(v, 0.0f, w);
    float lw = VLENGN(3, w);
    if (!(lw > zero)) SYSERR("GETTRN");
    for (std::size_t c = 0; c < 3; ++c) f[c] = w[c] / lw;
    std::array<float, 3> second{};
    // Third cross first makes the frame right-handed in both passes. With first (1,0,0), third
    // (0,0,1) gives second (0,1,0), and third (0,0,-1) gives (0,-1,0).
    VCROSS(std::span<const float>(f).subspan(6, 3), std::span<const float>(f).subspan(0, 3), second);
    lw = VLENGN(3, second);
    if (!(lw > zero)) SYSERR("GETTRN");
    for (std::size_t c = 0; c < 3; ++c) f[3 + c] = second[c] / lw;
    for (std::size_t k = 0; k < 12; ++k) FRAME[k] = f[k];
}

void GTBVAL(int SHAPE, float& SLOPE, float& RADIUS, float& RADIUS2) {
    const TUBAXS& axes = tube_axes();
    if (SHAPE == axes.shape[0]) {
        SLOPE = axes.slope[0];
        RADIUS = axes.radius[0];
        RADIUS2 = axes.radius2[0];
        return;
    }
    SLOPE = axes.pass == 0 ? -axes.slope[1] : axes.slope[1];
    RADIUS = axes.radius[1];
    RADIUS2 = axes.radius2[1];
}

}  // namespace vantel

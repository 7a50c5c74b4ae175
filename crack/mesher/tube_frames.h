// The crack mesh generator's getters of the last pair of tubes that the
// cone and cylinder intersection computed: a tube's frame and its radius
// values, read from the tube data block (geometry/kernel/tube_intersections.h).
// The intersection library reads its tubes through them as well.
#pragma once

#include <span>

namespace vantel {

// FRAME (12 reals): the first, second and third axis (unit vectors, the third
// along the shape's axis, reversed in the second pass) and the origin, the
// foot of the common perpendicular on the shape's axis. A shape that is not a
// cylinder or cone, or a degenerate axis, stops the run.
void GETTRN(int SHAPE, std::span<float> FRAME);
// Slope, radius and second radius of the tube SHAPE (the second tube's slope
// negated in the second pass).
void GTBVAL(int SHAPE, float& SLOPE, float& RADIUS, float& RADIUS2);

}  // namespace vantel

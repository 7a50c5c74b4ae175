// Four floats handled by one instruction, for arithmetic on points in space
// (lanes 0 to 2 the coordinates). Each lane does the arithmetic its scalar
// code does, in the same order, so every lane's bits are that code's bits:
// contraction into fused operations is off in every build.
#pragma once

#include <cstring>

namespace vantel {

typedef float Lanes __attribute__((vector_size(16)));

// The point at P in lanes 0 to 2; lane 3 holds the float after it, which the
// caller has and ignores.
inline Lanes load_lanes(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The point at P, which may be the last floats the caller has; lane 3 zero.
inline Lanes point_lanes(const float* p) { return Lanes{p[0], p[1], p[2], 0.0f}; }

// Lanes 0 to 3 of V at P: the point and one float after it, which the caller
// writes again or ignores.
inline void store_lanes(float* p, const Lanes& v) { std::memcpy(p, &v, sizeof v); }

// (a0 + a1) + a2: the sum of a point's three terms as scalar code adds them.
inline float sum3(const Lanes& a) { return a[0] + a[1] + a[2]; }

}  // namespace vantel

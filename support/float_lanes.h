// Four floats handled together, for arithmetic on points in space (lanes 0
// to 2 the coordinates). Plain C++: each lane does the arithmetic its scalar
// code does, in the same order, so every lane's bits are that code's bits
// (contraction into fused operations is off in every build). The loops are
// short and fixed in length; the optimiser turns them into vector
// instructions where the target has them.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>

namespace vantel {

struct Lanes {
    float lane[4];
    float& operator[](std::size_t i) { return lane[i]; }
    float operator[](std::size_t i) const { return lane[i]; }
};

// Lane by lane OP(A, B).
template <typename Op>
inline Lanes lane_by_lane(const Lanes& a, const Lanes& b, Op op) {
    Lanes r;
    for (std::size_t i = 0; i < 4; ++i) r[i] = op(a[i], b[i]);
    return r;
}
// S in every lane.
inline Lanes every_lane(float s) { return Lanes{s, s, s, s}; }

// Lane by lane A op B.
inline Lanes operator+(const Lanes& a, const Lanes& b) { return lane_by_lane(a, b, std::plus<float>()); }
inline Lanes operator-(const Lanes& a, const Lanes& b) { return lane_by_lane(a, b, std::minus<float>()); }
inline Lanes operator*(const Lanes& a, const Lanes& b) { return lane_by_lane(a, b, std::multiplies<float>()); }
inline Lanes operator-(const Lanes& a) { return lane_by_lane(a, a, [](float x, float) { return -x; }); }
// Every lane of A times S, or over S.
inline Lanes operator*(const Lanes& a, float s) { return a * every_lane(s); }
inline Lanes operator*(float s, const Lanes& a) { return every_lane(s) * a; }
inline Lanes operator/(const Lanes& a, float s) { return lane_by_lane(a, every_lane(s), std::divides<float>()); }

// Lane by lane std::max(A, B) and std::min(A, B): B where A < B (B < A),
// else A, so that of equal values (0 and -0 too) the first is kept.
inline Lanes max_lanes(const Lanes& a, const Lanes& b) {
    return lane_by_lane(a, b, [](float x, float y) { return x < y ? y : x; });
}
inline Lanes min_lanes(const Lanes& a, const Lanes& b) {
    return lane_by_lane(a, b, [](float x, float y) { return y < x ? y : x; });
}

// The point at P in lanes 0 to 2; lane 3 holds the float after it, which the
// caller has and ignores.
inline Lanes load_lanes(const float* p) {
    Lanes v;
    std::memcpy(v.lane, p, sizeof v.lane);
    return v;
}

// The point at P, which may be the last floats the caller has; lane 3 zero.
inline Lanes point_lanes(const float* p) { return Lanes{p[0], p[1], p[2], 0.0f}; }

// Lanes 0 to 3 of V at P: the point and one float after it, which the caller
// writes again or ignores.
inline void store_lanes(float* p, const Lanes& v) { std::memcpy(p, v.lane, sizeof v.lane); }

// (a0 + a1) + a2: the sum of a point's three terms as scalar code adds them.
inline float sum3(const Lanes& a) { return a[0] + a[1] + a[2]; }

// Lanes 0 to 2 of V written at P; the float after them is left as it is.
inline void store_point(float* p, const Lanes& v) {
    p[0] = v[0];
    p[1] = v[1];
    p[2] = v[2];
}

// A x B, each lane as scalar code takes it: (a2 b3 - a3 b2, a3 b1 - a1 b3, a1 b2 - a2 b1).
inline Lanes cross_lanes(const Lanes& a, const Lanes& b) {
    return Lanes{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0],
                 a[3] * b[3] - a[3] * b[3]};
}

// The box of the N points at P (N at least 1) into HI and LO: the largest
// and smallest of each coordinate, lane by lane as std::max and std::min
// take them, so each corner is the first point to reach it. Each point is
// read with the float after it, the last one only where ROOM_AFTER says the
// caller has that float.
inline void box_lanes(const float* p, std::size_t n, bool room_after, Lanes& hi, Lanes& lo) {
    const auto at = [&](std::size_t k) { return k + 1 < n || room_after ? load_lanes(p + 3 * k) : point_lanes(p + 3 * k); };
    hi = at(0);
    lo = hi;
    for (std::size_t k = 1; k < n; ++k) {
        const Lanes q = at(k);
        hi = max_lanes(hi, q);
        lo = min_lanes(lo, q);
    }
}

// A 4 x 4 matrix by columns, a column a lane vector: the point (x, y, z, 1)
// seen through it is c1 x + c2 y + c3 z + c4, each coordinate's four terms
// summed in column order (lane 3 the homogeneous w).
struct ColumnLanes {
    Lanes c1, c2, c3, c4;
    explicit ColumnLanes(const float* m)
        : c1(load_lanes(m)), c2(load_lanes(m + 4)), c3(load_lanes(m + 8)), c4(load_lanes(m + 12)) {}
    // The point at P (3 floats) seen through the matrix.
    Lanes seen(const float* p) const { return c1 * p[0] + c2 * p[1] + c3 * p[2] + c4; }
};

// The box of points as they come, lane by lane as box_lanes finds it: the
// largest and smallest of each coordinate, the first point to reach it.
// Starting from the infinities changes no corner of a first point whose
// coordinates are numbers.
struct LanesBox {
    static constexpr float kHuge = std::numeric_limits<float>::infinity();
    Lanes hi{-kHuge, -kHuge, -kHuge, -kHuge};
    Lanes lo{kHuge, kHuge, kHuge, kHuge};
    void add(const Lanes& p) {
        hi = max_lanes(hi, p);
        lo = min_lanes(lo, p);
    }
};

// V over its length sqrt((v1² + v2²) + v3²); V itself where the length is
// not positive.
inline Lanes unit_lanes(const Lanes& v) {
    const float n = std::sqrt(sum3(v * v));
    if (!(n > 0.0f)) return v;
    return v / n;
}

}  // namespace vantel

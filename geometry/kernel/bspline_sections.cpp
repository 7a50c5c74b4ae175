// Plane sections of curves: the first meeting point of a plane with a curve
// piece (a walk over the piece by the knots, then tangent-line refinement),
// a parameter driven onto a plane by tangent steps, and the sides of a plane
// on which a curve lies around a parameter.
//
// Planes and points of fewer than three coordinates are taken into space
// with zeros, so that every intersection is one of a line with a plane in space.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_internal.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

using namespace bspline;

namespace {

// n(1..3) and c of n.x = c.
using Plane = std::array<float, 4>;

Plane plane_in_space(std::span<const float> plane, int d) {
    Plane q{};
    d = std::clamp(d, 1, 3);
    for (int c = 0; c < d; ++c) q[static_cast<std::size_t>(c)] = plane[static_cast<std::size_t>(c)];
    q[3] = plane[static_cast<std::size_t>(d)];
    return q;
}

struct Side {
    float dist;
    float side;
};

Side side_of(const Point& p, const Plane& plane) {
    Point foot{};
    Side s{};
    VPRJPL(p, plane, 3, foot, s.dist, s.side);
    return s;
}



void put_point(std::span<float> out, const Point& p, int d) {
    const auto n = std::min(out.size(), static_cast<std::size_t>(std::clamp(d, 1, 3)));
    for (std::size_t c = 0; c < n; ++c) out[c] = p[c];
}

// The offsets from T1 (in the walking direction) of the knots strictly inside
// the piece of length LEN, more than TOL from both ends, in the order met.
std::vector<float> knots_inside(const CurveHeader& c, float t1, float dir, float len, float tol) {
    std::vector<float> u;
    const int last = c.open ? c.last_knot() : c.last_knot() - 1;  // a closed curve's last knot is its first
    for (int i = c.first_knot(); i <= last; ++i) {
        const float t = knot_at(c.id, i);
        const float off = c.open ? dir * (t - t1) : RWRAP(t - t1, 0.0f, c.period());
        if (off > tol && off < len - tol) u.push_back(off);
    }
    std::sort(u.begin(), u.end());
    u.erase(std::unique(u.begin(), u.end()), u.end());
    return u;
}

int steps_for(float g, float spans, float range) {
    return static_cast<int>(spans * g / range) + 1;
}

// The angle in degrees between the unit tangents at T1 and T2.
float turning_angle(int curve, float t1, float t2) {
    Point a = point_at(curve, t1, 1);
    Point b = point_at(curve, t2, 1);
    VUNITN(a, 3, a);
    VUNITN(b, 3, b);
    Point x{};
    VCROSS(a, b, x);
    const float s = std::min(VLENGN(3, x), 1.0f);
    return std::asin(s) * 180.0f / static_cast<float>(M_PI);
}

}  // namespace

void PLNBSL(int CURVE, std::span<const float> PLANE, int D, float T1, float T2, float TOL, float PTOL, float FLAT,
            std::span<float> P, int& IRES, float& T) {
    const CurveHeader c = header_of(CURVE);
    const Plane plane = plane_in_space(PLANE, D);
    const Point p1 = point_at(CURVE, T1);
    const Side s1 = side_of(p1, plane);
    const auto answer = [&](int ires, float t, const Point& p) {
        IRES = ires;
        T = c.wrap(t);
        put_point(P, p, D);
    };
    const auto inside = [&](float t, float tol) {
        int in = 0;
        BSPINR(CURVE, T1, T2, t, tol, in);
        return in != 0;
    };

    // A straight segment: its chord is the curve.
    if (c.open && c.k == 2 && c.coefficients() == 2) {
        const Point p2 = point_at(CURVE, T2);
        Point x{};
        float tl = 0.0f;
        int ires = 0;
        LINPLN(plane, p1, p2, TOL, PTOL, ires, x, tl);
        if (ires == 2) return answer(2, T1, p1);
        if (ires != 1) return answer(0, T1, p1);
        float t = T1, dist = 0.0f;
        int status = 0;
        BSPLOC(CURVE, x, 0.01f * TOL, FLAT, t, dist, status);
        return answer(status == 0 && inside(t, TOL) ? 1 : 0, t, x);
    }

    // Starting on the plane: leaving it, or lying in it.
    if (s1.dist <= TOL) {
        for (int i = c.first_knot() + 1; i <= c.last_knot(); ++i) {
            if (side_of(point_at(CURVE, knot_at(CURVE, i)), plane).dist > TOL) return answer(1, T1, p1);
        }
        return answer(2, T1, p1);
    }

    // The walk from T1 towards T2, by offsets from T1.
    const float dir = c.open && T2 < T1 ? -1.0f : 1.0f;
    float len = c.open ? std::fabs(T2 - T1) : BSPDPR(CURVE, T1, T2);
    if (!c.open && len < TOL) len = c.period();
    const float spans = static_cast<float>(c.last_knot() - c.first_knot());
    const float range = std::max(knot_at(CURVE, c.last_knot()) - knot_at(CURVE, c.first_knot()), TOL);
    std::vector<float> offsets;  // the samples, in walking order
    const auto steps = [&offsets](float from, float to, int n) {
        for (int k = 1; k <= n; ++k) offsets.push_back(from + (to - from) * static_cast<float>(k) / static_cast<float>(n));
    };
    const bool beyond =
        c.open && (std::min(T1, T2) < c.first || std::max(T1, T2) > c.last);
    const std::vector<float> knots = knots_inside(c, T1, dir, len, TOL);
    float last_dist = s1.dist;
    float found = 0.0f;
    int decision = 0;  // 1 on the plane, 2 crossed
    Point p_found{};
    const auto test = [&](float off) {
        const float t = T1 + dir * off;
        const Point p = point_at(CURVE, t);
        const Side s = side_of(p, plane);
        last_dist = s.dist;
        if (s.dist <= TOL) decision = 1;
        else if (s.side != s1.side) decision = 2;
        if (decision != 0) {
            found = t;
            p_found = p;
        }
        return decision != 0;
    };
    const auto walk = [&]() {
        for (const float off : offsets) {
            if (test(off)) return true;
        }
        offsets.clear();
        return false;
    };
    bool decided = false;
    if (beyond) {
        steps(0.0f, len, steps_for(len, spans, range));
        decided = walk();
    } else if (knots.empty()) {
        const int by_angle = static_cast<int>(turning_angle(CURVE, T1, T1 + dir * len) / 10.0f) + 1;
        steps(0.0f, len, std::max(by_angle, steps_for(len, spans, range)));
        decided = walk();
    } else {
        steps(0.0f, knots.front(), steps_for(knots.front(), spans, range));
        decided = walk();
        for (std::size_t j = 0; !decided && j + 1 < knots.size(); ++j) {
            const float span = knots[j + 1] - knots[j];
            steps(knots[j], knots[j + 1], 3.0f * span < last_dist ? 1 : 6);
            decided = walk();
        }
        if (!decided) {
            steps(knots.back(), len, steps_for(len - knots.back(), spans, range));
            decided = walk();
        }
    }
    if (!decided) return answer(0, T1 + dir * len, point_at(CURVE, T1 + dir * len));
    if (decision == 1) return answer(1, found, p_found);

    // Refinement: the tangent line's meeting point located back on the piece.
    float t = found;
    for (int round = 1; round <= 100; ++round) {
        const Point p = point_at(CURVE, t);
        const Point dp = point_at(CURVE, t, 1);
        Point q{};
        for (std::size_t i = 0; i < 3; ++i) q[i] = p[i] + dp[i];
        Point x{};
        float tl = 0.0f;
        int ires = 0;
        LINPLN(plane, p, q, TOL, PTOL, ires, x, tl);
        if (ires == 2) return answer(1, t, p);
        if (ires != 1) SYSERR("PLNBSL");
        float dist = 0.0f;
        int status = 0;
        BSPLC2(CURVE, x, T1, T2, 0.01f * TOL, FLAT, t, dist, status);
        if (status != 0) SYSERR("PLNBSL");
        const Point pt = point_at(CURVE, t);
        if (side_of(pt, plane).dist <= TOL) return answer(1, t, pt);
    }
    IRES = -1;
    T = c.wrap(t);
}

void BSPXPL(int CURVE, std::span<const float> PLANE, float T0, float TOL, float PTOL, int& IRES, float& T) {
    const CurveHeader c = header_of(CURVE);
    const Plane plane = plane_in_space(PLANE, c.d);
    T = T0;
    float s = 0.0f;
    for (int step = 1; step <= 100; ++step) {
        const Point p = point_at(CURVE, T);
        Point u = point_at(CURVE, T, 1);
        VUNITN(u, 3, u);
        Point x{};
        float move = 0.0f;
        int ires = 0;
        VLNPLN(p, u, plane, 3, PTOL, ires, move, x);
        if (ires == 1) {
            s = move;
            T += s;
            if (std::fabs(s) <= TOL) {
                IRES = 1;
                T = c.wrap(T);
                return;
            }
        } else {
            // Tangent parallel to the plane: a long step on in the last direction.
            T += s >= 0.0f ? 10.0f : -10.0f;
        }
    }
    IRES = -1;
}

void BSPPSD(std::span<const float> PLANE, int CURVE, float T, float H, float TOL, float& TN, int& ISAME) {
    const CurveHeader c = header_of(CURVE);
    const Plane plane = plane_in_space(PLANE, c.d);
    const Side before = side_of(point_at(CURVE, T - H), plane);
    TN = T + H;
    Side after = side_of(point_at(CURVE, TN), plane);
    // A piece lying in the plane ends the stepping at the end of an open
    // curve's range or after one period of a closed one.
    for (int k = 2; after.dist <= TOL; ++k) {
        const float next = T + static_cast<float>(k) * H;
        const bool past_end = c.open ? (H > 0.0f ? TN >= c.last : TN <= c.first)
                                     : static_cast<float>(k - 1) * std::fabs(H) >= c.period();
        if (past_end || H == 0.0f) {
            ISAME = 1;
            return;
        }
        TN = c.open ? std::clamp(next, c.first, c.last) : next;
        after = side_of(point_at(CURVE, TN), plane);
    }
    ISAME = before.dist <= TOL || before.side == after.side ? 1 : 0;
}

}  // namespace vantel

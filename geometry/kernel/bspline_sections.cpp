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

    // The walk tests each step between two samples as a whole: the signed
    // height over the plane on the start's side, and its rate along the walk
    // at both ends and the middle, give the turning points of the height inside
    // the step (exactly so on a curve of order 4 or less, whose steps all lie
    // within one knot span). A turn that dips to the plane or through it means
    // the first meeting lies before it, though both samples lie on the start's
    // side: a curve that crosses and comes back within one step.
    const float nn = std::hypot(plane[0], plane[1], plane[2]);
    const auto signed_height = [&](const Point& p) {
        return (plane[0] * p[0] + plane[1] * p[1] + plane[2] * p[2] - plane[3]) / nn;
    };
    const float sigma = signed_height(p1) < 0.0f ? -1.0f : 1.0f;
    const auto param = [&](float off) { return T1 + dir * off; };
    const auto height = [&](float off) { return sigma * signed_height(point_at(CURVE, param(off))); };
    const auto rate = [&](float off) {
        const Point d = point_at(CURVE, param(off), 1);
        return sigma * dir * (plane[0] * d[0] + plane[1] * d[1] + plane[2] * d[2]) / nn;
    };
    // The first turning point inside the step A..B (fractions of the step)
    // whose height is not above TOL, or -1.
    const auto dip_in_step = [&](float a, float b, float ra, float rb) {
        const float rm = rate(0.5f * (a + b));
        // The rate as the quadratic q(s) = q0 + q1 s + q2 s^2 through s = 0, 1/2, 1.
        const float q0 = ra;
        const float q1 = 4.0f * rm - 3.0f * ra - rb;
        const float q2 = 2.0f * (ra + rb) - 4.0f * rm;
        std::array<float, 2> roots{-1.0f, -1.0f};
        const float scale = std::max({std::fabs(q0), std::fabs(q1), std::fabs(q2)});
        if (scale == 0.0f) return -1.0f;
        if (std::fabs(q2) <= 1e-6f * scale) {
            if (q1 != 0.0f) roots[0] = -q0 / q1;
        } else {
            const float disc = q1 * q1 - 4.0f * q2 * q0;
            if (disc < 0.0f) return -1.0f;
            const float w = std::sqrt(disc);
            roots = {(-q1 - w) / (2.0f * q2), (-q1 + w) / (2.0f * q2)};
            if (roots[0] > roots[1]) std::swap(roots[0], roots[1]);
        }
        for (const float s : roots) {
            if (s <= 0.0f || s >= 1.0f) continue;
            const float off = a + s * (b - a);
            if (height(off) <= TOL) return off;
        }
        return -1.0f;
    };

    float last_dist = s1.dist;
    float prev = 0.0f;          // the last sample, on the start's side
    float prev_rate = rate(0.0f);
    float lo = 0.0f, hi = 0.0f;  // the step that holds the first meeting
    int decision = 0;            // 1 on the plane at HI, 2 crossed between LO and HI
    const auto test = [&](float off) {
        const float r = rate(off);
        const float dip = dip_in_step(prev, off, prev_rate, r);
        const float at = dip >= 0.0f ? dip : off;
        const float h = dip >= 0.0f ? height(dip) : height(off);
        last_dist = std::fabs(h);
        if (h <= TOL) {
            lo = prev;
            hi = at;
            decision = h >= -TOL ? 1 : 2;
            return true;
        }
        prev = off;
        prev_rate = r;
        return false;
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
    if (!decided) return answer(0, param(len), point_at(CURVE, param(len)));
    if (decision == 1) return answer(1, param(hi), point_at(CURVE, param(hi)));

    // Refinement inside the step LO..HI, which the height leaves the start's
    // side in: the tangent line's meeting point located back on the step, and
    // where that fails or falls outside it, the middle of the step. The step
    // shrinks every round, so the answer is the first meeting, not another
    // one a tangent line may reach.
    const auto offset_of = [&](float t) { return c.open ? dir * (t - T1) : RWRAP(t - T1, 0.0f, c.period()); };
    float off = hi;
    float before = 2.0f * (hi - lo);  // the step's length a round earlier
    for (int round = 1; round <= 100; ++round) {
        // A tangent step that did not halve the step is followed by a halving.
        const bool tangent = hi - lo <= 0.5f * before;
        before = hi - lo;
        const float t = param(off);
        const Point p = point_at(CURVE, t);
        const Point dp = point_at(CURVE, t, 1);
        Point q{};
        for (std::size_t i = 0; i < 3; ++i) q[i] = p[i] + dp[i];
        Point x{};
        float tl = 0.0f;
        int ires = 0;
        LINPLN(plane, p, q, TOL, PTOL, ires, x, tl);
        if (ires == 2) return answer(1, t, p);
        float next = 0.5f * (lo + hi);
        if (ires == 1 && tangent) {
            float tn = t, dist = 0.0f;
            int status = 0;
            BSPLC2(CURVE, x, c.wrap(param(lo)), c.wrap(param(hi)), 0.01f * TOL, FLAT, tn, dist, status);
            const float o = offset_of(tn);
            if (status == 0 && o > lo && o < hi) next = o;
        }
        off = next;
        const float h = height(off);
        if (std::fabs(h) <= TOL) return answer(1, param(off), point_at(CURVE, param(off)));
        if (h > 0.0f) lo = off;
        else hi = off;
    }
    IRES = -1;
    T = c.wrap(param(off));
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

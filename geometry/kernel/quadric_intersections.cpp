// Intersections of planes and spheres with cylinders and cones. A classifier
// decides in closed form what the intersection is; for a general curve a
// sampler walks round the tube along its generators, intersects each with the
// other shape and fits a curve through the points.
//
// The generator of a tube (A, V, r0, k) at the unit direction e across the
// axis runs through A + r0 e with direction V + k e.
#include <array>
#include <cmath>
#include <vector>

#include "geometry/commands/shapes.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/surface_intersections.h"
#include "geometry/kernel/surface_intersections_internal.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {
namespace {

using V3 = std::array<float, 3>;

float dot(std::span<const float> a, std::span<const float> b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 cross(std::span<const float> a, std::span<const float> b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
V3 at3(std::span<const float> X, int from) {
    const auto f = static_cast<std::size_t>(from);
    return {X[f], X[f + 1], X[f + 2]};
}
V3 combine(const V3& a, float s, const V3& b) { return {a[0] + s * b[0], a[1] + s * b[1], a[2] + s * b[2]}; }
void put(std::span<float> X, int at, const V3& v) {
    for (std::size_t i = 0; i < 3; ++i) X[static_cast<std::size_t>(at) + i] = v[i];
}
V3 unit(const V3& v) {
    V3 u{};
    int flag = 0;
    UNITVC(v, 3, 0.0f, u, flag);
    return u;
}

struct Tube {
    V3 a, v;
    float r0, k;
};
Tube tube_of(std::span<const float> TUBE) { return {at3(TUBE, 0), at3(TUBE, 3), TUBE[6], TUBE[7]}; }
V3 generator_point(const Tube& t, const V3& e) { return combine(t.a, t.r0, e); }
V3 generator_direction(const Tube& t, const V3& e) { return combine(t.v, t.k, e); }

// The crossing of the generator at E with the plane; a generator that misses
// it marks a construction that should have produced a point.
V3 plane_crossing(std::span<const float> PLANE, const Tube& t, const V3& e) {
    int ires = 0;
    V3 pt{};
    float param = 0.0f;
    ISLNPL(PLANE, generator_point(t, e), generator_direction(t, e), TOLSHP(), TOLREL(), ires, pt, param);
    if (ires != 1) {
        MSGPUT("A generator of the tube does not cross the plane.");
        SYSERR("PLCOBS");
    }
    return pt;
}

// The two crossings of the generator at E with the sphere, nearer first.
void sphere_crossings(std::span<const float> SPHERE, const Tube& t, const V3& e, V3& near, V3& far) {
    int ires = 0, ierr = 0;
    ISLNSP(generator_point(t, e), generator_direction(t, e), SPHERE.first(3), SPHERE[3], 0.0f, ires, near, far, ierr);
    if (ierr != 0 || ires != 1) {
        MSGPUT("A generator of the tube does not cross the sphere twice.");
        SYSERR("SPCOBS");
    }
}

}  // namespace

void fit_intersection_curve(const std::vector<V3>& points, bool open, int& curve, int& IERR) {
    int hdr = BSPNHD(open, 3, IERR);
    if (IERR != 0) return;
    int prev = hdr;
    for (std::size_t i = 0; i < points.size() && IERR == 0; ++i)
        prev = BSPNDT(points[i], 3, 0, std::span<const int>(), prev, IERR);
    if (IERR == 0) {
        BSPNAU(hdr, static_cast<int>(points.size()), 0);
        const int c = NEWBSP(hdr, 1, 4, 1, IERR);
        if (IERR == 0) curve = c;
    }
    BSPDLC(hdr);
}

void ISPLCO(std::span<const float> PLANE, std::span<const float> TUBE, float TOLS, float TOLR, int ICONE, int& IRES,
            std::span<float> X, int& IERR) {
    IERR = 0;
    IRES = 0;
    for (std::size_t i = 0; i < 13; ++i) X[i] = 0.0f;
    const Tube t = tube_of(TUBE);
    const V3 normal = at3(PLANE, 0);
    const V3 ahat = unit(t.v);
    V3 m = cross(normal, ahat);
    const float mu = std::sqrt(dot(m, m));
    int pres = 0;
    V3 pt{};
    float tc = 0.0f;
    ISLNPL(PLANE, t.a, t.v, TOLS, TOLR, pres, pt, tc);

    if (mu <= TOLR) {  // the axis is perpendicular to the plane
        if (pres != 1) {
            MSGPUT("The axis of the tube does not cross the plane it is perpendicular to.");
            SYSERR("ISPLCO");
        }
        IRES = 1;
        put(X, 0, pt);
        put(X, 3, normal);
        X[6] = std::fabs(t.r0 + t.k * tc);
        return;
    }
    for (float& c : m) c /= mu;
    const V3 w = unit(cross(ahat, m));
    const float delta = dot(normal, ahat);

    float tau = 0.0f;
    if (ICONE == 1) {
        tau = t.k != 0.0f ? -t.r0 / t.k : 0.0f;
        const float rho = std::fabs(t.r0 + t.k * tc);  // the radius where the axis crosses
        if (pres != 0 && std::fabs(delta) >= TOLR && rho < TOLS) {
            // The plane passes through the apex: nothing, one or two generators.
            const V3 q = combine(pt, 1.0f, t.v);
            const float rho1 = std::fabs(rho + t.k);
            int r2 = 0;
            V3 pt2{};
            float t2 = 0.0f;
            ISLNPL(PLANE, q, w, TOLS, TOLR, r2, pt2, t2);
            if (r2 == 0) return;
            if (std::fabs(t2) > rho1 - TOLS) {
                if (std::fabs(t2) >= rho1 + TOLS) return;
                IRES = 2;
                put(X, 0, pt);
                put(X, 3, combine(combine(pt2, rho1, m), -1.0f, pt));
                return;
            }
            const float s = std::sqrt(rho1 * rho1 - t2 * t2);
            IRES = 3;
            put(X, 0, pt);
            put(X, 6, pt);
            put(X, 3, combine(combine(pt2, s, m), -1.0f, pt));
            put(X, 9, combine(combine(pt2, -s, m), -1.0f, pt));
            return;
        }
        if (pres != 0 && std::fabs(delta) < TOLR) {
            // The axis lies in the plane: the two generators in it.
            IRES = 3;
            put(X, 0, generator_point(t, m));
            put(X, 3, generator_direction(t, m));
            const V3 minus_m{-m[0], -m[1], -m[2]};
            put(X, 6, generator_point(t, minus_m));
            put(X, 9, generator_direction(t, minus_m));
            return;
        }
    } else if (std::fabs(delta) < TOLR) {
        // A cylinder parallel to the plane: nothing, one line or two lines.
        const float gap = dot(normal, t.a) - PLANE[3];
        const V3 f = combine(t.a, -gap, normal);
        const float dist = std::fabs(gap);
        if (dist >= t.r0 + TOLS) return;
        if (dist > t.r0 - TOLS) {
            IRES = 2;
            put(X, 0, f);
            put(X, 3, t.v);
            return;
        }
        const float s = std::sqrt(t.r0 * t.r0 - dist * dist);
        IRES = 3;
        put(X, 0, combine(f, s, m));
        put(X, 3, t.v);
        put(X, 6, combine(f, -s, m));
        put(X, 9, t.v);
        return;
    }

    // The general case: the two generators in the plane of the axis and the normal.
    const V3 minus_w{-w[0], -w[1], -w[2]};
    int rp = 0, rm = 0;
    V3 p{};
    float tp = 0.0f, tm = 0.0f;
    ISLNPL(PLANE, generator_point(t, w), generator_direction(t, w), TOLS, TOLR, rp, p, tp);
    ISLNPL(PLANE, generator_point(t, minus_w), generator_direction(t, minus_w), TOLS, TOLR, rm, p, tm);
    put(X, 0, w);
    put(X, 3, m);
    const float sp = tp - tau >= 0.0f ? 1.0f : -1.0f;
    const float sm = tm - tau >= 0.0f ? 1.0f : -1.0f;
    const bool both = rp == 1 && rm == 1;
    if (both && (ICONE != 1 || sp * sm >= 0.0f)) {
        IRES = 4;
        return;
    }
    if (rp != 1 && rm != 1) {
        put(X, 0, V3{});
        put(X, 3, V3{});
        return;
    }
    const float pi = TOLPIV();
    const float alpha = std::acos(std::fmin(1.0f, std::fmax(-1.0f, dot(normal, w))));
    const float c = std::fmin(1.0f, std::fmax(-1.0f, std::tan(alpha) * std::sqrt(dot(t.v, t.v)) / t.k));
    float gamma = std::acos(c);
    if (delta > 0.0f) gamma = pi - gamma;
    X[6] = gamma;
    if (std::fabs(gamma) <= TOLR || std::fabs(pi - gamma) <= TOLR) {
        IRES = 5;
        X[7] = 0.0f;
    } else {
        IRES = 6;
        X[7] = 2.0f * pi - gamma;
    }
}

void PLCOBS(std::span<const float> PLANE, std::span<const float> TUBE, int IRES, std::span<const float> X, int& ICRV1,
            int& ICRV2, int& IERR) {
    IERR = 0;
    ICRV1 = NONE();
    ICRV2 = NONE();
    const Tube t = tube_of(TUBE);
    const V3 x1 = at3(X, 0), x2 = at3(X, 3);
    const float two_pi = 2.0f * TOLPIV();
    std::vector<V3> points;
    if (IRES == 4) {
        for (int i = 0; i <= 20; ++i) {
            const float a = static_cast<float>(i) * two_pi / 21.0f;
            const V3 e = combine(V3{std::sin(a) * x1[0], std::sin(a) * x1[1], std::sin(a) * x1[2]}, std::cos(a), x2);
            points.push_back(plane_crossing(PLANE, t, e));
        }
        fit_intersection_curve(points, false, ICRV1, IERR);
        return;
    }
    if (IRES != 5 && IRES != 6) {
        MSGPUT("Unknown kind of plane and tube intersection.");
        SYSERR("PLCOBS");
    }
    float theta1 = X[6];
    if (theta1 < 0.0f) theta1 += two_pi;
    else if (theta1 > two_pi) theta1 -= two_pi;
    float theta2 = theta1 + two_pi;
    if (IRES == 6) {
        theta2 = X[7];
        if (theta2 < theta1) theta2 += two_pi;
        else if (theta2 > theta1 + two_pi) theta2 -= two_pi;
    }
    // Each branch runs between two asymptotic generators, which are left out.
    const auto branch = [&](float start, float span, int& curve) {
        points.clear();
        for (int i = 1; i <= 20; ++i) {
            const float a = start + static_cast<float>(i) * span / 21.0f;
            const V3 e = combine(V3{std::cos(a) * x1[0], std::cos(a) * x1[1], std::cos(a) * x1[2]}, std::sin(a), x2);
            points.push_back(plane_crossing(PLANE, t, e));
        }
        fit_intersection_curve(points, true, curve, IERR);
    };
    branch(theta1, theta2 - theta1, ICRV1);
    if (IRES == 6 && IERR == 0) branch(theta2, theta1 - theta2 + two_pi, ICRV2);
}

void ISSPCO(std::span<const float> TUBE, std::span<const float> SPHERE, float TOLS, float& TOLR, int& IRES,
            std::span<float> X, int& IERR) {
    IERR = 0;
    IRES = 0;
    for (std::size_t i = 0; i < 14; ++i) X[i] = 0.0f;
    const Tube t = tube_of(TUBE);
    const V3 cen = at3(SPHERE, 0);
    const float radius = SPHERE[3];
    const float vv = dot(t.v, t.v);
    const float tf = dot(combine(cen, -1.0f, t.a), t.v) / vv;
    const V3 f = combine(t.a, tf, t.v);
    const V3 to_axis = combine(f, -1.0f, cen);
    const float dist = std::sqrt(dot(to_axis, to_axis));
    V3 axis = unit(t.v);
    VECSGN(axis);

    if (dist <= TOLS) {
        // The centre on the axis: circles about the axis where one generator meets the sphere.
        V3 u{};
        PRPVEC(t.v, TOLS, u);
        if (std::sqrt(dot(u, u)) <= TOLS) {
            MSGPUT("No direction across the axis of the tube.");
            SYSERR("ISSPCO");
        }
        u = unit(u);
        int ires = 0;
        V3 p1{}, p2{};
        ISLNSP(generator_point(t, u), generator_direction(t, u), cen, radius, TOLS, ires, p1, p2, IERR);
        if (IERR != 0 || ires == 0) return;
        const auto circle = [&](const V3& p, int at) {
            const float s = dot(combine(p, -1.0f, cen), t.v) / vv;
            const V3 c = combine(cen, s, t.v);
            const V3 r = combine(p, -1.0f, c);
            put(X, at, c);
            put(X, at + 3, axis);
            X[static_cast<std::size_t>(at) + 6] = std::sqrt(dot(r, r));
        };
        if (ires == 1) {
            IRES = 1;
            circle(p1, 0);
            circle(p2, 7);
        } else if (ires == 2) {
            IRES = 2;
            circle(p1, 0);
        } else {
            MSGPUT("Unknown kind of line and sphere intersection.");
            SYSERR("ISSPCO");
        }
        return;
    }

    // The centre off the axis: the generators in the plane through the axis and the centre.
    V3 e = to_axis;
    for (float& c : e) c /= dist;
    const V3 minus_e{-e[0], -e[1], -e[2]};
    int rp = 0, rm = 0;
    V3 pp{}, pm{}, spare{};
    ISLNSP(generator_point(t, e), generator_direction(t, e), cen, radius, TOLS, rp, pp, spare, IERR);
    if (IERR != 0) return;
    ISLNSP(generator_point(t, minus_e), generator_direction(t, minus_e), cen, radius, TOLS, rm, pm, spare, IERR);
    if (IERR != 0) return;
    if (rp == 0 && rm == 0) return;
    if ((rp == 2 && rm == 0) || (rm == 2 && rp == 0)) {
        IRES = 3;
        put(X, 0, rp == 2 ? pp : pm);
        return;
    }
    V3 n = cross(e, t.v);
    const float ln = std::sqrt(dot(n, n));
    if (ln <= TOLS) {
        MSGPUT("The axis of the tube points at the centre of the sphere.");
        SYSERR("ISSPCO");
    }
    for (float& c : n) c /= ln;
    if (rp == 1 && rm == 1) {
        IRES = 4;
        put(X, 0, e);
        put(X, 3, n);
        return;
    }
    // The sphere cuts one side of the tube, or touches both generators: one
    // closed curve over the generators within a half-angle of the side it
    // cuts (the sampler centres its arc on X(4-6)). The half-angle is that
    // of the cross-section through the centre, by the law of cosines.
    TOLR = TOLREL();
    IRES = 5;
    const V3 side = rp == 1 ? e : minus_e;
    put(X, 0, n);
    put(X, 3, side);
    const float rho = std::fabs(t.r0 + t.k * tf);
    float c = (rho * rho + dist * dist - radius * radius) / (2.0f * dist * rho);
    if (rp == 1) c = -c;  // measured from the far side of the axis
    if (c > 1.0f + TOLR) {
        MSGPUT("The sphere does not reach the tube.");
        SYSERR("ISSPCO");
    }
    X[6] = c <= 1.0f ? std::acos(std::fmax(-1.0f, c)) : 0.0f;
}

void SPCOBS(std::span<const float> SPHERE, std::span<const float> TUBE, int IRES, std::span<const float> X, int& ICRV1,
            int& ICRV2, int& IERR) {
    IERR = 0;
    ICRV1 = NONE();
    ICRV2 = NONE();
    const Tube t = tube_of(TUBE);
    const V3 x1 = at3(X, 0), x2 = at3(X, 3);
    const auto direction = [&](float a) {
        return combine(V3{std::sin(a) * x1[0], std::sin(a) * x1[1], std::sin(a) * x1[2]}, std::cos(a), x2);
    };
    std::vector<V3> near, far;
    V3 p1{}, p2{};
    if (IRES == 4) {
        const float two_pi = 2.0f * TOLPIV();
        for (int i = 0; i <= 20; ++i) {
            sphere_crossings(SPHERE, t, direction(static_cast<float>(i) * two_pi / 21.0f), p1, p2);
            near.push_back(p1);
            far.push_back(p2);
        }
        fit_intersection_curve(near, false, ICRV1, IERR);
        if (IERR == 0) fit_intersection_curve(far, false, ICRV2, IERR);
        return;
    }
    if (IRES != 5) {
        MSGPUT("Unknown kind of sphere and tube intersection.");
        SYSERR("SPCOBS");
    }
    if (X[6] == 0.0f) return;
    // Out along the near points and back along the far ones, the ends kept a
    // little inside the generators that only touch the sphere.
    const float w = std::fabs(X[6]) - std::asin(TOLREL());
    for (int j = 11; j >= -11; j -= 2) {
        sphere_crossings(SPHERE, t, direction(static_cast<float>(j) * w / 11.0f), p1, p2);
        near.push_back(p1);
    }
    for (int j = -9; j <= 9; j += 2) {
        sphere_crossings(SPHERE, t, direction(static_cast<float>(j) * w / 11.0f), p1, p2);
        near.push_back(p2);
    }
    fit_intersection_curve(near, false, ICRV1, IERR);
}

}  // namespace vantel

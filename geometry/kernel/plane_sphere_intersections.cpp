// Closed-form intersections of planes, spheres and lines, and the curve of a
// circle. None of the routines keeps state between calls.
#include <array>
#include <cmath>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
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
float norm(std::span<const float> a) { return std::sqrt(dot(a, a)); }
void put(std::span<float> X, int at, const V3& v) {
    for (std::size_t i = 0; i < 3; ++i) X[static_cast<std::size_t>(at) + i] = v[i];
}
void zero(std::span<float> X, int from, int to) {
    for (int i = from; i < to; ++i) X[static_cast<std::size_t>(i)] = 0.0f;
}

}  // namespace

// The plane is the set of points x with PLANE(0-2)·x = PLANE(3). Putting Q + T V into it gives T =
// (PLANE(3) - n·Q) / (n·V). For PLANE (0,0,1,5), Q (0,0,1), V (0,0,2): s = 2, gap = 4, T = 2, PT =
// (0,0,5). T counts in lengths of V, which need not be a unit vector.
void ISLNPL(std::span<const float> PLANE, std::span<const float> Q, std::span<const float> V, float TOLS, float TOLR,
            int& IRES, std::span<float> PT, float& T) {
    const float s = dot(PLANE, V);
    const float gap = PLANE[3] - dot(PLANE, Q);
    // A line parallel to the plane has to leave before the division by s. IRES 2 means it lies in
    // the plane, 0 that it runs beside it; T and PT are zero in both cases.
    if (std::fabs(s) <= TOLR) {
        IRES = std::fabs(gap) <= TOLS ? 2 : 0;
        T = 0.0f;
        zero(PT, 0, 3);
        return;
    }
    IRES = 1;
    T = gap / s;
    for (std::size_t i = 0; i < 3; ++i) PT[i] = Q[i] + T * V[i];
}

// Solves the quadratic for the parameter along V in its half-coefficient form. Q (-3,0,0), V
// (1,0,0) and a unit sphere at the origin give b = -3, c = 8, disc = 1, so the parameters are 2
// and 4 and the points (-1,0,0) and (1,0,0). IERR is written only on failure, so the caller clears
// it first.
void ISLNSP(std::span<const float> Q, std::span<const float> V, std::span<const float> CEN, float R, float TOL,
            int& IRES, std::span<float> P1, std::span<float> P2, int& IERR) {
    zero(P1, 0, 3);
    zero(P2, 0, 3);
    const float vv = dot(V, V);
    if (vv <= TOL || R <= TOL) {
        IERR = -1;
        return;
    }
    const V3 w{Q[0] - CEN[0], Q[1] - CEN[1], Q[2] - CEN[2]};
    const float b = dot(V, w);
    const float c = dot(w, w) - R * R;
    const float disc = b * b - vv * c;
    if (disc < -TOL) {
        IRES = 0;
    } else if (disc > TOL) {
        IRES = 1;
        const float root = std::sqrt(disc);
        // Since vv is positive, t1 is the smaller parameter, and P1 is the crossing met first when
        // moving along V.
        const float t1 = (-b - root) / vv, t2 = (-b + root) / vv;
        for (std::size_t i = 0; i < 3; ++i) {
            P1[i] = Q[i] + t1 * V[i];
            P2[i] = Q[i] + t2 * V[i];
        }
    } else {
        // A discriminant within TOL of zero counts as touching: the root is dropped, P1 is the
        // point of the line closest to the centre and P2 stays zero.
        IRES = 2;
        const float t = -b / vv;
        for (std::size_t i = 0; i < 3; ++i) P1[i] = Q[i] + t * V[i];
    }
}

// IRES 1 gives the common line as a point in X(0-2) and a unit direction in X(3-5); 2 means the
// same plane and 0 parallel planes apart. IERR is written only on failure.
void ISPLPL(std::span<const float> PLANE1, std::span<const float> PLANE2, float TOLS, float TOLR, int& IRES,
            std::span<float> X, int& IERR) {
    zero(X, 0, 6);
    V3 d = cross(PLANE1, PLANE2);
    const float len = norm(d);
    // The component of the first normal of largest size: any non-zero one
    // gives the same line, the largest keeps the division well conditioned.
    std::size_t h = 0;
    for (std::size_t i = 1; i < 3; ++i)
        if (std::fabs(PLANE1[i]) > std::fabs(PLANE1[h])) h = i;
    if (std::fabs(PLANE1[h]) <= TOLS) {
        IERR = -1;
        return;
    }
    if (len > TOLR) {
        for (float& c : d) c /= len;
        VECSGN(d);
        // w lies in the first plane and is perpendicular to the common line, so moving along it
        // from a point of the first plane must reach the second. Planes (0,0,2,6) and (1,0,0,4)
        // give h = 2 and q0 = (0,0,3), and the line passes through (4,0,3).
        const V3 w = cross(PLANE1, d);
        V3 q0{};
        if (std::fabs(PLANE1[3]) >= TOLS) q0[h] = PLANE1[3] / PLANE1[h];
        int ires = 0;
        V3 pt{};
        float t = 0.0f;
        ISLNPL(PLANE2, q0, w, TOLS, TOLR, ires, pt, t);
        if (ires != 1) {
            MSGPUT("Constructed point of the first plane does not cross the second plane.");
            SYSERR("ISPLPL");
        }
        // The foot of the global origin on the line through pt along d.
        const float along = -dot(pt, d);
        for (std::size_t i = 0; i < 3; ++i) X[i] = pt[i] + along * d[i];
        put(X, 3, d);
        IRES = 1;
        return;
    }
    // For parallel planes the second normal is ratio times the first, so the offsets must be
    // compared at the same scale: (0,0,1,2) and (0,0,-2,-4) have ratio -2 and are one plane.
    const float ratio = PLANE2[h] / PLANE1[h];
    if (std::fabs(ratio) <= TOLS) {
        IERR = -1;
        return;
    }
    IRES = std::fabs(PLANE2[3] - ratio * PLANE1[3]) <= TOLS ? 2 : 0;
}

void ISPLSP(std::span<const float> PLANE, std::span<const float> CEN, float R, float TOLS, int& IRES,
            std::span<float> X, int& IERR) {
    zero(X, 0, 7);
    if (R <= TOLS) {
        IERR = -1;
        return;
    }
    // The normal may have any length other than zero; distance, foot and axis are all divided by
    // m.
    const float m = norm(PLANE);
    if (m < TOLS) {
        IERR = -1;
        IRES = 0;
        return;
    }
    // The foot of the centre on the plane and its signed distance.
    const float dist = (dot(PLANE, CEN) - PLANE[3]) / m;
    for (std::size_t i = 0; i < 3; ++i) X[i] = CEN[i] - dist * PLANE[i] / m;
    const float delta = std::fabs(dist);
    if (delta > R + TOLS) {
        IRES = 0;
    } else if (delta >= R - TOLS) {
        IRES = 2;
    } else {
        IRES = 1;
        V3 axis{PLANE[0] / m, PLANE[1] / m, PLANE[2] / m};
        VECSGN(axis);
        put(X, 3, axis);
        // Pythagoras on the sphere radius and the centre's distance: R = 5 and delta = 3 give a
        // circle of radius 4.
        X[6] = std::sqrt(R * R - delta * delta);
    }
}

void ISSPSP(std::span<const float> SPHERE1, std::span<const float> SPHERE2, float TOLS, int& IRES,
            std::span<float> X, int& IERR) {
    (void)IERR;
    zero(X, 0, 7);
    const V3 u{SPHERE2[0] - SPHERE1[0], SPHERE2[1] - SPHERE1[1], SPHERE2[2] - SPHERE1[2]};
    const float delta = norm(u);
    const float r1 = SPHERE1[3], r2 = SPHERE2[3];
    // Concentric spheres have no direction between their centres, so they are settled before the
    // division by delta. IRES 3 means the two are the same sphere.
    if (delta <= TOLS) {
        IRES = std::fabs(r1 - r2) <= TOLS ? 3 : 0;
        return;
    }
    V3 unit{u[0] / delta, u[1] / delta, u[2] / delta};
    if (delta >= r1 + r2 + TOLS) {
        IRES = 0;
        return;
    }
    if (delta > r1 + r2 - TOLS) {
        IRES = 2;
        put(X, 3, unit);
        for (std::size_t i = 0; i < 3; ++i) X[i] = SPHERE1[i] + r1 * unit[i];
        return;
    }
    // One sphere inside the other, touching it from inside or not at all.
    if (delta <= std::fabs(r1 - r2) + TOLS) {
        IRES = 0;
        if (delta < std::fabs(r1 - r2) - TOLS) return;
        IRES = 2;
        put(X, 3, unit);
        // The contact point lies on the far side of the smaller sphere's centre, seen from the
        // larger one. With centres 3 apart, radii 5 and 2 put it at +5 along unit from the first
        // centre, radii 2 and 5 at -2.
        const float to_touch = r1 > r2 ? r1 : -r1;
        for (std::size_t i = 0; i < 3; ++i) X[i] = SPHERE1[i] + to_touch * unit[i];
        return;
    }
    // Distance from the first centre to the plane of the circle. Radii 5 and 5 with centres 6
    // apart give a = 3 and a circle radius of 4. A negative a puts the circle behind the first
    // centre.
    const float a = (delta * delta + r1 * r1 - r2 * r2) / (2.0f * delta);
    IRES = 1;
    for (std::size_t i = 0; i < 3; ++i) X[i] = SPHERE1[i] + a * unit[i];
    // The centre above needs unit as it points from sphere 1 to sphere 2, so VECSGN comes after
    // it.
    VECSGN(unit);
    put(X, 3, unit);
    X[6] = std::sqrt(r1 * r1 - a * a);
}

// Takes X as ISPLSP and ISSPSP leave it for IRES 1: centre, axis, radius. When the fit fails,
// TFIRST and TLAST are not written.
void CIRBSP(std::span<const float> X, int& CURVE, float& TFIRST, float& TLAST, int& IERR) {
    IERR = 0;
    CURVE = NONE();
    int flag = 0;
    V3 axis{};
    UNITVC(X.first(6).subspan(3), 3, 0.0f, axis, flag);
    // U exactly perpendicular to the axis: a vector that is only roughly so
    // would tilt the circle off its plane.
    V3 u{};
    PRPVEC(axis, GCOTOL(), u);
    const float along = dot(u, axis);
    for (std::size_t i = 0; i < 3; ++i) u[i] -= along * axis[i];
    V3 unit_u{};
    UNITVC(u, 3, 0.0f, unit_u, flag);
    if (flag != 0) {
        PRPVEC(axis, 0.0f, u);
        UNITVC(u, 3, 0.0f, unit_u, flag);
    }
    V3 w = cross(axis, unit_u);
    V3 unit_w{};
    UNITVC(w, 3, 0.0f, unit_w, flag);

    // Seventeen equal steps make a full turn, about 21.2 degrees each. The last point stands at 16
    // steps, because the curve is fitted as closed and the first point must not be repeated.
    const float step = 2.0f * TOLPIV() / 17.0f;
    std::vector<V3> points;
    for (int i = 0; i < 17; ++i) {
        const float a = static_cast<float>(i) * step;
        const float c = std::cos(a), s = std::sin(a);
        V3 p{};
        for (std::size_t j = 0; j < 3; ++j) p[j] = X[j] + X[6] * (c * unit_u[j] + s * unit_w[j]);
        points.push_back(p);
    }
    fit_intersection_curve(points, false, CURVE, IERR);
    if (IERR == 0) BSPRNG(CURVE, TFIRST, TLAST);
}

}  // namespace vantel

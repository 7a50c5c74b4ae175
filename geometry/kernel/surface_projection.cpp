// Projection onto planes, cylinders and cones, and the dispatch by surface
// kind of the crack surface records.
#include "geometry/kernel/surface_projection.h"

#include <array>
#include <utility>

#include "cmdinput/command_input.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "geometry/kernel/connector_projection.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/swept_surfaces.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/crack_records.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using P3 = std::array<float, 3>;

constexpr int kPlane = 1;
constexpr int kCylinder = 3;
constexpr int kCone = 4;
constexpr int kConnector = 7;
constexpr int kSwept = 20;

// A crack surface record: for a swept surface (kind 20) word 2 is the path
// curve and word 4 the line whose curve is the profile.
struct Descriptor {
    int kind = 0;
    int shape = 0;
    int sign = 1;
    int path = 0;
    int profile_line = 0;
};

Descriptor descriptor_of(int isrf) {
    Descriptor d;
    int r3 = 0;
    GT510D(isrf, d.kind, d.shape, d.path, r3, d.profile_line, d.sign);
    return d;
}

struct Shape {
    int kind = 0;
    std::array<int, 3> points{};
    std::array<int, 10> ints{};
    std::array<float, 10> reals{};
};

Shape shape_of(int ishp) {
    Shape s;
    int name = 0;
    GSHPP(ishp, name, s.kind, s.points, s.ints, s.reals);
    return s;
}

P3 coordinates(int point) {
    P3 x{};
    GPNTCO(point, x);
    return x;
}

// The plane through the shape's three defining points (its first three
// integers), as a.x = d.
std::array<float, 4> plane_of(const Shape& s) {
    const P3 p1 = coordinates(s.ints[0]);
    const P3 p2 = coordinates(s.ints[1]);
    const P3 p3 = coordinates(s.ints[2]);
    std::array<float, 4> plane{};
    int iok = 0;
    PLN3PT(p1, p2, p3, TOLZER(), TOLREL(), iok, plane);
    return plane;
}

P3 plane_normal(const Shape& s) {
    const std::array<float, 4> plane = plane_of(s);
    P3 n{};
    int iflag = 0;
    UNITVC(plane, 3, TOLZER(), n, iflag);
    return n;
}

// A cylinder or cone with its ends ordered so that A has the smaller radius.
struct Tube {
    P3 a{};
    P3 b{};
    float ra = 0.0f;
    float rb = 0.0f;
};

Tube tube_of(const Shape& s) {
    Tube t;
    const P3 p1 = coordinates(s.ints[0]);
    const P3 p2 = coordinates(s.ints[1]);
    const float r1 = s.reals[0];
    const float r2 = s.reals[1];
    if (s.kind == kCone && r2 < r1) {
        t.a = p2;
        t.b = p1;
        t.ra = r2;
        t.rb = r1;
    } else {
        t.a = p1;
        t.b = p2;
        t.ra = r1;
        t.rb = s.kind == kCone ? r2 : r1;
    }
    return t;
}

P3 sub(const P3& x, const P3& y) { return {x[0] - y[0], x[1] - y[1], x[2] - y[2]}; }
P3 along(const P3& x, float s, const P3& d) { return {x[0] + s * d[0], x[1] + s * d[1], x[2] + s * d[2]}; }
P3 cross(const P3& x, const P3& y) {
    P3 c{};
    VCROSS(x, y, c);
    return c;
}
P3 unit(const P3& x) {
    P3 u{};
    VUNITN(x, 3, u);
    return u;
}
bool is_zero(const P3& x) { return VLENGN(3, x) <= TOLZER(); }

// A unit direction across the axis AB when the wanted one is parallel to it.
P3 across_axis(const Tube& t) {
    P3 w{};
    PRPVEC(sub(t.a, t.b), TOLZER(), w);
    return unit(w);
}

// The normalised part of N perpendicular to the generator direction G.
P3 off_generator(const P3& g, const P3& n) { return unit(cross(g, cross(n, g))); }

void unsupported_kind() {
    MSGPUT("SHAPE TYPE NOT YET IMPLEMENTED IN PROSRF");
    MSGUSE(-1);
}

void not_implemented_pair() {
    MSGPUT("SRF TYPE IS NOT IMPLEMENTED");
    MSGUSE(0);
}

// The unit normal of shape S at P by the shape's own kind; false when the kind
// has no normal here.
bool shape_normal(int ishp, const Shape& s, std::span<const float> p, P3& n, int& ierr) {
    if (s.kind == kPlane) {
        n = plane_normal(s);
        return true;
    }
    if (s.kind == kCylinder || s.kind == kCone) {
        CONNRM(ishp, p, 0, n, ierr);
        return true;
    }
    return false;
}

}  // namespace

void PROCYL(int ISHP, std::span<const float> P, float DIST, int ISIGN, std::span<float> Q, int& IERR) {
    IERR = 0;
    const Shape s = shape_of(ISHP);
    const Tube t = tube_of(s);
    P3 foot{};
    float d = 0.0f, par = 0.0f;
    VPRJLN(P, t.a, t.b, 3, foot, d, par);
    P3 n{};
    if (d <= TOLZER()) {
        n = unit(cross({0.0f, 1.0f, 0.0f}, sub(t.a, t.b)));
        // An axis along y gives no direction from (0, 1, 0): any direction
        // across the axis puts the point on the surface.
        if (is_zero(n)) n = across_axis(t);
    } else {
        n = unit(sub(P3{P[0], P[1], P[2]}, foot));
    }
    P3 q{};
    if (s.kind == kCone) {
        const P3 g1 = along(t.a, t.ra, n);
        const P3 g2 = along(t.b, t.rb, n);
        P3 foot2{};
        VPRJLN(P, g1, g2, 3, foot2, d, par);
        const P3 m = off_generator(sub(g2, g1), n);
        q = along(foot2, static_cast<float>(ISIGN) * DIST, m);
    } else {
        q = along(foot, t.ra + static_cast<float>(ISIGN) * DIST, n);
    }
    for (std::size_t k = 0; k < 3; ++k) Q[k] = q[k];
}

void CONNRM(int ISHP, std::span<const float> P, int /*IDUM*/, std::span<float> N, int& /*IERR*/) {
    const Shape s = shape_of(ISHP);
    if (s.kind != kCylinder && s.kind != kCone) SYSERR("CONNRM");
    const Tube t = tube_of(s);
    P3 foot{};
    float d = 0.0f, par = 0.0f;
    VPRJLN(P, t.a, t.b, 3, foot, d, par);
    P3 n{};
    if (d <= TOLZER()) {
        n = {0.0f, 1.0f, 0.0f};
        // (0, 1, 0) along the axis is no normal: take a direction across it.
        if (is_zero(cross(n, unit(sub(t.a, t.b))))) n = across_axis(t);
    } else {
        n = unit(sub(P3{P[0], P[1], P[2]}, foot));
    }
    if (s.kind == kCone) {
        const P3 g = sub(along(t.b, t.rb, n), along(t.a, t.ra, n));
        n = off_generator(g, n);
    }
    for (std::size_t k = 0; k < 3; ++k) N[k] = n[k];
}

void PROSRF(int ISRF, std::span<const float> P, float DIST, std::span<float> Q) {
    const Descriptor d = descriptor_of(ISRF);
    const float sign = static_cast<float>(d.sign);
    switch (d.kind) {
    case kPlane: {
        const Shape s = shape_of(d.shape);
        const std::array<float, 4> plane = plane_of(s);
        P3 foot{};
        float dist = 0.0f, side = 0.0f;
        VPRJPL(P, plane, 3, foot, dist, side);
        const P3 q = along(foot, sign * DIST, plane_normal(s));
        for (std::size_t k = 0; k < 3; ++k) Q[k] = q[k];
        return;
    }
    case kCylinder:
    case kCone: {
        int ierr = 0;
        PROCYL(d.shape, P, DIST, d.sign, Q, ierr);
        if (ierr != 0 && ierr != 1) SYSERR("PROSRF");
        return;
    }
    case kConnector: {
        int ierr = 0;
        if (DIST == 0.0f) {
            const int connector = shape_of(d.shape).points[0];
            int flag = 0;
            GCNPRT(connector, flag);
            int icurve = NONE();
            float t = 0.0f;
            if (flag == 1) {
                int nstart = 0, nprof = 0, nseg = 0;
                PROSTH(ISRF, P, nstart, nprof, nseg, icurve, t, Q, ierr);
            } else {
                int kind = 0;
                GCNKND(connector, kind);
                PROTAX(connector, kind, P, icurve, t, Q, ierr);
            }
        } else {
            // Without a normal (status 1) Q stays at the projected point.
            P3 n{};
            NRMCNC(ISRF, P, Q, n, ierr);
            if (ierr == 0) {
                for (std::size_t k = 0; k < 3; ++k) Q[k] += sign * DIST * n[k];
            }
        }
        if (ierr != 0 && ierr != 1) SYSERR("PROSRF");
        return;
    }
    case kSwept: {
        // The nearest point of the swept surface; no offset is applied.
        int profile = NONE(), iword = 0;
        float t1 = 0.0f, t2 = 0.0f;
        GLINCV(d.profile_line, profile, iword, t1, t2);
        float tp = 0.0f, dist = 0.0f;
        int ierr = 0;
        BSPCLP(ISRF, d.path, profile, P, GCOTOL() / 10.0f, TOLZER(), tp, Q, dist, ierr);
        if (ierr != 0) SYSERR("PROSRF");
        return;
    }
    default:
        unsupported_kind();
        NEWTRY(1);
        return;
    }
}

void SRFNRM(int ISRF, std::span<const float> P, std::span<float> N, int& IERR) {
    IERR = 0;
    const Descriptor d = descriptor_of(ISRF);
    P3 n{};
    int ierr = 0;
    if (d.kind == kPlane || d.kind == kCylinder || d.kind == kCone) {
        const Shape s = shape_of(d.shape);
        shape_normal(d.shape, s, P, n, ierr);
        if (ierr != 0) SYSERR("SRFNRM");
    } else if (d.kind == kConnector) {
        P3 q{};
        NRMCNC(ISRF, P, q, n, ierr);
        if (ierr != 0) SYSERR("SRFNRM");
    } else if (d.kind == kSwept) {
        // A swept surface's record names a shape whose normal stands for the
        // surface's; without one there is no normal.
        if (d.shape == NONE() || !shape_normal(d.shape, shape_of(d.shape), P, n, ierr) || ierr != 0) {
            IERR = 1;
            return;
        }
    } else {
        unsupported_kind();
        return;
    }
    for (std::size_t k = 0; k < 3; ++k) N[k] = n[k];
}

void SRFTNG(int ISRF1, int ISRF2, std::span<const float> P, std::span<float> T, std::span<float> V1,
            std::span<float> V2) {
    P3 t{T[0], T[1], T[2]};
    t = unit(t);
    for (std::size_t k = 0; k < 3; ++k) T[k] = t[k];
    const Descriptor d1 = descriptor_of(ISRF1);
    const Descriptor d2 = descriptor_of(ISRF2);

    // The normal of a surface of kind 1, 3 or 4 at P.
    auto normal = [&](int isrf, const Descriptor& d) {
        P3 n{};
        if (d.kind == kPlane) {
            n = plane_normal(shape_of(d.shape));
        } else {
            int ierr = 0;
            SRFNRM(isrf, P, n, ierr);
        }
        return n;
    };
    auto simple = [](const Descriptor& d) { return d.kind == kPlane || d.kind == kCylinder || d.kind == kCone; };

    if (simple(d1)) {
        P3 n1 = normal(ISRF1, d1);
        n1 = {n1[0] * static_cast<float>(d1.sign), n1[1] * static_cast<float>(d1.sign),
              n1[2] * static_cast<float>(d1.sign)};
        const P3 v1 = unit(cross(t, n1));
        for (std::size_t k = 0; k < 3; ++k) V1[k] = v1[k];
    } else if (d1.kind == kConnector) {
        P3 q{}, n1{};
        int ierr = 0;
        NRMCNC(ISRF1, P, q, n1, ierr);
        n1 = unit(n1);
        P3 v1 = unit(cross(n1, t));
        P3 v2 = unit(cross(t, n1));
        if (d1.sign == 1 || d2.sign == 1) std::swap(v1, v2);
        for (std::size_t k = 0; k < 3; ++k) {
            V1[k] = v1[k];
            V2[k] = v2[k];
        }
    } else {
        not_implemented_pair();
    }
    if (!simple(d2)) {
        if (d1.kind != kConnector) not_implemented_pair();
        return;
    }
    P3 n2 = normal(ISRF2, d2);
    n2 = {n2[0] * static_cast<float>(d2.sign), n2[1] * static_cast<float>(d2.sign),
          n2[2] * static_cast<float>(d2.sign)};
    const P3 v2 = unit(cross(n2, t));
    for (std::size_t k = 0; k < 3; ++k) V2[k] = v2[k];
}

}  // namespace vantel

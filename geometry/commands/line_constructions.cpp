/*
 * Builds the B-spline curve of a line from its definition. LINGEO reads the end points and calls
 * the construction for the kind; most collect or sample points, interpolate them with
 * curve_through and return the curve with the parameters of the line's ends. An intersection takes
 * its curves from INCRBS instead: INTTWO picks one of two, INTLOC places the ends and CHKCIR
 * judges the arc of a circle. The caller owns a returned curve. Refused geometry shows in IREP,
 * failures of the curve library in ISTAT.
 */
#include "geometry/commands/line_constructions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "frame/numbered_messages.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"
#include "geometry/commands/spherical_coordinates.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/surface_intersections.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Vec = std::array<float, 3>;

constexpr int kUsable = 5;
constexpr int kTooClose = 8;
constexpr int kNotBuilt = 6;

Vec coordinates(int point) {
    Vec p{};
    GPNTCO(point, p);
    return p;
}

Vec vec(std::span<const float> p) { return {p[0], p[1], p[2]}; }

// The open curve of ORDER through POINTS. NONE with IERR the builder's
// status on failure.
int curve_through(std::span<const Vec> points, int order, int& IERR) {
    // One buffer for every curve: NEWBSP has taken the values when it returns.
    static std::vector<float> values;
    values.clear();
    for (const Vec& p : points) values.insert(values.end(), p.begin(), p.end());
    const int curve = NEWBSP(values, 3, order, IERR);
    return IERR == 0 ? curve : NONE();
}

// The parameter of the INDEX-th (from 1) interpolation point of CURVE.
float point_parameter(int curve, int index) {
    // Arcs and local curves run past the line's ends, so those ends are found by their
    // interpolation points and not by the range of the whole curve.
    int list = NONE();
    BSPLNK(curve, list);
    float t = 0.0f;
    BSPPLV(list, index, t);
    return t;
}

Vec at(int curve, float t) {
    Vec p{};
    BSPVAL(curve, t, 0, p);
    return p;
}

void drop(int& curve) {
    // A dropped curve becomes NONE, so dropping it again does nothing.
    if (curve != NONE()) BSPDEL(curve);
    curve = NONE();
}

}  // namespace

// --- The dispatcher -----------------------------------------------------------------------------------

void LINGEO(int KIND, int IPS, int IPE, std::span<const int> ITEMS, int NPNT, int& IREP, int& ICRV, float& TFIRST,
            float& TLAST, int& ISAME, int& ISTAT, std::span<const float> A, std::span<const float> B,
            std::span<const float> SYSTEM) {
    ISTAT = 0;
    ISAME = 1;
    ICRV = NONE();
    IREP = 0;
    const Vec p1 = coordinates(IPS), p2 = coordinates(IPE);
    switch (KIND) {
    case 1:
    case 8:
        LINBSP(p1, p2, ICRV, TFIRST, TLAST, ISTAT);
        // A -1 is a refusal already reported, so it moves into IREP and ISTAT goes back to 0.
        // Other failures leave IREP at the usable code, so a caller must look at ISTAT as well.
        IREP = ISTAT == -1 ? kTooClose : kUsable;
        if (ISTAT == -1) ISTAT = 0;
        break;
    case 2:
        ARCBSP(p1, p2, coordinates(ITEMS[0]), ICRV, TFIRST, TLAST, ISTAT);
        IREP = ISTAT == -1 ? kNotBuilt : kUsable;
        if (ISTAT == -1) ISTAT = 0;
        break;
    case 3:
        INTSBS(p1, p2, ITEMS, IREP, ICRV, TFIRST, TLAST, ISAME, ISTAT);
        break;
    case 4:
    case 5:
        SPLBSP(p1, p2, ITEMS[0], NPNT, KIND, ICRV, TFIRST, TLAST, ISTAT);
        IREP = kUsable;
        break;
    case 6:
    case 7:
        LCLBSP(KIND, ICRV, TFIRST, TLAST, ISTAT, A, B, SYSTEM);
        IREP = kUsable;
        break;
    default:
        return;
    }
    if (ISTAT != 0) drop(ICRV);
}

// --- Constructions ------------------------------------------------------------------------------------

void LINBSP(std::span<const float> P1, std::span<const float> P2, int& ICRV, float& TFIRST, float& TLAST, int& IERR) {
    ICRV = NONE();
    TFIRST = 0.0f;
    TLAST = 0.0f;
    IERR = 0;
    if (VDISTN(3, P1, P2) <= GCOTOL()) {
        MESMSG(-504);
        MSGUSE(1);
        IERR = -1;
        return;
    }
    const std::array<Vec, 2> ends{vec(P1), vec(P2)};
    ICRV = curve_through(ends, 2, IERR);
    if (ICRV != NONE()) BSPRNG(ICRV, TFIRST, TLAST);
}

void ARCBSP(std::span<const float> P1, std::span<const float> P2, std::span<const float> PC, int& ICRV,
            float& TFIRST, float& TLAST, int& IERR) {
    ICRV = NONE();
    IERR = 0;
    const float tol = TOLSHP();
    Vec foot{};
    float dist = 0.0f, t = 0.0f;
    VPRJLN(PC, P1, P2, 3, foot, dist, t);
    // A centre on the line through both ends leaves the plane of the arc undefined, as with a half
    // circle whose centre lies midway between them.
    if (!(dist > tol)) {
        MESMSG(-501);
        MSGUSE(1);
        IERR = -1;
        return;
    }
    // The frame: e1 towards the start, e3 normal to the plane of the arc.
    Vec d1{}, d2{}, e1{}, e2{}, e3{}, n{};
    VSUBN(P1, PC, 3, d1);
    VSUBN(P2, PC, 3, d2);
    const float r1 = VLENGN(3, d1);
    VUNITN(d1, 3, e1);
    // The normal is start cross end, so the end has a positive e2 component and its angle lies
    // between 0 and 180: the arc takes the short way round.
    VCROSS(e1, d2, n);
    VUNITN(n, 3, e3);
    VCROSS(e3, e1, e2);
    std::array<float, 12> system{};
    for (std::size_t i = 0; i < 3; ++i) {
        system[i] = e1[i];
        system[3 + i] = e2[i];
        system[6 + i] = e3[i];
        system[9 + i] = PC[i];
    }
    Vec local{}, end{};
    VDOTN(d2, e1, 3, local[0]);
    VDOTN(d2, e2, 3, local[1]);
    VDOTN(d2, e3, 3, local[2]);
    CARCYL(local, end);
    // The two radii may differ; radius, angle and height then change evenly from start to end. z2
    // is zero but for rounding, as e3 is perpendicular to d2.
    const float r2 = end[0], angle = end[1], z2 = end[2];

    // About one point per 10 degrees and at least 10: 90 degrees give 9 + 1 = 10 points, 175
    // degrees give 17 + 1 = 18.
    const int n_points = std::max(10, static_cast<int>(angle / 360.0f * 36.0f) + 1);
    const float steps = static_cast<float>(n_points - 1);
    const float dr = (r2 - r1) / steps, da = angle / steps, dz = z2 / steps;
    int before = 4, after = 4;
    if (std::fabs(dr) > tol) {
        // Past the end with the smaller radius, the radius would reach zero after r / dr steps, so
        // the extension stops short of the axis. From r1 2 to r2 20 in 9 steps dr is 2, k1 is 0
        // and no point is added before the start. The small subtraction keeps a whole ratio from
        // putting a point on the axis itself.
        const int k1 = static_cast<int>(std::fabs(r1 / dr) - 0.0001f);
        int k2 = 5;
        if (k1 < 5) before = k1;
        else if ((k2 = static_cast<int>(std::fabs(r2 / dr) - 0.0001f)) < 5) after = k2;
        if (k1 < 5 || k2 < 5) {
            MSGPUT("ODD ARC CREATED");
            MSGUSE(0);
        }
    }
    const int total = n_points + before + after;
    std::vector<Vec> points;
    points.reserve(static_cast<std::size_t>(total));
    const float b = static_cast<float>(before);
    for (int k = 0; k < total; ++k) {
        const float s = static_cast<float>(k) - b;
        const Vec cyl{r1 + s * dr, s * da, s * dz};
        Vec xyz{}, global{};
        CYLCAR(cyl, xyz);
        TRFPNT(xyz, system, 0, 0, global);
        points.push_back(global);
    }
    ICRV = curve_through(points, 4, IERR);
    if (ICRV == NONE()) return;
    // Positions count from 1: with 10 points and 4 added at both ends the total is 18, the start
    // is point 5 and the end is point 14.
    TFIRST = point_parameter(ICRV, before + 1);
    TLAST = point_parameter(ICRV, total - after);
}

void SPLBSP(std::span<const float> P1, std::span<const float> P2, int IPARR, int NPNT, int KIND, int& ICRV,
            float& TFIRST, float& TLAST, int& IERR) {
    ICRV = NONE();
    std::vector<Vec> points{vec(P1)};
    const std::vector<int> listed = geometry_words::array_items(IPARR, NPNT);
    // The first and last entries are skipped because P1 and P2 stand for them. The bound k + 1
    // keeps an empty list from wrapping the unsigned size.
    for (std::size_t k = 1; k + 1 < listed.size(); ++k) points.push_back(coordinates(listed[k]));
    points.push_back(vec(P2));
    // Order 4 gives a cubic curve for kind 4, order 2 straight pieces from point to point for kind
    // 5.
    ICRV = curve_through(points, KIND == 4 ? 4 : 2, IERR);
    if (ICRV != NONE()) BSPRNG(ICRV, TFIRST, TLAST);
}

void LCLBSP(int KIND, int& ICRV, float& TFIRST, float& TLAST, int& IERR, std::span<const float> A,
            std::span<const float> B, std::span<const float> SYSTEM) {
    Vec d{};
    VSUBN(B, A, 3, d);
    const float span = KIND == 6 ? std::fabs(d[1]) : std::fabs(d[1]) + std::fabs(d[2]);
    // A span of 90 degrees gives 4 + 1 = 5 points. The least of 3 serves lines whose angles do not
    // change and keeps n - 1 from being zero.
    const int n = std::max(3, static_cast<int>(span / 360.0f * 17.0f) + 1);
    Vec step{};
    VSCALE(d, 1.0f / static_cast<float>(n - 1), 3, step);
    std::vector<Vec> points;
    // Four points are added before A and four after B: with n 5 the 13 points hold A at position 5
    // and B at 9.
    for (int k = 0; k < n + 8; ++k) {
        const float s = static_cast<float>(k - 4);
        const Vec local{A[0] + s * step[0], A[1] + s * step[1], A[2] + s * step[2]};
        Vec xyz{}, global{};
        if (KIND == 6) CYLCAR(local, xyz);
        else SPHXYZ(local, xyz);
        TRFPNT(xyz, SYSTEM, 0, 0, global);
        points.push_back(global);
    }
    ICRV = curve_through(points, 4, IERR);
    if (ICRV == NONE()) return;
    TFIRST = point_parameter(ICRV, 5);
    TLAST = point_parameter(ICRV, n + 4);
}

void INTSBS(std::span<const float> P1, std::span<const float> P2, std::span<const int> ITEMS, int& IREP, int& ICRV,
            float& TFIRST, float& TLAST, int& ISAME, int& IERR) {
    ICRV = NONE();
    ISAME = 1;
    int kind = 0, open1 = 1, curve1 = NONE(), open2 = 1, curve2 = NONE();
    std::array<float, 14> x{};
    INCRBS(ITEMS[1], ITEMS[2], kind, open1, curve1, open2, curve2, x, IERR);
    IREP = kind;
    if (IERR != 0) {
        drop(curve1);
        drop(curve2);
        return;
    }
    // Coincident planes or spheres, and an intersection that made no curve,
    // give no line either: they are reported as no intersection.
    const bool curves = kind == 3 || kind == 4 || kind == 5 || kind == 7;
    if (!curves || curve1 == NONE()) {
        if (kind == 1) MESMSG(-516);
        else if (kind != 8) MESMSG(-503);
        if (kind != 8) MSGUSE(1);
        // The kind number was copied into IREP, and kind 5 equals the usable code; without this a
        // missing curve of that kind would pass as a line.
        if (curves) IREP = kTooClose;
        drop(curve1);
        drop(curve2);
        return;
    }
    const Vec near = coordinates(ITEMS[0]);
    const float tol = GCOTOL();
    int status = 0;
    int on_first = 1;
    if (curve2 == NONE()) {
        ICRV = curve1;
        // Ownership passes to ICRV; clearing curve1 keeps the drops below from deleting the chosen
        // curve.
        curve1 = NONE();
        INTLOC(ICRV, open1, P1, P2, near, tol, TFIRST, TLAST, ISAME, status);
    } else {
        INTTWO(curve1, open1, curve2, open2, P1, P2, near, tol, ICRV, TFIRST, TLAST, ISAME, status);
        on_first = ICRV == curve1 ? 1 : 0;
        if (ICRV == curve1) curve1 = NONE();
        else if (ICRV == curve2) curve2 = NONE();
    }
    drop(curve1);
    drop(curve2);
    if (status != 0) {
        MESMSG(-510);
        MSGUSE(3);
        IREP = kNotBuilt;
        drop(ICRV);
        return;
    }
    // The line's end points must be the curve's points at its parameters:
    // an end point off the intersection gives no line.
    if (VDISTN(3, at(ICRV, TFIRST), ISAME == 1 ? P1 : P2) > tol ||
        VDISTN(3, at(ICRV, TLAST), ISAME == 1 ? P2 : P1) > tol) {
        MESMSG(-505);
        MSGUSE(1);
        IREP = kNotBuilt;
        drop(ICRV);
        return;
    }
    if (kind == 3 || kind == 5) {
        IREP = kUsable;
        return;
    }
    // Circles: the line must take the arc its near point asks for.
    const std::size_t at = kind == 7 && on_first == 0 ? 7 : 0;
    int ok = 0;
    CHKCIR(std::span<const float>(x).subspan(at, 6), P1, P2, near, TOLGEO(), ok);
    // IREP still holds 4 or 7 here, neither of them the usable code, so the line is refused.
    if (ok == 0) {
        MESMSG(-509);
        MSGREA(x[at]);
        MSGREA(x[at + 1]);
        MSGREA(x[at + 2]);
        MSGUSE(1);
        drop(ICRV);
        return;
    }
    IREP = kUsable;
}

// --- Placing a line on an intersection curve -----------------------------------------------------------

void INTLOC(int ICRV, int IOPEN, std::span<const float> P1, std::span<const float> P2, std::span<const float> PN,
            float TOL, float& TFIRST, float& TLAST, int& ISAME, int& IERR) {
    ISAME = 1;
    // The search is ten times finer than TOL, the tolerance of the end check in INTSBS. The
    // distances found here are not tested.
    const float loc = 0.1f * TOL, zero = TOLZER();
    float dist = 0.0f;
    BSPLOC(ICRV, P1, loc, zero, TFIRST, dist, IERR);
    if (IERR != 0) return;
    BSPLOC(ICRV, P2, loc, zero, TLAST, dist, IERR);
    if (IERR != 0 || IOPEN != 0) return;
    float tn = 0.0f;
    BSPLOC(ICRV, PN, loc, zero, tn, dist, IERR);
    if (IERR != 0) return;
    int in = 0;
    BSPINR(ICRV, TFIRST, TLAST, tn, 0.0f, in);
    // On a closed curve the ends bound two arcs, and the near point selects one. With P1 at 0.2,
    // P2 at 0.5 and the near point at 0.8, the range becomes 0.5 to 0.2 and ISAME 0: the curve's
    // first end is then P2.
    if (in == 0) {
        std::swap(TFIRST, TLAST);
        ISAME = 0;
    }
}

void INTTWO(int ICRV1, int IOPEN1, int ICRV2, int IOPEN2, std::span<const float> P1, std::span<const float> P2,
            std::span<const float> PN, float TOL, int& ICRV, float& TFIRST, float& TLAST, int& ISAME, int& IERR) {
    const float loc = 0.1f * TOL, zero = TOLZER();
    ICRV = NONE();
    IERR = 0;
    struct Fit {
        bool both = false;
        float d1 = 0.0f, d2 = 0.0f;
    };
    const auto fit = [&](int curve) {
        Fit f;
        float t = 0.0f;
        int s1 = 0, s2 = 0;
        BSPLOC(curve, P1, loc, zero, t, f.d1, s1);
        BSPLOC(curve, P2, loc, zero, t, f.d2, s2);
        f.both = s1 == 0 && s2 == 0;
        return f;
    };
    const Fit f1 = fit(ICRV1), f2 = fit(ICRV2);
    bool first = true;
    if (!f1.both && !f2.both) {
        IERR = -1;
        return;
    }
    if (f1.both != f2.both) {
        first = f1.both;
    } else if (f1.d1 <= TOL && f1.d2 <= TOL && f2.d1 <= TOL && f2.d2 <= TOL) {
        float t = 0.0f, n1 = 0.0f, n2 = 0.0f;
        int s1 = 0, s2 = 0;
        BSPLOC(ICRV1, PN, loc, zero, t, n1, s1);
        BSPLOC(ICRV2, PN, loc, zero, t, n2, s2);
        if (s1 != 0 && s2 != 0) {
            IERR = -1;
            return;
        }
        // Both curves carry both ends here, so the near point decides; a failed search loses, and
        // equal distances go to the first curve.
        first = s2 != 0 || (s1 == 0 && n1 <= n2);
    } else {
        first = f1.d2 <= TOL || f1.d1 <= f2.d1 || (f1.d2 <= f2.d2 && f1.d1 <= TOL);
    }
    // ICRV is one of the two given curves and not a copy, which INTSBS relies on to drop just the
    // other.
    ICRV = first ? ICRV1 : ICRV2;
    INTLOC(ICRV, first ? IOPEN1 : IOPEN2, P1, P2, PN, TOL, TFIRST, TLAST, ISAME, IERR);
}

void CHKCIR(std::span<const float> CENAX, std::span<const float> P1, std::span<const float> P2,
            std::span<const float> PN, float TOL, int& IRES) {
    const Vec c{CENAX[0], CENAX[1], CENAX[2]};
    Vec axis{};
    VUNITN(CENAX.subspan(3, 3), 3, axis);
    // The unit vector from the centre to the point's projection on the circle's plane.
    const auto direction = [&](std::span<const float> p) {
        Vec d{}, u{};
        VSUBN(p, c, 3, d);
        float h = 0.0f;
        VDOTN(d, axis, 3, h);
        for (std::size_t i = 0; i < 3; ++i) d[i] -= h * axis[i];
        VUNITN(d, 3, u);
        return u;
    };
    const Vec u1 = direction(P1), u2 = direction(P2), u3 = direction(PN);
    float a = 0.0f, b = 0.0f;
    VDOTN(u1, u3, 3, a);
    VDOTN(u2, u3, 3, b);
    // Ends at 0 and 90 degrees with the near point at 45 give 0.71 * 0.71 = 0.5 and pass; at 135
    // the signs differ, the product is -0.5 and the result is 0. A near point square to an end
    // gives about 0, which TOL lets pass.
    IRES = a * b >= -TOL ? 1 : 0;
}

}  // namespace vantel

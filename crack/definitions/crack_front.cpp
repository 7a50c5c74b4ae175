// The crack front: the half-elliptical front of a surface crack, fronts from
// typed points, and the points at a depth below the crack opening.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/definitions/crack_lines.h"
#include "crack/definitions/crack_lines_internal.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "crack/mesher/crack_messages.h"
#include "crack/mesher/crack_tolerances.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/connector_projection.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/surface_projection.h"
#include "geometry/kernel/swept_surfaces.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

using namespace crack_lines;

namespace {

constexpr float kE = 2.7182817f;
constexpr int kFrontKind = 11;

// The parameter range of line ILIN on its curve.
void line_piece(int ilin, int& curve, float& t1, float& t2) {
    int word = 0;
    GLINCV(ilin, curve, word, t1, t2);
}

void report_point(int number, const Vec& p) {
    CRCMSG(number);
    for (const float v : p) MSGREA(v);
    MSGUSE(0);
}

// The tangent of the walk on x²/b² + y²/a² = 1 at (X, Y), in the direction of the walk.
std::array<float, 2> walk_tangent(float a, float b, float x, float y) {
    const float r = x * x / (b * b);
    if (r >= 1.0f) return x > 0.0f ? std::array<float, 2>{0.0f, -1.0f} : std::array<float, 2>{0.0f, 1.0f};
    const float m = -x * a / (b * b * std::sqrt(1.0f - r));
    const float sigma = y < 0.0f ? -1.0f : 1.0f;
    const float n = std::sqrt(1.0f + m * m);
    return {sigma / n, m / n};
}

// Whether the connector point P (model coordinates) lies inside the wall of
// connector ICON whose crack surfaces are ISRF; its messages are issued.
bool inside_connector(const Vec& p, std::span<const float> system, int icon, std::span<const int> isrf) {
    Vec local{}, cyl{};
    TRFPNT(p, system, 0, 1, local);
    CARCYL(local, cyl);
    std::string code(1, ' ');
    int part = 0, transformation = NONE();
    std::array<int, 2> shapes{};
    float zs = 0.0f, ze = 0.0f, r7 = 0.0f, r8 = 0.0f, r9 = 0.0f, r10 = 0.0f;
    GCNDAT(icon, code, part, zs, ze, r7, r8, r9, r10, transformation, shapes);
    float ra = 0.0f, rb = 0.0f;
    int ierr = 0;
    if (cyl[2] >= std::min(zs, ze) && cyl[2] <= std::max(zs, ze)) GCORAD(icon, cyl[2] - zs, ra, rb, ierr);
    else ierr = 1;
    if (ierr != 0) {
        MSGPUT("POINT OUTSIDE CONNECTOR Z-VALUES");
        MSGUSE(1);
        // All three coordinates are given again, so that the journal replays
        // to the points taken.
        NEWTRY(3);
        return false;
    }
    int kind = 0;
    GCNKND(icon, kind);
    if ((kind == 1 && cyl[0] < ra) || (kind == 2 && cyl[0] > rb)) {
        CRCMSG(-1056);
        MSGUSE(0);
        return false;
    }
    int skind = 0, r1 = NONE(), r2 = NONE(), r3 = NONE(), r4 = NONE(), sign = 1;
    int surface = isrf[0];
    GT510D(surface, skind, r1, r2, r3, r4, sign);
    if (skind != 7) {
        surface = isrf[1];
        GT510D(surface, skind, r1, r2, r3, r4, sign);
        if (skind != 3 && skind != 4) SYSERR("NEWCFR");
    }
    Vec foot{}, n{};
    if (skind == 7) {
        NRMCNC(surface, p, foot, n, ierr);
        if (ierr != 0) SYSERR("NEWCFR");
    } else {
        PROCYL(r1, p, 0.0f, sign, foot, ierr);
        CONNRM(r1, foot, 0, n, ierr);
    }
    const float side = static_cast<float>(sign) *
                       (n[0] * (foot[0] - p[0]) + n[1] * (foot[1] - p[1]) + n[2] * (foot[2] - p[2]));
    if (side >= 0.0f) {
        CRCMSG(-1056);
        MSGUSE(0);
        return false;
    }
    return true;
}

// Carries the start of opening line IOPL1 into the crack coordinate system
// SYSTEM. The front is built from the opening in that system, so an opening
// line without a curve, or a system that does not carry its start to a
// finite point, is an inconsistency of the crack's records: it stops the run
// before anything is asked or made.
void check_opening_start(int iopl1, std::span<const float> system) {
    int curve = NONE();
    float ts = 0.0f, te = 0.0f;
    line_piece(iopl1, curve, ts, te);
    if (curve == NONE()) SYSERR("DFFRCR");
    Vec local{};
    TRFPNT(curve_point(curve, ts), system, 0, 1, local);
    if (!std::all_of(local.begin(), local.end(), [](float v) { return std::isfinite(v); })) SYSERR("DFFRCR");
}

}  // namespace

// --- Crack front ---------------------------------------------------------------------------

void DFFRCR(std::span<const int> ISRF, int ICON, int IOPL1, int IOPL2, int IPRCRV, float& DEPTH, int KIND,
            std::span<const float> SYSTEM, int ISUP, float& DEPOUT, int& IFRL1, int& IFRL2, int& ISTAT) {
    ISTAT = 0;
    IFRL1 = NONE();
    IFRL2 = NONE();
    std::array<int, 2> curves{NONE(), NONE()};
    float unused = 0.0f;
    check_opening_start(IOPL1, SYSTEM);
    if (KIND == 1) {
        int answer = 2;
        MENSEL(answer, -127, -1421, -1);
        if (CMDABT() != 0) {
            ISTAT = -1;
            return;
        }
        if (answer == 1) {
            float depth = 0.0f;
            for (;;) {
                if (!(DEPTH > 0.0f)) NODFLT();
                ASKREA(depth, DEPTH > 0.0f ? DEPTH : 0.0f, -1439);
                if (CMDABT() != 0) {
                    ISTAT = -1;
                    return;
                }
                if (depth > 0.0f) break;
                CRCMSG(-1018);
                MSGUSE(1);
                NEWTRY(1);
            }
            DEPTH = depth;
            curves[0] = NEWELC(IOPL1, ISRF, IPRCRV, DEPTH, 30, kFrontKind, ISTAT);
        } else {
            DEPTH = -1.0f;
            curves[0] = NEWCFR(IOPL1, IOPL2, kFrontKind, IPRCRV, ISRF, SYSTEM, 1, KIND, unused, 2, ICON, ISTAT);
        }
    } else {
        for (int front = 1; front <= 2 && ISTAT == 0; ++front) {
            CRCMSG(front == 1 ? -1058 : -1059);
            MSGUSE(0);
            int answer = 1;
            MENSEL(answer, -128, -1422, -1);
            if (CMDABT() != 0) {
                ISTAT = -1;
                break;
            }
            curves[static_cast<std::size_t>(front - 1)] =
                NEWCFR(IOPL1, IOPL2, kFrontKind, IPRCRV, ISRF, SYSTEM, front, KIND, unused, answer, ICON, ISTAT);
        }
    }
    if (ISTAT != 0) {
        for (int& c : curves)
            if (c != NONE()) BSPDEL(c);
        return;
    }

    // The end points of each front: the ends of the opening line(s).
    const int fronts = KIND == 1 ? 1 : 2;
    for (int f = 0; f < fronts; ++f) {
        Vec start{}, end{};
        if (KIND == 1) {
            start = line_end(IOPL1, false);
            end = line_end(IOPL1, true);
        } else if (f == 0) {
            start = line_end(IOPL1, false);
            end = line_end(IOPL2, false);
        } else {
            start = line_end(IOPL2, true);
            end = line_end(IOPL1, true);
        }
        int status = 0;
        const int ps = crack_point("", ISUP, start, status);
        if (status != 0 || ps == NONE()) SYSERR("DFFRCR");
        const int pe = crack_point("", ISUP, end, status);
        if (status != 0 || pe == NONE()) SYSERR("DFFRCR");
        int nchar = 0;
        std::string name = item_name("CFRO", ISUP, nchar);
        int line = NONE(), reused = 0, flag = 0;
        CRLINE(name, 8, nchar, ps, pe, 1, kFrontKind, curves[static_cast<std::size_t>(f)], line, reused, flag, status);
        if (reused != 0) BSPDEL(curves[static_cast<std::size_t>(f)]);
        if (line == NONE()) {
            for (int& c : curves)
                if (c != NONE() && reused == 0) BSPDEL(c);
            ISTAT = -12;
            return;
        }
        (f == 0 ? IFRL1 : IFRL2) = line;
    }

    if (KIND != 1) {
        DEPOUT = 0.0f;
    } else if (!(DEPTH > 0.0f)) {
        CRMIDP(IOPL1, IFRL1, DEPOUT);
        DEPTH = DEPOUT;
    } else {
        DEPOUT = DEPTH;
    }
}

int NEWELC(int IOPL1, std::span<const int> ISRF, int IPRCRV, float DEPTH, int NSTEP, int ICKIND, int& ISTAT) {
    ISTAT = 0;
    if (ICKIND != kFrontKind) SYSERR("NEWELC");
    int curve = NONE();
    float ts = 0.0f, te = 0.0f;
    line_piece(IOPL1, curve, ts, te);
    const float a = 0.5f * BSPDPR(curve, ts, te);
    const float tc = ts + a;
    const float b = DEPTH;
    if (!(a > 0.0f) || !(b > 0.0f) || NSTEP < 2) SYSERR("NEWELC");

    const float perimeter = TOLPIV() * std::sqrt(0.5f * (a * a + b * b));
    const float target = perimeter / static_cast<float>(NSTEP);
    const float s0 = 0.5f * b;
    const bool logarithmic = s0 < target;
    float lnge = 1.0f;
    if (logarithmic) {
        float first = s0, g = 0.0f;
        int ierr = 0;
        LOGSER(0, first, perimeter, NSTEP / 2, TOLZER(), g, ierr);
        if (ierr != 0 || !(g * kE > 1.0f)) SYSERR("NEWELC");
        lnge = std::log(g * kE);
    }
    const auto log_step = [&](int k) { return s0 * std::log(std::exp(lnge) * static_cast<float>(k)) / lnge; };

    // The walk in the (depth, opening parameter - tc) plane, from the start
    // of the opening down to the middle of the front. The rest of the curve
    // is made of its mirror images: in the middle for the second half, in
    // the surface for the parts above it beyond both ends. The curve is thus
    // symmetric about the middle of the opening, as the ellipse is, and
    // passes through both ends of the opening as an inner point of the same
    // shape, so that the front lines, and the crack meshes laid along them,
    // are symmetric about it too.
    std::vector<std::array<float, 2>> half{{0.0f, -a}};
    float step = logarithmic ? s0 : target;
    const int most = 100000;
    for (int guard = 0;; ++guard) {
        if (guard > most) SYSERR("NEWELC");
        const auto [x, y] = half.back();
        const std::array<float, 2> tau = walk_tangent(a, b, x, y);
        const float qx = x - step * tau[0], qy = y - step * tau[1];
        const float f = std::sqrt(qx * qx / (b * b) + qy * qy / (a * a));
        if (!(f > 0.0f)) SYSERR("NEWELC");
        const std::array<float, 2> next{qx / f, qy / f};
        if (!(next[1] < 0.0f)) break;
        // A point that close to the middle would make a step far shorter than its neighbours.
        if (std::hypot(next[0] - b, next[1]) < 0.5f * step) break;
        half.push_back(next);
        if (logarithmic) step = log_step(static_cast<int>(half.size()) + 1);
    }
    const std::size_t n = half.size();
    std::vector<std::array<float, 2>> walk;
    walk.reserve(4 * n);
    for (std::size_t k = n; k-- > 1;) walk.push_back({-half[k][0], half[k][1]});
    walk.insert(walk.end(), half.begin(), half.end());
    walk.push_back({b, 0.0f});
    for (std::size_t k = n; k-- > 0;) walk.push_back({half[k][0], -half[k][1]});
    for (std::size_t k = 1; k < n; ++k) walk.push_back({-half[k][0], -half[k][1]});

    std::vector<float> points;
    points.reserve(walk.size() * 3);
    for (const auto& [x, y] : walk) {
        std::array<float, 3> p{};
        PRPPBS(curve, ISRF[0], IPRCRV, x, y + tc, p, ISTAT);
        if (ISTAT != 0) return NONE();
        points.insert(points.end(), p.begin(), p.end());
    }
    const int front = curve_through(points, 3, 4, ISTAT);
    if (front == NONE()) {
        if (ISTAT == 0) ISTAT = -12;
        return NONE();
    }
    BSPSET(front, kFrontKind, NONE(), NONE());
    return front;
}

int NEWCFR(int IOPL1, int IOPL2, int ICKIND, int IPRCRV, std::span<const int> ISRF, std::span<const float> SYSTEM,
           int IFRONT, int KIND, float& /*UNUSED*/, int IFKIND, int ICON, int& ISTAT) {
    ISTAT = 0;
    if (IFKIND == 2) {
        CRCMSG(-1052);
        MSGUSE(0);
    }
    const bool second = KIND != 1 && IFRONT == 2;
    const Vec first = second ? line_end(IOPL2, true) : line_end(IOPL1, false);
    const Vec last = (KIND == 1 || second) ? line_end(IOPL1, true) : line_end(IOPL2, false);
    std::vector<Vec> points{first};
    report_point(-1053, first);

    if (KIND == 1 || IFKIND == 2) {
        int opening = NONE();
        float t1 = 0.0f, t2 = 0.0f;
        line_piece(IOPL1, opening, t1, t2);
        for (bool more = true; more;) {
            MSGPUT(points.size() == 1 ? "COORDINATES FOR SECOND POINT OF LINE." : "NEXT POINT.");
            MSGUSE(0);
            Vec p{};
            if (!read_real(p[0], -1436) || !read_real(p[1], -1437) || !read_real(p[2], -1438)) {
                ISTAT = -1;
                return NONE();
            }
            if (IPRCRV != NONE()) {
                float tp = 0.0f, dist = 0.0f;
                Vec foot{};
                int status = 0;
                BSPCLP(ISRF[0], opening, IPRCRV, p, 0.1f * GCOTOL(), TOLZER(), tp, foot, dist, status);
                if (status == -1) SYSERR("NEWFRC");
                if (status != 0) {
                    ISTAT = status;
                    return NONE();
                }
                p = foot;
            }
            if (ICON != NONE() && !inside_connector(p, SYSTEM, ICON, ISRF)) continue;
            if (VDISTN(3, p, points.back()) <= TOLZER()) {
                CRCMSG(-1040);
                MSGUSE(0);
                NEWTRY(3);
                continue;
            }
            points.push_back(p);
            int answer = 1;
            MENSEL(answer, -129, -1423, -1);
            if (CMDABT() != 0) {
                ISTAT = -1;
                return NONE();
            }
            more = answer == 1;
        }
    }

    if (points.size() > 1 && VDISTN(3, last, points.back()) <= TOLZER()) {
        CRCMSG(-1057);
        MSGUSE(0);
        points.pop_back();
    }
    report_point(-1054, last);
    points.push_back(last);
    std::vector<float> flat;
    for (const Vec& p : points) flat.insert(flat.end(), p.begin(), p.end());
    const int curve = curve_through(flat, 3, 4, ISTAT);
    if (curve == NONE()) {
        if (ISTAT == 0) ISTAT = -12;
        return NONE();
    }
    BSPSET(curve, ICKIND, ISRF[0], NONE());
    return curve;
}

void PRPPBS(int ICURVE, int ISRF, int IPRCRV, float D, float T, std::span<float> P, int& ISTAT) {
    ISTAT = 0;
    const Vec x = curve_point(ICURVE, T);
    if (IPRCRV == NONE()) {
        std::copy(x.begin(), x.end(), P.begin());
        PROSRF(ISRF, x, D, P);
        return;
    }
    int copy = NONE();
    BSPFRM(ICURVE, IPRCRV, T, ISRF, copy, ISTAT);
    if (ISTAT != 0 || copy == NONE()) return;
    float t = 0.0f, dist = 0.0f;
    int status = 0;
    BSPLOC(copy, x, crack_tolerance(4), TOLZER(), t, dist, status);
    if (status != 0) SYSERR("PRPPBS");
    BSPVAL(copy, t + D, 0, P);
    BSPDEL(copy);
}

}  // namespace vantel

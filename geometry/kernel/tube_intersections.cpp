// The cone and cylinder intersection library: the front end that finds the
// common perpendicular of two tube axes and makes the branch curves, and the
// tracer that walks along one branch in the cylindrical coordinates of both
// tubes.
#include "geometry/kernel/tube_intersections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "crack/mesher/tube_frames.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "geometry/kernel/tube_tolerances.h"
#include "geometry/kernel/tube_tracing_internal.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"
#include "support/registry.h"

namespace vantel {

namespace {

using V3 = std::array<float, 3>;
using System = std::array<float, 12>;

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 2.0f * kPi;

TUBAXS axes;

// One trace's state; index 0 is tube 1, index 1 tube 2.
struct TUBSTA {
    System rel[2]{};    // tube T's local coordinates into the other tube's
    System frame[2]{};  // tube T's local coordinates into global ones
    // The radius of a tube at its own height z is slope * z + radius, so slope 0 describes a
    // cylinder.
    float slope[2] = {0, 0};
    float radius[2] = {0, 0};
    float phi[2] = {0, 0};  // the current point
    float z[2] = {0, 0};
    V3 p{};
    float prev_phi[2] = {0, 0};  // the last stored point
    float prev_z[2] = {0, 0};
    float crit_phi[2] = {0, 0};  // the critical point found ahead
    float crit_z[2] = {0, 0};
    V3 crit_p{};
    V3 tan[2]{};             // the tangent in each tube's system, in the direction of travel
    int choice[2] = {1, 1};  // the root of the axial equation followed when the tube drives
    // The reverse direction is held as 0, not -1, so it has to be turned into a factor of 1 or -1
    // before it is used in arithmetic.
    int dir[2] = {1, 1};     // 1 when the tube's angle increases along the walk
    int search = 2;          // the tube of the last critical-point search
};

// Shared by the routines below and reset at the start of INTSCC, so only one trace can run at a
// time. The systems and surfaces in it are valid only after SETTCC and GEOMCC.
TUBSTA st;

std::size_t ix(int t) { return static_cast<std::size_t>(t - 1); }
int other(int t) { return 3 - t; }
float tolerance(int n) { return tube_tolerance(n); }
float zero() { return tube_tolerance(14); }

float dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The angle of (x, y) in [0, 2 pi).
float angle_of(float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    // Rounding can push x / r just past 1, where acos has no value, hence the clamp. A point on
    // the axis has no angle, so r must be above 0.
    float a = std::acos(std::clamp(x / r, -1.0f, 1.0f));
    if (y < 0.0f) a = kTwoPi - a;
    return a;
}

// A brought within pi of REF by whole turns.
float near_angle(float a, float ref) {
    while (a - ref > kPi) a -= kTwoPi;
    while (ref - a > kPi) a += kTwoPi;
    // For example 0.1 with reference 6.2 becomes about 6.38, so an angle followed along a walk
    // runs on past a full turn instead of jumping back.
    return a;
}

float root_of(int choice, float z1, float z2) { return choice == 1 ? z1 : z2; }

// Issues the buffered message lines with the line that names the failure.
void report(int message, int severity) {
    CONMSG(message);
    MSGPUT("Unable to calculate critical point");
    MSGUSE(severity);
}

}  // namespace

const TUBAXS& tube_axes() { return axes; }

// --- Messages and identification ----------------------------------------------------------------

void CONMSG(int N) {
    static constexpr std::array<std::array<const char*, 2>, 18> kTexts{{
        {"THERE IS NO INTERSECTION BETWEEN THE TUBES", "     $$$$$  AND  $$$$$  "},
        {"THE TUBES  $$$$  AND  $$$$ INTERSECT IN JUST ONE POINT.", nullptr},
        {"LIMIT FOR NUMBER OF POINTS OF", "INTERSECTION CURVE EXCEEDED."},
        {"FAIL TO FIND MAXIMUM POINT OF COSINE OF", "ANGLE BETWEEN SURFACE NORMALS"},
        {"TEST OF CURVATURE DOES NOT WORK", nullptr},
        {"LOOP 210 PASSED TOO MANY TIMES", "WITHOUT FINDING INTERSECTION POINT."},
        {"THE TUBE AXES FORM A TOO SMALL ANGLE", nullptr},
        {"INCONSISTENT POINTER VALUES", nullptr},
        {"THE TUBES HAVE EQUAL INTERNAL NUMBERS", nullptr},
        {"ERROR IN CALCULATING COSINE OF SURFACE NORMAL ANGLE", nullptr},
        {"RADIUS OF CYLINDER <= 0", nullptr},
        {"ILLEGAL INTERNAL TUBE NUMBER", nullptr},
        {"WRONG STARTING POINT FOR SCTPCC", nullptr},
        {"WRONG DEFINITION OF TUBE SURFACE", nullptr},
        {"ILLEGAL TUBE NUMBER", nullptr},
        {"ILLEGAL INTERSECTION", nullptr},
        {"INCONSISTENCY", nullptr},
        {"MORE THAN 2 CRITICAL POINTS ON CURVE.", nullptr},
    }};
    // Numbers -2001 to -2018 map to entries 0 to 17, so -2007 picks entry 6. The lines are only
    // buffered here; issuing them is left to the caller.
    if (N > -2001 || N < -2018) {
        MSGMIS("CONMSG", "INVALID MESSAGE NUMBER", N);
        return;
    }
    for (const char* text : kTexts[static_cast<std::size_t>(-N - 2001)]) {
        if (text != nullptr) MSGPUT(text);
    }
}

void SHPIDN(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4, std::string& TEXT5,
            std::string& DATE) {
    set_identification(NAME, TITLE, VERSIO, TEXT4, TEXT5, DATE,
                       {"SHP", "Cone/Cylinder intersection", "5.4-01", " ", " ", "10-FEB-2004"});
}

// --- Frames, systems and tube coordinates ---------------------------------------------------------

void SETTCC(int ISHP1, int ISHP2) {
    GETTRN(ISHP1, st.frame[0]);
    GETTRN(ISHP2, st.frame[1]);
    // REL(T): tube T's axes (rows) and origin expressed in the other tube's system.
    for (int t = 1; t <= 2; ++t) {
        // Both frames must have been read by now, since each relative system needs the two of
        // them. The axes are turned as directions and the origin is moved as a point, so one
        // TRFPNT with REL(T) leads straight into the other tube's coordinates.
        const System& from = st.frame[ix(t)];
        const System& to = st.frame[ix(other(t))];
        System& rel = st.rel[ix(t)];
        for (std::size_t axis = 0; axis < 3; ++axis) {
            TRFPNT(std::span<const float>(from).subspan(3 * axis, 3), to, 1, 1,
                   std::span<float>(rel).subspan(3 * axis, 3));
        }
        TRFPNT(std::span<const float>(from).subspan(9, 3), to, 0, 1, std::span<float>(rel).subspan(9, 3));
    }
}

// Turning z round needs the opposite slope: slope 0.5 and radius 10 give 12 at z = 4, and slope
// -0.5 gives the same 12 at z = -4. The radius at z = 0 does not change.
void GEOMCC(int ISHP, int T) {
    float second = 0.0f;
    GTBVAL(ISHP, st.slope[ix(T)], st.radius[ix(T)], second);
    // A first tube that is a cone keeps its surface when the second pass reverses its axis.
    if (T == 1 && axes.pass == 0) st.slope[0] = -st.slope[0];
}

void EDGE(int T, float& SLOPE, float& RADIUS) {
    if (T < 1 || T > 2) {
        CONMSG(-2015);
        SYSERR("EDGE");
    }
    SLOPE = st.slope[ix(T)];
    RADIUS = st.radius[ix(T)];
}

void BASIS(int T, int IREL, std::span<float> SYS) {
    if (T < 1 || T > 2) {
        CONMSG(-2015);
        SYSERR("BASIS");
    }
    // IREL not 0 picks the system that leads into the other tube, 0 the one that leads into global
    // coordinates. SYS must hold 12 reals.
    const System& s = IREL != 0 ? st.rel[ix(T)] : st.frame[ix(T)];
    std::copy(s.begin(), s.end(), SYS.begin());
}

// System 0 is global, 1 and 2 are the tubes. Tube to tube and tube to global run a stored system
// forwards, global to tube runs the tube's frame backwards. FROM equal to TO has no stored system.
void TRANS(int FROM, int TO, int IVEC, std::span<const float> P, std::span<float> Q) {
    if (FROM == TO) {
        CONMSG(-2009);
        SYSERR("TRANS");
    }
    if (FROM != 0 && TO != 0) TRFPNT(P, st.rel[ix(FROM)], IVEC, 0, Q);
    else if (TO == 0) TRFPNT(P, st.frame[ix(FROM)], IVEC, 0, Q);
    else TRFPNT(P, st.frame[ix(TO)], IVEC, 1, Q);
}

// Takes an angle and height on tube T to a point in T's own coordinates and, when IOTHER is not 0,
// to angle and height about the other tube's axis. PHIO and ZO stay untouched when IOTHER is 0.
// PHIO comes back within one turn, so a walk must bring it near its last angle itself.
void TRNCYL(int T, float PHI, float Z, int IOTHER, std::span<float> P, float& PHIO, float& ZO) {
    const float rho = st.slope[ix(T)] * Z + st.radius[ix(T)];
    P[0] = rho * std::cos(PHI);
    P[1] = rho * std::sin(PHI);
    P[2] = Z;
    if (IOTHER == 0) return;
    V3 q{};
    TRANS(T, other(T), 0, P, q);
    ZO = q[2];
    const float r = std::sqrt(q[0] * q[0] + q[1] * q[1]);
    if (!(r > 0.0f)) {
        CONMSG(-2011);
        SYSERR("TRNCYL");
    }
    PHIO = angle_of(q[0], q[1]);
}

namespace {

// The axial equation QA z^2 + QB z + QC = 0 of tube T at angle PHI, with the
// derivatives of its coefficients with respect to PHI.
struct Axial {
    float qa, qb, qc;
    float da, db, dc;
};

// In the other tube's coordinates the point of T at height z is a z + b, and putting that into x^2
// + y^2 = (ko z + ro)^2 leaves a quadratic in z. Take two cylinders whose axes cross at right
// angles, T of radius 3, the other of radius 5. Where T's radius points along the other axis the
// coefficients are 1, 0, -25, so z is 5 or -5; a quarter turn on they are 1, 0, -16, so z is 4 or
// -4.
Axial axial(float phi, int t) {
    const std::size_t i = ix(t);
    const std::size_t o = ix(other(t));
    const float kt = st.slope[i], rt = st.radius[i];
    const float ko = st.slope[o], ro = st.radius[o];
    const System& rel = st.rel[i];
    const V3 c{std::cos(phi), std::sin(phi), 0.0f};
    const V3 dc{-std::sin(phi), std::cos(phi), 0.0f};
    V3 u{}, du{}, w{};
    TRFPNT(c, rel, 1, 0, u);
    TRFPNT(dc, rel, 1, 0, du);
    TRFPNT(V3{0, 0, 1}, rel, 1, 0, w);
    V3 a{}, b{}, da{}, db{};
    for (std::size_t k = 0; k < 3; ++k) {
        a[k] = kt * u[k] + w[k];
        b[k] = rt * u[k] + rel[9 + k];
        // Only u turns with PHI; w and the origin do not, so they drop out of the derivatives.
        da[k] = kt * du[k];
        db[k] = rt * du[k];
    }
    const float bo = ko * b[2] + ro;
    Axial e{};
    e.qa = a[0] * a[0] + a[1] * a[1] - ko * ko * a[2] * a[2];
    e.qb = 2.0f * (a[0] * b[0] + a[1] * b[1] - ko * a[2] * bo);
    e.qc = b[0] * b[0] + b[1] * b[1] - bo * bo;
    e.da = 2.0f * (a[0] * da[0] + a[1] * da[1] - ko * ko * a[2] * da[2]);
    e.db = 2.0f * (da[0] * b[0] + a[0] * db[0] + da[1] * b[1] + a[1] * db[1] -
                   ko * (da[2] * bo + a[2] * ko * db[2]));
    e.dc = 2.0f * (b[0] * db[0] + b[1] * db[1] - bo * ko * db[2]);
    return e;
}

}  // namespace

// N counts the heights at which the surface line of tube T at angle PHI meets the other surface. N
// -1 means that the equation is not quadratic, as with parallel cylinders. Z1 and Z2 are set only
// when N is 1 or 2.
void ZROOCC(float PHI, int T, float TOL, float& Z1, float& Z2, int& N) {
    const Axial e = axial(PHI, T);
    if (e.qa == 0.0f) {
        N = -1;
        return;
    }
    const float disc = e.qb * e.qb - 4.0f * e.qa * e.qc;
    if (!(disc > 0.0f)) {
        // A discriminant slightly below zero, measured against the larger of its two terms, is
        // taken as rounding at a touching point and gives one root.
        if (disc < -tolerance(13) * std::max(std::fabs(4.0f * e.qa * e.qc), e.qb * e.qb)) {
            N = 0;
            return;
        }
        N = 1;
        Z1 = Z2 = -e.qb / (2.0f * e.qa);
        return;
    }
    const float s = std::sqrt(disc);
    // Z1 carries the plus sign of the square root and Z2 the minus, so a stored choice follows the
    // sign and not the size: where QA is negative, Z1 is the lower root.
    Z1 = (-e.qb + s) / (2.0f * e.qa);
    Z2 = (-e.qb - s) / (2.0f * e.qa);
    N = 2;
    // Roots closer than TOL are one (either order: QA may be negative on a cone).
    if (std::fabs(Z1 - Z2) < TOL) {
        N = 1;
        Z1 = Z2 = (Z1 + Z2) / 2.0f;
    }
}

// TAN is the derivative of the curve point with respect to PHI, so it points towards growing PHI
// and is not of unit length; a walk with falling angle has to reverse it. Z serves only to pick
// the nearer root, which is then used in its place. IFAIL 1 leaves TAN untouched.
void TANGCC(float PHI, float Z, int T, std::span<float> TAN, int& IFAIL) {
    IFAIL = 0;
    const Axial e = axial(PHI, T);
    const float disc = e.qb * e.qb - 4.0f * e.qa * e.qc;
    if (!(disc > zero()) || e.qa == 0.0f) {
        IFAIL = 1;
        return;
    }
    const float s = std::sqrt(disc);
    const float z1 = (-e.qb + s) / (2.0f * e.qa);
    const float z2 = (-e.qb - s) / (2.0f * e.qa);
    const float z = std::fabs(z1 - Z) <= std::fabs(z2 - Z) ? z1 : z2;
    // Implicit differentiation of QA z^2 + QB z + QC = 0. The divisor equals plus or minus the
    // square root of the discriminant, so the test above keeps it from vanishing.
    const float dz = -(e.da * z * z + e.db * z + e.dc) / (2.0f * e.qa * z + e.qb);
    const float kt = st.slope[ix(T)];
    const float rho = kt * z + st.radius[ix(T)];
    const float drho = kt * dz;
    TAN[0] = drho * std::cos(PHI) - rho * std::sin(PHI);
    TAN[1] = drho * std::sin(PHI) + rho * std::cos(PHI);
    TAN[2] = dz;
}

namespace {

// The unit surface normal of tube T at its local point P.
V3 normal_at(int t, const V3& p) {
    // P must lie on the tube, so that its x and y over rho form a unit radial direction. The axial
    // part leans against the growth of the radius: slope 0.75 gives s = 1.25, a radial part of 0.8
    // and an axial part of -0.6.
    const float k = st.slope[ix(t)];
    const float rho = k * p[2] + st.radius[ix(t)];
    const float s = std::sqrt(1.0f + k * k);
    return {p[0] / (rho * s), p[1] / (rho * s), -k / s};
}

}  // namespace

// The cosine of the angle between the two surface normals at the curve point of angle PHI. FNEXTR
// passes only the angle, so the tube and the root come from st.search and st.choice, which must be
// set first. A value of 1 means that the surfaces touch there. ISTAT is written only when there is
// no curve point, so the caller must clear it before each call.
float FUNNCC(float PHI, int& ISTAT) {
    const int tt = st.search;
    float z1 = 0.0f, z2 = 0.0f;
    int n = 0;
    ZROOCC(PHI, tt, zero(), z1, z2, n);
    if (n < 0) {
        CONMSG(-2014);
        SYSERR("FUNNCC");
    }
    if (n == 0) {
        ISTAT = -10;
        return 0.0f;
    }
    const float z = root_of(st.choice[ix(tt)], z1, z2);
    V3 p{};
    float phio = 0.0f, zo = 0.0f;
    TRNCYL(tt, PHI, z, 0, p, phio, zo);
    const V3 n1 = normal_at(tt, p);
    V3 q{}, n1o{};
    TRANS(tt, other(tt), 0, p, q);
    TRANS(tt, other(tt), 1, n1, n1o);
    return dot(n1o, normal_at(other(tt), q));
}

// Finds an angle on tube T whose surface line meets the other tube. The direction of the other
// axis is tried first, then the side facing that axis, then angles stepping outwards from there up
// to a quarter turn each way. The first with a root is returned.
void SPNTCC(int T, float& PHI, int& IFAIL) {
    IFAIL = 0;
    const int o = other(T);
    V3 d{};
    TRANS(o, T, 1, V3{0, 0, 1}, d);
    // Seen along T's axis, a nearly parallel axis shrinks to a point and gives no direction to
    // start from.
    const float dxy = d[0] * d[0] + d[1] * d[1];
    if (dxy < zero()) {
        CONMSG(-2007);
        SYSERR("SPNTCC");
    }
    const float phi0 = angle_of(d[0], d[1]);
    const auto has_root = [T](float phi) {
        float z1 = 0.0f, z2 = 0.0f;
        int n = 0;
        ZROOCC(phi, T, zero(), z1, z2, n);
        if (n < 0) {
            CONMSG(-2014);
            SYSERR("SPNTCC");
        }
        return n > 0;
    };
    // One fmod is not enough, since it keeps the sign of its argument: -pi/2 has to become 3 pi/2.
    const auto answer = [&PHI](float phi) { PHI = std::fmod(std::fmod(phi, kTwoPi) + kTwoPi, kTwoPi); };
    if (has_root(phi0)) return answer(phi0);

    // Towards the side of T's axis on which the other axis passes.
    V3 origin{};
    TRANS(o, T, 0, V3{0, 0, 0}, origin);
    const V3 end{origin[0] + d[0], origin[1] + d[1], origin[2] + d[2]};
    float u = 0.0f, v = 0.0f;
    int ierr = 0;
    QUADUV(V3{0, 0, 0}, V3{0, 0, 1}, origin, end, 3, tolerance(6), u, v, ierr);
    if (ierr != 0) {
        CONMSG(-2007);
        SYSERR("SPNTCC");
    }
    const float wx = origin[0] + v * d[0];
    const float wy = origin[1] + v * d[1];
    float phic = phi0 + kPi / 2.0f;
    const float rt = st.radius[ix(T)];
    const float px = rt * std::cos(phic), py = rt * std::sin(phic);
    // Of the two directions square to the other axis, the one pointing towards its nearest point
    // is taken. When the axes meet, that offset carries no direction and the first one stays.
    if (wx * px + wy * py < 0.0f && std::sqrt(wx * wx + wy * wy) > zero()) phic = phi0 - kPi / 2.0f;
    if (has_root(phic)) return answer(phic);
    const float step = tolerance(5);
    for (const float sign : {1.0f, -1.0f}) {
        for (int k = 0; static_cast<float>(k) * step <= kPi / 2.0f; ++k) {
            const float phi = phic + sign * static_cast<float>(k) * step;
            if (has_root(phi)) return answer(phi);
        }
    }
    IFAIL = 1;
}

void GPNTCC(int T, std::span<const float> P, float& PHI, float& Z, float& R) {
    V3 q{};
    TRANS(0, T, 0, P, q);
    Z = q[2];
    R = std::sqrt(q[0] * q[0] + q[1] * q[1]);
    // On the axis the angle is set to 0, because angle_of would divide by zero.
    PHI = R == 0.0f ? 0.0f : angle_of(q[0], q[1]);
}

// Chooses the tube whose angle drives the next step. g is the direction of the tube's surface
// line, taken between heights one unit apart, and c grows as the tangent lines up with it. Along
// such a line the angle hardly changes, so the tube with the smaller c is the better parameter; a
// tie goes to tube 2.
void CHTBCC(int& T) {
    float c[2] = {0, 0};
    for (int t = 1; t <= 2; ++t) {
        V3 a{}, b{};
        float phio = 0.0f, zo = 0.0f;
        TRNCYL(t, st.prev_phi[ix(t)], st.prev_z[ix(t)], 0, a, phio, zo);
        TRNCYL(t, st.prev_phi[ix(t)], st.prev_z[ix(t)] - 1.0f, 0, b, phio, zo);
        const V3 g{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
        const float tg = dot(st.tan[ix(t)], g);
        c[ix(t)] = tg * tg / dot(g, g);
    }
    T = c[0] < c[1] ? 1 : 2;
}

// Looks from the last stored point for a maximum of FUNNCC, the critical point. ICRIT 0 with IERR
// 0 means that there is none to heed. On success the point is kept in both tubes' coordinates, and
// T becomes the tube on which it was found, so the caller's driving tube may change.
void CRTPCC(int& T, int IFIRST, int& ICRIT, int& ISING, int& IERR) {
    ICRIT = 0;
    ISING = 0;
    IERR = 0;
    int tt = T;
    float found = 0.0f;
    for (int attempt = 1;; ++attempt) {
        st.search = tt;
        const float sigma = st.dir[ix(tt)] == 1 ? 1.0f : -1.0f;
        float a = st.prev_phi[ix(tt)];
        int status = 0;
        float f = FUNNCC(a, status);
        // The start angle may have no root; up to 19 steps of 0.9 degrees back against the walk,
        // 17.1 degrees in all, look for one.
        for (int k = 0; status == -10 && k < 19; ++k) {
            a -= sigma * kPi / 200.0f;
            status = 0;
            f = FUNNCC(a, status);
        }
        if (status == -10) {
            report(-2010, -1);
            IERR = 1;
            return;
        }
        if (f <= tolerance(8)) return;
        if (f == 1.0f) {
            found = a;
            ISING = 1;
            break;
        }
        float x = a + sigma * kPi / 14.0f;
        float fx = 0.0f;
        int ismin = 0, ierr = 0;
        FNEXTR(FUNNCC, a, x, fx, tolerance(1), zero(), ismin, ierr);
        // Status -10 is what FUNNCC gives where the curve has no point. The search is then
        // repeated once with the other tube's angle.
        if (ierr == -10 && attempt == 1) {
            tt = other(tt);
            continue;
        }
        if (ierr != 0) {
            report(-2004, -1);
            IERR = 1;
            return;
        }
        if (ismin == 1) return;
        // During the walk only a maximum ahead counts. On the first search one behind the start is
        // passed back too, and INTSCC decides what to do with it.
        if (IFIRST != 1 && !(sigma * (x - a) > 0.0f)) return;
        found = x;
        ISING = fx > tolerance(9) ? 1 : 0;
        break;
    }
    // The critical point in both tubes' coordinates.
    float z1 = 0.0f, z2 = 0.0f;
    int n = 0;
    ZROOCC(found, tt, zero(), z1, z2, n);
    if (n < 0) {
        report(-2014, -1);
        IERR = 1;
        return;
    }
    const int o = other(tt);
    const float z = root_of(st.choice[ix(tt)], z1, z2);
    V3 p{};
    float phio = 0.0f, zo = 0.0f;
    TRNCYL(tt, found, z, 1, p, phio, zo);
    st.crit_phi[ix(tt)] = found;
    st.crit_z[ix(tt)] = z;
    st.crit_phi[ix(o)] = near_angle(phio, st.prev_phi[ix(o)]);
    st.crit_z[ix(o)] = zo;
    TRANS(tt, 0, 0, p, st.crit_p);
    ICRIT = 1;
    T = tt;
}

// Proposes the next angle by going a straight distance tan(tolerance 11) * STEP along the tangent
// and reading the angle of the point reached.
void NXANCC(int T, float STEP, float PHI, float Z, int IDIR, float& PHINEW) {
    V3 t{};
    int ifail = 0;
    TANGCC(PHI, Z, T, t, ifail);
    // The stored tangent already points along the walk, so only a freshly computed one is
    // reversed.
    if (ifail != 0) t = st.tan[ix(T)];
    else if (IDIR == 0) t = {-t[0], -t[1], -t[2]};
    V3 p{};
    float phio = 0.0f, zo = 0.0f;
    TRNCYL(T, PHI, Z, 0, p, phio, zo);
    const float h = std::tan(tolerance(11)) * STEP / std::sqrt(dot(t, t));
    PHINEW = near_angle(angle_of(p[0] + h * t[0], p[1] + h * t[1]), PHI);
}

// Makes one step with tube T driving and accepts it if the tangent has not turned too far;
// otherwise STEP is halved and the step tried again, seven times at most. A step accepted by that
// test doubles STEP for the next call, so the spacing follows the bending of the curve. The
// current point in st changes only when a point is accepted.
void NXTPCC(int T, float& STEP, int ICRIT, int ISING, int& IPAST, int& IATCR, int& IERR) {
    const int o = other(T);
    const std::size_t it = ix(T), io = ix(o);
    const float sigma = st.dir[it] == 1 ? 1.0f : -1.0f;
    IATCR = 0;
    IPAST = 0;
    IERR = 0;
    for (int attempt = 1; attempt <= 7; ++attempt) {
        float phinew = 0.0f;
        NXANCC(T, STEP, st.prev_phi[it], st.prev_z[it], st.dir[it], phinew);
        if (ICRIT != 0 && sigma * (phinew - st.crit_phi[it]) > 0.0f) {
            // An ordinary critical point is stepped on exactly. A singular one is approached to
            // tolerance 7 first, and IPAST tells INTSCC to add the critical point itself next.
            if (ISING == 0) {
                phinew = st.crit_phi[it];
                IATCR = 1;
            } else {
                phinew = st.crit_phi[it] - sigma * tolerance(7);
                if (!(sigma * (phinew - st.prev_phi[it]) > 0.0f)) {
                    // Reached: the stored critical point itself.
                    for (std::size_t k = 0; k < 2; ++k) {
                        st.phi[k] = st.crit_phi[k];
                        st.z[k] = st.crit_z[k];
                    }
                    st.p = st.crit_p;
                    IATCR = 1;
                    return;
                }
                IPAST = 1;
            }
        }
        float z1 = 0.0f, z2 = 0.0f;
        int n = 0;
        ZROOCC(phinew, T, zero(), z1, z2, n);
        if (n < 0) {
            CONMSG(-2014);
            SYSERR("NXTPCC");
        }
        V3 tnew{};
        int ifail = 1;
        float z = 0.0f;
        if (n > 0) {
            z = root_of(st.choice[it], z1, z2);
            TANGCC(phinew, z, T, tnew, ifail);
            if (st.dir[it] == 0) tnew = {-tnew[0], -tnew[1], -tnew[2]};
        }
        const V3& tprev = st.tan[it];
        // Multiplying by the lengths avoids normalising either tangent; the test is that the
        // cosine between them is at least tolerance 10.
        if (ifail == 0 && dot(tprev, tnew) >= tolerance(10) * std::sqrt(dot(tprev, tprev) * dot(tnew, tnew))) {
            STEP *= 2.0f;
            V3 p{};
            float phio = 0.0f, zo = 0.0f;
            TRNCYL(T, phinew, z, 1, p, phio, zo);
            st.phi[it] = phinew;
            st.z[it] = z;
            st.phi[io] = near_angle(phio, st.prev_phi[io]);
            st.z[io] = zo;
            TRANS(T, 0, 0, p, st.p);
            st.tan[it] = tnew;
            TRANS(T, o, 1, tnew, st.tan[io]);
            return;
        }
        // A shorter step may no longer reach the critical point, so the flags are cleared before
        // the next try.
        IATCR = 0;
        IPAST = 0;
        STEP /= 2.0f;
    }
    IERR = -999;
}

// Stores the current point and makes its record the IPREV of the next call. At a critical point
// the coordinates are also entered in the curve header, which takes two at most.
void PUCSTP(int& IPREV, int IHDR, int T, int IATCR, int ISING, int& INEW, int& IERR) {
    IERR = 0;
    if (!(IATCR != 0 && ISING != 0)) {
        const int o = other(T);
        float z1 = 0.0f, z2 = 0.0f;
        int n = 0;
        ZROOCC(st.phi[ix(o)], o, zero(), z1, z2, n);
        if (n < 0) {
            CONMSG(-2014);
            SYSERR("PUCSTP");
        }
        // The other tube may drive the next step, so the root nearer to the point's height is
        // recorded for it: with roots 4 and -4 and a height of -3.9 the choice becomes 2. At a
        // singular point the roots run together and tell nothing, so the old choice is kept.
        int& choice = st.choice[ix(o)];
        if (n == 0) choice = 3 - choice;
        else choice = std::fabs(z2 - st.z[ix(o)]) < std::fabs(z1 - st.z[ix(o)]) ? 2 : 1;
    }
    INEW = BSPNDT(st.p, 3, 0, std::span<const int>(), IPREV, IERR);
    if (IERR != 0) return;
    IPREV = INEW;
    if (IATCR == 0) return;
    int n = 0;
    V3 c1{}, c2{};
    BSPGCR(IHDR, n, c1, c2);
    ++n;
    if (n > 2) {
        CONMSG(-2018);
        SYSERR("PSCPCC");
    }
    if (n == 1) c1 = st.p;
    else c2 = st.p;
    BSPPCR(IHDR, n, c1, c2);
}

// --- The trace ------------------------------------------------------------------------------------------

void INTSCC(int ISHP1, int ISHP2, int IAUTO, std::span<const float> PSTART, int ICHK, int& IHDR, int& IERR) {
    (void)ICHK;
    // The trace repeats three parts: reach a new point, test whether the curve has closed, store
    // the point. Failures after the header is made leave through fail, which also deletes the
    // curve begun here, so IHDR is of use only with IERR 0.
    IERR = 0;
    IHDR = BSPNHD(false, 3, IERR);
    if (IERR != 0) return;
    BSPPCR(IHDR, 0, V3{}, V3{});
    const auto fail = [&IHDR, &IERR](int status) {
        BSPDLC(IHDR);
        IERR = status;
    };
    // Slightly less than a full turn, so that a walk closing on its start passes the end test
    // despite rounding.
    const float angmax = kTwoPi - tolerance(7) - zero();
    st = TUBSTA{};
    SETTCC(ISHP1, ISHP2);
    GEOMCC(ISHP1, 1);
    GEOMCC(ISHP2, 2);
    int t = 2;

    float phi0 = 0.0f;
    // Of a given PSTART only the angle about tube 2 is used; the height is worked out again below
    // as the first root at that angle.
    if (IAUTO == 1) {
        int ifail = 0;
        SPNTCC(2, phi0, ifail);
        if (ifail != 0) return fail(-1);
    } else {
        float z = 0.0f, r = 0.0f;
        GPNTCC(2, PSTART, phi0, z, r);
    }
    st.phi[1] = phi0;
    int count = 1;
    float z1 = 0.0f, z2 = 0.0f;
    int n = 0;
    ZROOCC(phi0, 2, zero(), z1, z2, n);
    if (n < 0) return fail(-4);
    if (n == 0) return fail(-5);
    st.z[1] = z1;
    // The first step: the radius of tube 2 at the start.
    float step = st.slope[1] * st.z[1] + st.radius[1];
    V3 local{};
    TRNCYL(2, st.phi[1], st.z[1], 1, local, st.phi[0], st.z[0]);
    if (st.phi[0] > kTwoPi - tolerance(6)) st.phi[0] = 0.0f;
    for (std::size_t k = 0; k < 2; ++k) {
        st.prev_phi[k] = st.phi[k];
        st.prev_z[k] = st.z[k];
    }

    int icrit = 0, ising = 0, iatcr = 0, ipast = 0, ierr = 0;
    CRTPCC(t, 1, icrit, ising, ierr);
    if (ierr == 1) return fail(1);
    TRANS(2, 0, 0, local, st.p);
    bool near = false;
    float critical_distance = 0.0f;
    if (icrit != 0) {
        // The walk starts with tube 2's angle growing, so a critical point at a smaller angle lies
        // behind and is dropped. One practically at the start takes the start's place.
        if (std::fabs(st.crit_phi[1] - st.phi[1]) > tolerance(6)) {
            if (st.crit_phi[1] < st.phi[1]) icrit = 0;
        } else {
            for (std::size_t k = 0; k < 2; ++k) {
                st.phi[k] = st.prev_phi[k] = st.crit_phi[k];
                st.z[k] = st.prev_z[k] = st.crit_z[k];
            }
            st.p = st.crit_p;
            iatcr = 1;
            near = true;
            critical_distance = tolerance(7);
            icrit = 0;
        }
    }
    const float phi1start = st.phi[0];
    st.dir[1] = 1;
    int last = IHDR;
    int record = 0;
    PUCSTP(last, IHDR, t, iatcr, ising, record, ierr);
    if (ierr != 0) return fail(ierr);
    const V3 pstart0 = st.p;
    V3 last_stored = st.p;

    int turns[2] = {0, 0};
    enum class Next { choose, end_test, jump };
    Next next = Next::choose;
    // At a singular point the two roots meet and TANGCC gives no tangent, so the walk first jumps
    // clear of it.
    if (iatcr != 0 && ising != 0) {
        next = Next::jump;
    } else {
        V3 t2{}, t1{};
        int f2 = 0, f1 = 0;
        TANGCC(st.phi[1], st.z[1], 2, t2, f2);
        TANGCC(st.phi[0], st.z[0], 1, t1, f1);
        // One tangent is enough, as it can be turned into the other tube's system. When both
        // exist, tube 1's is reversed if it opposes tube 2's: (1, 0, 0) against (-1, 0, 0) gives a
        // squared sum of 0 and a squared difference of 4.
        if (f1 != 0 && f2 != 0) return fail(-6);
        if (f2 != 0) TRANS(1, 2, 1, t1, t2);
        else if (f1 != 0) TRANS(2, 1, 1, t2, t1);
        else {
            V3 t2in1{};
            TRANS(2, 1, 1, t2, t2in1);
            V3 sum{}, diff{};
            for (std::size_t k = 0; k < 3; ++k) {
                sum[k] = t1[k] + t2in1[k];
                diff[k] = t1[k] - t2in1[k];
            }
            if (dot(sum, sum) < dot(diff, diff)) {
                t1 = {-t1[0], -t1[1], -t1[2]};
                st.dir[0] = 0;
            }
        }
        st.tan[1] = t2;
        st.tan[0] = t1;
    }

    for (;;) {
        if (next == Next::choose) {
            CHTBCC(t);
            if (count > 100) return fail(-7);
            // After a critical point the search waits until the walk is clear of it, or it could
            // find the same point again.
            if (icrit == 0 && !near) {
                CRTPCC(t, 0, icrit, ising, ierr);
                if (ierr == 1) return fail(1);
                if (icrit != 0) critical_distance = std::fabs(st.crit_phi[1] - st.prev_phi[1]);
            }
            NXTPCC(t, step, icrit, ising, ipast, iatcr, ierr);
            if (ierr != 0) return fail(ierr);
        } else if (next == Next::jump) {
            // Past a singular critical point: a small move of tube 2's angle.
            t = 2;
            st.phi[1] += (st.dir[1] == 1 ? 1.0f : -1.0f) * tolerance(7);
            ZROOCC(st.phi[1], 2, zero(), z1, z2, n);
            if (n < 0) return fail(-4);
            if (n == 0) return fail(-5);
            st.z[1] = root_of(st.choice[1], z1, z2);
            float phio = 0.0f;
            TRNCYL(2, st.phi[1], st.z[1], 1, local, phio, st.z[0]);
            st.phi[0] = near_angle(phio, st.prev_phi[0]);
            TRANS(2, 0, 0, local, st.p);
            V3 t2{};
            int f2 = 0;
            TANGCC(st.phi[1], st.z[1], 2, t2, f2);
            if (st.dir[1] == 0) t2 = {-t2[0], -t2[1], -t2[2]};
            st.tan[1] = t2;
            TRANS(2, 1, 1, t2, st.tan[0]);
            iatcr = 0;
            ising = 0;
        }
        next = Next::choose;

        // End test.
        const bool turned = (turns[0] >= 1 && turns[1] == 2) || (turns[1] >= 1 && turns[0] == 2);
        // A curve that goes round a tube closes after a full turn of either angle. Otherwise the
        // angles swing to and fro, and closing then takes enough reversals, an angle back at its
        // start value, and a start point no farther from the last stored point than the new one
        // is.
        bool end = false;
        if (!turned) {
            end = std::fabs(st.phi[0] - phi1start) > angmax || std::fabs(st.phi[1] - phi0) > angmax;
        } else {
            const auto back = [](int dir, float phi, float start) { return dir == 0 ? phi <= start : phi >= start; };
            if (back(st.dir[0], st.phi[0], phi1start) || back(st.dir[1], st.phi[1], phi0)) {
                end = VDISTN(3, last_stored, pstart0) <= VDISTN(3, last_stored, st.p);
            }
        }
        if (end) {
            // The new point has reached or passed the start, so it is not stored, and count is the
            // number of points that were.
            BSPNAU(IHDR, count, 0);
            IERR = 0;
            return;
        }

        // Store the point.
        ++count;
        PUCSTP(last, IHDR, t, iatcr, ising, record, ierr);
        if (ierr != 0) return fail(ierr);
        last_stored = st.p;
        int sign[2] = {st.dir[0], st.dir[1]};
        for (std::size_t k = 0; k < 2; ++k) {
            const float change = st.phi[k] - st.prev_phi[k];
            if (change == 0.0f) continue;
            sign[k] = change > 0.0f ? 1 : 0;
            // The first step may only correct the assumed direction of an angle, so a change at
            // the second point is not counted as a reversal.
            if (sign[k] != st.dir[k] && count > 2) ++turns[k];
        }
        if (iatcr != 0) {
            near = true;
            icrit = 0;
        }
        if (near) {
            const float moved = (st.dir[1] == 1 ? 1.0f : -1.0f) * (st.phi[1] - st.crit_phi[1]);
            // For a critical point found 0.4 ahead, the search resumes once tube 2's angle is more
            // than 0.2 past it.
            if (moved > critical_distance / 2.0f) near = false;
        }
        for (std::size_t k = 0; k < 2; ++k) {
            st.prev_phi[k] = st.phi[k];
            st.prev_z[k] = st.z[k];
            st.dir[k] = sign[k];
        }
        // The point just stored lies short of a singular critical point. The critical point itself
        // now goes through the same end test and storage, and the jump past it follows.
        if (ipast != 0) {
            for (std::size_t k = 0; k < 2; ++k) {
                st.phi[k] = st.crit_phi[k];
                st.z[k] = st.crit_z[k];
            }
            st.p = st.crit_p;
            iatcr = 1;
            ipast = 0;
            next = Next::end_test;
            continue;
        }
        if (iatcr != 0 && ising != 0) {
            next = Next::jump;
            continue;
        }
        iatcr = 0;
    }
}

// --- Front end -------------------------------------------------------------------------------------------

namespace {

// A tube as a shape record gives it: axis point A, axis vector V, radius r0 at A, slope k along V.
struct Tube {
    int kind = 0;
    V3 a{};
    V3 v{};
    float r0 = 0.0f;
    float k = 0.0f;
    float r1 = 0.0f;
};

Tube tube_of(int shape) {
    int name = 0;
    Tube t;
    std::array<int, 3> points{};
    std::array<int, 10> ints{};
    std::array<float, 10> reals{};
    GSHPP(shape, name, t.kind, points, ints, reals);
    // This radius is the one used for a cylinder; r0 and k are used only for a cone.
    t.r1 = reals[0];
    t.a = {reals[2], reals[3], reals[4]};
    t.v = {reals[5], reals[6], reals[7]};
    t.r0 = reals[8];
    t.k = reals[9];
    return t;
}

// A failed trace other than "no start" is reported; 0 for no start, else the status.
int trace_failure(int status) {
    switch (status) {
    case -7: CONMSG(-2003); break;
    case -999: CONMSG(-2006); break;
    case -4:
    case -6: CONMSG(-2016); break;
    case 1: return 1;  // its message has been issued
    default: return 0;
    }
    MSGUSE(1);
    return status;
}

}  // namespace

// Each attempt traces twice, pass 1 into ICRV1 and pass 0 into ICRV2. If neither gives a curve,
// the tubes change places, since the trace seeks its start on the second one, and the whole is
// tried once more. One curve is enough for IERR 0, even if the other trace failed.
void COCOBS(int ISHP1, int ISHP2, int& ICRV1, int& ICRV2, int& IERR) {
    ICRV1 = NONE();
    ICRV2 = NONE();
    int shapes[2] = {ISHP1, ISHP2};
    int failure = 0;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        IERR = 0;
        Tube tubes[2] = {tube_of(shapes[0]), tube_of(shapes[1])};
        V3 b[2]{};
        for (std::size_t i = 0; i < 2; ++i) {
            for (std::size_t c = 0; c < 3; ++c) b[i][c] = tubes[i].a[c] + tubes[i].v[c];
        }
        float u[2] = {0, 0};
        int ierr = 0;
        QUADUV(tubes[0].a, b[0], tubes[1].a, b[1], 3, TOLREL(), u[0], u[1], ierr);
        if (ierr == -1) {
            MSGPUT("THE INTERSECTION CAN NOT BE COMPUTED BECAUSE");
            MSGPUT("THE TWO AXIS ARE ALMOST PARALLEL.");
            MSGUSE(1);
            IERR = -1;
            return;
        }
        if (ierr != 0) SYSERR("COCOBS");
        axes = TUBAXS{};
        axes.pass = 1;
        for (std::size_t i = 0; i < 2; ++i) {
            const Tube& t = tubes[i];
            axes.shape[i] = shapes[i];
            for (std::size_t c = 0; c < 3; ++c) axes.foot[i][c] = t.a[c] + u[i] * t.v[c];
            if (t.kind == 4) {
                // k is the change of radius over the whole of V, while the slope is wanted per
                // unit length. With V of length 4, k = 2, r0 = 3 and the foot halfway along, the
                // slope is 0.5 and the radius at the foot 4.
                axes.slope[i] = t.k / VLENGN(3, t.v);
                axes.radius[i] = t.r0 + u[i] * t.k;
            } else {
                axes.slope[i] = 0.0f;
                axes.radius[i] = t.r1;
            }
            axes.radius2[i] = axes.radius[i];
        }
        // The tolerances are scaled by the larger diameter before the traces, which read them
        // throughout.
        TOLSCC(2.0f * std::max(axes.radius[0], axes.radius[1]));
        for (int pass = 1; pass >= 0; --pass) {
            axes.pass = pass;
            int hdr = NONE();
            int status = 0;
            INTSCC(shapes[0], shapes[1], 1, V3{}, 1, hdr, status);
            int curve = NONE();
            if (status == 0) {
                int made = 0;
                curve = NEWBSP(hdr, 1, 4, 1, made);
                if (made != 0) curve = NONE();
                if (curve != NONE()) BSPCRT(hdr, curve);
                if (curve == NONE() && failure == 0) failure = 1;
            } else if (failure == 0) {
                // The first failure that is not a missing start is the one returned; later ones
                // only issue their message.
                failure = trace_failure(status);
            } else {
                trace_failure(status);
            }
            // A failed trace has already deleted its header, so only a successful one is deleted
            // here, after the curve has been made from it.
            if (hdr != NONE() && status == 0) BSPDLC(hdr);
            (pass == 1 ? ICRV1 : ICRV2) = curve;
        }
        IERR = 0;
        if (ICRV1 != NONE() || ICRV2 != NONE()) break;
        std::swap(shapes[0], shapes[1]);
    }
    // A lone curve from pass 0 is also given as ICRV1, so both arguments then name the same
    // record.
    if (ICRV1 == NONE()) ICRV1 = ICRV2;
    if (ICRV1 == NONE()) IERR = failure != 0 ? failure : -1;
}

}  // namespace vantel

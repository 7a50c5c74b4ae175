// The crack lines of a crack in a threaded connector: the opening lines on
// the connector's surfaces, the projection onto a crack surface, and the
// crack plane line of a crack in the axisymmetric model.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/definitions/crack_helpers.h"
#include "crack/definitions/crack_lines.h"
#include "crack/definitions/crack_lines_internal.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "crack/mesher/crack_messages.h"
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
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

using namespace crack_lines;

namespace {

// The one curve kind NEWCOB accepts, and the kind it writes on the finished curve through BSPSET.
constexpr int kOpeningKind = 10;
// A refused point is given again whole: every field of it leaves the journal,
// so that the journal replays to the points taken (three coordinates, or the
// radius and the axial coordinate of the axisymmetric model).
constexpr int kPointFields3D = 3;
constexpr int kPointFieldsPlane = 2;
// Nine rotation terms followed by a zero shift. A part without a transformation keeps it, so
// to_local() needs no special case.
constexpr std::array<float, 12> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// The kind selects the projection in PROSR1: 7 is a connector surface, 3 and 4 go to PROCYL, 20
// uses r2 and r4. The sign is the factor that turns an offset to the proper side of the normal.
struct Surface {
    int kind = 0, shape = -1, r2 = -1, r3 = -1, r4 = -1, sign = 1;
};
Surface surface_of(int isrf) {
    Surface s;
    GT510D(isrf, s.kind, s.shape, s.r2, s.r3, s.r4, s.sign);
    return s;
}

// The connector part record a connector surface's shape refers to (its first
// defining reference), with the part code of the surface (1 pin, 2 box);
// NONE for other shapes.
int own_connector_of(const Surface& s, int& part) {
    part = 0;
    if (s.kind != 7 || s.shape == NONE()) return NONE();
    int name = NONE(), kind = 0;
    std::array<int, 3> points{};
    std::array<int, 10> ints{};
    std::array<float, 10> reals{};
    GSHPP(s.shape, name, kind, points, ints, reals);
    part = ints[0];
    // Valid for kind 7 alone, where the first reference is the part record and the first integer
    // the part code; the guard above keeps other shapes out.
    return points[0];
}

// The connector record whose profile a connector surface lies on: the part's
// own, or for a box the pin of its model kind; NONE for other shapes.
int connector_of(const Surface& s) {
    int part = 0;
    int con = own_connector_of(s, part);
    if (s.kind != 7 || s.shape == NONE()) return NONE();
    // A box's threaded surface is its pin's, in the box's own model kind.
    if (part == 2) {
        // A box leads to the pin of the same model kind: for a box of kind 2 the search is for
        // part 1, model 2. If the box has no record, model kind 1 is assumed.
        int model = 1;
        if (con != NONE()) GCNPRT(con, model);
        FNDCNC(1, model == 2 ? 2 : 1, con);
    }
    return con;
}

// The data of a connector part that the crack lines check points against.
struct Part {
    float zs = 0.0f, ze = 0.0f, length = 0.0f;  // axial range and axial thread length
    int kind = 0;                               // 1 pin, 2 box
    std::array<float, 12> system = kIdentity;
};
Part part_of(int con) {
    Part p;
    std::string code(1, ' ');
    int ipart = 0, transformation = NONE();
    std::array<int, 2> shapes{};
    float r7 = 0.0f, r8 = 0.0f, r9 = 0.0f, r10 = 0.0f;
    GCNDAT(con, code, ipart, p.zs, p.ze, r7, r8, r9, r10, transformation, shapes);
    GCNKND(con, p.kind);
    float r17 = 0.0f, r18 = 0.0f, plen = 0.0f;
    int thread = NONE(), nstart = 0, iw19 = 0;
    std::array<int, 30> curves{};
    GCNPAR(con, r17, r18, thread, plen, nstart, iw19, curves);
    // The slope is taken from r7 and r9 for a box, from r8 and r10 for a pin.
    const float rbs = p.kind == 2 ? r7 : r8, rbe = p.kind == 2 ? r9 : r10;
    const float dz = p.ze - p.zs;
    const float slant = std::sqrt((rbe - rbs) * (rbe - rbs) + dz * dz);
    // Turns the profile length along the slope into its axial share: a length of 10, dz 40 and a
    // radius change of 30 give slant 50 and 10 x 40 / 50 = 8. A part of no extent gets 0 instead
    // of a division by zero.
    p.length = slant > 0.0f ? plen * dz / slant : 0.0f;
    if (transformation != NONE()) {
        int number = 0;
        GTRNMX(transformation, number, p.system);
    }
    return p;
}

// The fourth argument 1 takes model coordinates into the system; NEWCOB passes 0 there for the way
// back.
Vec to_local(const Vec& p, std::span<const float> system) {
    Vec q{};
    TRFPNT(p, system, 0, 1, q);
    return q;
}

// The result is radius, angle in degrees and axial coordinate, in this order. DFOPPT compares the
// third, NEWCOB interpolates all of them.
Vec cylindrical(const Vec& p, std::span<const float> system) {
    Vec c{};
    CARCYL(to_local(p, system), c);
    return c;
}

}  // namespace

// --- Connector crack openings ----------------------------------------------------------------

void DFOPCR(std::span<const int> ISRF, int KIND, int& IOPL1, int& IOPL2, int ISUP, std::span<const float> SYSTEM,
            int& ISTAT) {
    // Each opening takes three steps: DFOPPT collects checked points, NEWCOB makes a curve on the
    // surface from them, and line_over_curve makes the line. If the user breaks off during the
    // second opening, ISTAT is nonzero while IOPL1 still holds the first line.
    ISTAT = 0;
    IOPL1 = NONE();
    IOPL2 = NONE();
    CRCMSG(KIND == 2 ? -1063 : -1062);
    MSGUSE(0);
    if (KIND == 2) {
        CRCMSG(-1060);
        MSGUSE(0);
    }
    // ISRF needs a second surface when KIND is 2; otherwise its first entry alone is read.
    for (int k = 0; k < (KIND == 2 ? 2 : 1); ++k) {
        if (k == 1) {
            CRCMSG(-1061);
            MSGUSE(0);
        }
        const int isrf = ISRF[static_cast<std::size_t>(k)];
        std::vector<float> points;
        Vec first{};
        DFOPPT(isrf, points, first, SYSTEM, ISTAT);
        if (ISTAT != 0) return;
        const int curve = NEWCOB(points, isrf, kOpeningKind, SYSTEM, ISTAT);
        if (ISTAT != 0 || curve == NONE()) SYSERR("DFOPCR");
        const int line = line_over_curve(curve, "CSTA", "CEND", "COPE", ISUP, true, "DFOPCR");
        if (line == NONE()) SYSERR("DFOPCR");
        (k == 0 ? IOPL1 : IOPL2) = line;
    }
}

// Collects the opening points as a flat list of coordinate triples, already projected onto the
// surface. On success the list holds two points or more; a break-off gives ISTAT -1 and an empty
// list.
void DFOPPT(int ISRF, std::vector<float>& POINTS, std::span<float> FIRST, std::span<const float> SYSTEM,
            int& ISTAT) {
    ISTAT = 0;
    POINTS.clear();
    const Surface s = surface_of(ISRF);
    int con = NONE();
    // For other kinds con stays NONE, which switches off the axial range and spacing checks below.
    if (s.kind == 7) {
        con = connector_of(s);
        if (con == NONE()) SYSERR("DFOPPT");
    }
    const Part part = con != NONE() ? part_of(con) : Part{};
    Vec previous{};
    for (;;) {
        MSGPUT(POINTS.empty() ? "FIRST POINT OF OPENING LINE" : "NEXT POINT");
        MSGUSE(0);
        Vec p{};
        if (!read_real(p[0], -1436) || !read_real(p[1], -1437) || !read_real(p[2], -1438)) {
            ISTAT = -1;
            POINTS.clear();
            return;
        }
        const Vec c = cylindrical(p, SYSTEM);
        // Minimum and maximum are used so that the test also holds for a part whose z start lies
        // above its z end. It looks at the typed point, before the projection.
        if (con != NONE() && (c[2] < std::min(part.zs, part.ze) || c[2] > std::max(part.zs, part.ze))) {
            MSGPUT("Z-VALUE OUTSIDE PIN/BOX DEFINITION");
            MSGUSE(0);
            NEWTRY(kPointFields3D);
            continue;
        }
        Vec q{};
        int status = 0;
        PROSR1(ISRF, p, 0.0f, q, status);
        // Status 1 is a point PROSR1 refused. Nothing has been stored yet, so the point can be
        // asked again.
        if (status == 1) continue;
        if (!POINTS.empty()) {
            // The projected points are compared, since two different typed points can land on the
            // same spot and would leave the curve a stretch without length.
            if (VDISTN(3, q, previous) <= TOLZER()) {
                CRCMSG(-1040);
                MSGUSE(1);
                continue;
            }
            // Neighbours may lie at most half an axial thread length apart along the axis: with a
            // length of 8 a step of 4 passes and one of 5 is refused.
            if (con != NONE() && std::fabs(cylindrical(q, SYSTEM)[2] - cylindrical(previous, SYSTEM)[2]) >
                                     0.5f * part.length) {
                MSGPUT("DISTANCE BETWEEN LAST TWO POINTS TOO LONG");
                MSGPUT("LAST POINT $$$$$.$$ $$$$$.$$ $$$$$.$$");
                for (const float v : previous) MSGREA(v);
                MSGUSE(0);
                NEWTRY(kPointFields3D);
                continue;
            }
        }
        POINTS.insert(POINTS.end(), q.begin(), q.end());
        if (POINTS.size() == 3) std::copy(q.begin(), q.end(), FIRST.begin());
        previous = q;
        // A curve needs two points, so the menu that can end the line is not offered before.
        if (POINTS.size() < 6) continue;
        int answer = 1;
        MENSEL(answer, -129, -1423, -1);
        if (CMDABT() != 0) {
            ISTAT = -1;
            POINTS.clear();
            return;
        }
        if (answer != 1) return;
    }
}

// Fills each stretch between neighbouring points with points interpolated in cylindrical
// coordinates and projected back onto the surface, so that the curve follows the wall and not a
// chord. POINTS comes back empty, and a result of NONE goes with a nonzero ISTAT.
int NEWCOB(std::vector<float>& POINTS, int ISRF, int ICKIND, std::span<const float> SYSTEM, int& ISTAT) {
    ISTAT = 0;
    const int n = static_cast<int>(POINTS.size() / 3);
    if (ICKIND != kOpeningKind || n < 2) SYSERR("NEWCOB");
    // Whole-number division: 2 points ask for at least 8 intermediate ones per stretch, 5 points
    // for 2, and 10 or more for none. The check of n above keeps the divisor from zero.
    const int least = 8 / (n - 1);
    const auto at = [&](int i) {
        const std::size_t k = static_cast<std::size_t>(3 * i);
        return Vec{POINTS[k], POINTS[k + 1], POINTS[k + 2]};
    };
    std::vector<float> out;
    for (int i = 0; i + 1 < n; ++i) {
        const Vec a = at(i), b = at(i + 1);
        Vec ca = cylindrical(a, SYSTEM), cb = cylindrical(b, SYSTEM);
        const float dtheta = cb[1] - ca[1];
        // Angles jump by 360 at the seam, so the axial direction decides which way the line turns.
        // Rising from 350 to 20 degrees the difference is -330, the end becomes 380 and the
        // stretch turns by 30. Falling from 20 to 350 the start becomes 380 and the turn is -30.
        if (cb[2] >= ca[2]) {
            if (dtheta < -30.0f) cb[1] += 360.0f;
            else if (dtheta > 240.0f) ca[1] += 360.0f;
        } else {
            if (dtheta > 30.0f) ca[1] += 360.0f;
            else if (dtheta < -240.0f) cb[1] += 360.0f;
        }
        out.insert(out.end(), a.begin(), a.end());
        // One point more than the full tens of degrees turned: 100 degrees give 11, while 30
        // degrees give 4, which the minimum lifts to 8 on a line of two points.
        const int k = std::max(least, static_cast<int>(std::fabs(cb[1] - ca[1]) / 10.0f) + 1);
        for (int t = 1; t <= k; ++t) {
            // f runs from 1 / (k + 1) to k / (k + 1), so neither end is repeated. The start point
            // is written before this loop, the end point by the next stretch or, for the last one,
            // after the outer loop.
            const float f = static_cast<float>(t) / static_cast<float>(k + 1);
            const Vec c{ca[0] + f * (cb[0] - ca[0]), ca[1] + f * (cb[1] - ca[1]), ca[2] + f * (cb[2] - ca[2])};
            Vec local{}, model{}, q{};
            CYLCAR(c, local);
            TRFPNT(local, SYSTEM, 0, 0, model);
            q = model;
            PROSRF(ISRF, model, 0.0f, q);
            out.insert(out.end(), q.begin(), q.end());
        }
    }
    const Vec last = at(n - 1);
    out.insert(out.end(), last.begin(), last.end());
    POINTS.clear();
    const int curve = curve_through(out, 3, 4, ISTAT);
    if (curve == NONE()) {
        if (ISTAT == 0) ISTAT = -12;
        return NONE();
    }
    BSPSET(curve, kOpeningKind, ISRF, NONE());
    return curve;
}

// Projects P onto the surface and returns the foot in Q. ISTAT 1 means the point was refused and
// can be given again, so callers test it before they use Q; other projection errors go to SYSERR.
void PROSR1(int ISRF, std::span<const float> P, float OFFSET, std::span<float> Q, int& ISTAT) {
    ISTAT = 0;
    const Surface s = surface_of(ISRF);
    int ierr = 0;
    switch (s.kind) {
    case 7:
        // With an offset the foot is moved along the unit normal: OFFSET 2 and sign -1 move it by
        // 2 against the normal. Unlike the branch without offset, a nonzero ierr is not turned
        // into ISTAT 1 here.
        if (OFFSET != 0.0f) {
            Vec n{};
            NRMCNC(ISRF, P, Q, n, ierr);
            if (ierr != 0) SYSERR("PROSR1");
            Vec u{};
            VUNITN(n, 3, u);
            for (std::size_t k = 0; k < 3; ++k) Q[k] += static_cast<float>(s.sign) * OFFSET * u[k];
            return;
        } else {
            const int con = connector_of(s);
            if (con == NONE()) SYSERR("PROSR1");
            int model = 0, icurve = NONE();
            float t = 0.0f;
            GCNPRT(con, model);
            if (model == 2) {
                // The legal part of the profile is the surface's own part's
                // (a box's lies about the pin's thread tops), so the part and
                // its kind are the surface's; the projection takes the pin's
                // profile for a box itself.
                int part = 0, kind = 0;
                const int own = own_connector_of(s, part);
                GCNKND(own, kind);
                PROTAX(own, kind, P, icurve, t, Q, ierr);
            } else {
                int nstart = 0, nprof = 0, nseg = 0;
                PROSTH(ISRF, P, nstart, nprof, nseg, icurve, t, Q, ierr);
            }
            if (ierr == 1) {
                MSGPUT("POINT NOT IN LEGAL PART OF PROFILE");
                MSGUSE(0);
                ISTAT = 1;
            } else if (ierr != 0) {
                SYSERR("PROSR1");
            }
        }
        return;
    case 3:
    case 4:
        // PROCYL applies offset and sign itself, and its ierr of 1 is passed on to the caller as
        // ISTAT.
        PROCYL(s.shape, P, OFFSET, s.sign, Q, ierr);
        if (ierr != 0 && ierr != 1) SYSERR("PROSR1");
        ISTAT = ierr;
        return;
    case 20: {
        int profile = NONE(), word = 0;
        float t1 = 0.0f, t2 = 0.0f, tp = 0.0f, dist = 0.0f;
        // BSPCLP works with the curve behind the line r4, so GLINCV has to fetch it first.
        GLINCV(s.r4, profile, word, t1, t2);
        BSPCLP(ISRF, s.r2, profile, P, 0.1f * GCOTOL(), TOLZER(), tp, Q, dist, ierr);
        if (ierr != 0) SYSERR("PROSR1");
        return;
    }
    default:
        MSGPUT("SHAPE TYPE NOT YET IMPLEMENTED IN PROSR1");
        MSGUSE(-1);
        NEWTRY(1);
        return;
    }
}

// --- Crack plane lines of the axisymmetric model ------------------------------------------------

void DFPLCR(std::span<const int> ISRF, int ICON, std::span<const float> SYSTEM, int& IPRLIN, int ISUP, int /*IVAL*/,
            int& ISTAT) {
    // IPRLIN stays NONE when NEWPRL gives no curve, so a caller can test it as well as ISTAT. The
    // 2 in the call makes the second coordinate the axial one.
    IPRLIN = NONE();
    const int curve = NEWPRL(ISRF, SYSTEM, ICON, 2, ISTAT);
    if (ISTAT != 0 || curve == NONE()) return;
    IPRLIN = line_over_curve(curve, "CSTA", "CTIP", "CPLI", ISUP, true, "DFPLCR");
    if (IPRLIN == NONE()) SYSERR("DFPLCR");
}

namespace {

// The start point of an axisymmetric crack in the model too close to a new
// crack start P (connector coordinates, axial index AX) on part PART; its
// messages are issued. False when none is.
bool too_close_to_other_crack(const Vec& p, const Part& part, std::size_t ax) {
    for (int crack = 1;;) {
        // GNX500 moves the number on, so each continue below leads to the next crack, and NONE
        // ends the search.
        GNX500(crack);
        if (crack == NONE()) return false;
        int kind = 0;
        float depth = 0.0f;
        std::array<int, 2> opening{}, front{};
        std::array<int, 4> surfaces{};
        G500DT(crack, kind, depth, opening, front, surfaces);
        if (surfaces[0] == NONE()) continue;
        const int con = connector_of(surface_of(surfaces[0]));
        int model = 0;
        if (con != NONE()) GCNPRT(con, model);
        int line = NONE();
        G500P1(crack, line);
        if (model != 2 || line == NONE()) continue;
        const Vec s = to_local(line_end(line, false), part.system);
        const Vec e = to_local(line_end(line, true), part.system);
        // The part of the other crack follows from its direction: a line from x 50 to x 45 runs
        // inwards and counts as pin (1), one running outwards as box (2).
        const int other = s[0] >= e[0] ? 1 : 2;
        const float d = std::fabs(p[ax] - s[ax]);
        const bool same = other == part.kind;
        // Two cracks in the same part must start at least 2.5 axial thread lengths apart, cracks
        // in different parts one length: with a length of 8 that is 20 and 8.
        if (same ? d < 2.5f * part.length : d < part.length) {
            CCNMSG(same ? -213 : -214);
            MSGPUT("X-COORDINATE: $$$$$.$$$ Z-COORDINATE: $$$$$.$$$");
            MSGREA(s[0]);
            MSGREA(s[ax]);
            MSGPUT(" ");
            MSGUSE(0);
            return true;
        }
    }
}

}  // namespace

// Builds the line from one point projected onto the connector surface and one or more points
// inside the wall, which are kept as typed. The coordinate that is neither x nor axial is set to
// 0. A break-off gives ISTAT -1.
int NEWPRL(std::span<const int> ISRF, std::span<const float> SYSTEM, int ICON, int IAX, int& ISTAT) {
    ISTAT = 0;
    const Surface first_surface = surface_of(ISRF[0]);
    const Part part = part_of(ICON);
    const std::size_t ax = static_cast<std::size_t>(std::clamp(IAX, 1, 3) - 1);
    // An IAX of 2 gives prompt -1437, the one DFOPPT uses for its second coordinate, and index 1
    // above.
    const int axial_prompt = -1435 - IAX;
    std::vector<float> points;
    Vec previous{};
    const auto read_point = [&](Vec& p) {
        float x = 0.0f, a = 0.0f;
        if (!read_real(x, -1436) || !read_real(a, axial_prompt)) return false;
        p = {0.0f, 0.0f, 0.0f};
        p[0] = x;
        p[ax] = a;
        return true;
    };
    // The first point: on the connector surface.
    MSGPUT("FIRST POINT ON PROPAGATION LINE");
    MSGPUT("POINT IS PROJECTED ONTO ACTUAL CONNECTOR SURFACE");
    MSGUSE(0);
    for (;;) {
        Vec p{};
        if (!read_point(p)) {
            ISTAT = -1;
            return NONE();
        }
        // The negated test refuses zero and negative values, and also a value that is not a
        // number.
        if (!(p[0] > 0.0f)) {
            MSGPUT("X-VALUE MUST BE POSITIVE");
            MSGUSE(0);
            NEWTRY(kPointFieldsPlane);
            continue;
        }
        const Vec local = to_local(p, part.system);
        if (local[ax] < std::min(part.zs, part.ze) || local[ax] > std::max(part.zs, part.ze)) {
            MSGPUT("Z-VALUE OUTSIDE PIN/BOX DEFINITION");
            MSGUSE(0);
            NEWTRY(kPointFieldsPlane);
            continue;
        }
        Vec q{};
        int status = 0;
        PROSR1(ISRF[0], p, 0.0f, q, status);
        if (status == 1) continue;
        // Tested on the projected point, because that is the one stored as the start of the crack.
        if (too_close_to_other_crack(to_local(q, part.system), part, ax)) continue;
        points.insert(points.end(), q.begin(), q.end());
        previous = q;
        break;
    }
    // The next points: typed points inside the wall.
    for (;;) {
        MSGPUT("NEXT POINT");
        MSGUSE(0);
        Vec p{};
        if (!read_point(p)) {
            ISTAT = -1;
            return NONE();
        }
        if (!(to_local(p, SYSTEM)[0] > 0.0f)) {
            MSGPUT("X-VALUE MUST BE POSITIVE");
            MSGUSE(0);
            NEWTRY(kPointFieldsPlane);
            continue;
        }
        const Vec local = to_local(p, part.system);
        float ra = 0.0f, rb = 0.0f;
        int ierr = 0;
        // GCORAD takes the axial position counted from the start of the part. The test below
        // covers the plain wall: a pin's point may not lie inside ra, a box's not beyond rb. The
        // threaded side is tested further down with the normal.
        GCORAD(ICON, local[ax] - part.zs, ra, rb, ierr);
        const float radius = std::fabs(local[0]);
        if ((part.kind == 1 && radius < ra) || (part.kind == 2 && radius > rb)) {
            CRCMSG(-1056);
            MSGUSE(0);
            continue;
        }
        Vec foot{}, n{};
        // A connector surface yields foot and normal in one call. Otherwise the second surface
        // supplies them and has to be of kind 3 or 4.
        if (first_surface.kind == 7) {
            NRMCNC(ISRF[0], p, foot, n, ierr);
        } else {
            const Surface second = surface_of(ISRF[1]);
            if (second.kind != 3 && second.kind != 4) SYSERR("NEWPRL");
            PROCYL(second.shape, p, 0.0f, second.sign, foot, ierr);
            if (ierr == 0 || ierr == 1) CONNRM(second.shape, foot, 0, n, ierr);
        }
        if (ierr == 1) {
            MSGPUT("POINT PROJECTED ONTO ILLEGAL PART OF");
            MSGPUT("THREAD.GIVEN POINT OUTSIDE CONNECTOR");
            MSGPUT("GIVE NEW COORDINATES");
            MSGUSE(0);
            continue;
        }
        if (ierr != 0) SYSERR("NEWPRL");
        Vec u{};
        const Vec d{foot[0] - p[0], foot[1] - p[1], foot[2] - p[2]};
        VUNITN(d, 3, u);
        // The sign tells on which side of the surface the point lies. With the normal along +x and
        // the foot at x 50, a pin's point at 45 gives +1 and passes, one at 52 gives -1 and is
        // refused. For a box the signs are reversed.
        const float un = u[0] * n[0] + u[1] * n[1] + u[2] * n[2];
        if ((part.kind == 1 && un < 0.0f) || (part.kind == 2 && un > 0.0f)) {
            CRCMSG(-1056);
            MSGUSE(0);
            continue;
        }
        if (VDISTN(3, p, previous) <= TOLZER()) {
            CRCMSG(-1040);
            MSGUSE(0);
            NEWTRY(kPointFieldsPlane);
            continue;
        }
        points.insert(points.end(), p.begin(), p.end());
        previous = p;
        int answer = 1;
        MENSEL(answer, -129, -1423, -1);
        if (CMDABT() != 0) {
            ISTAT = -1;
            return NONE();
        }
        // The projected start and the point just stored already make two, so the line may end
        // after the first pass.
        if (answer != 1) break;
    }
    const int curve = curve_through(points, 3, 4, ISTAT);
    if (curve == NONE() && ISTAT == 0) ISTAT = -12;
    return curve;
}

}  // namespace vantel

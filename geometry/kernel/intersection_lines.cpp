// The auxiliary cylinder or sphere of a coordinate system, and lines that
// follow intersection curves in a local system fitted to the shape.
#include "geometry/kernel/intersection_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "display/drawing/display_state.h"
#include "frame/name_counters.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "geometry/commands/line_commands.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"
#include "geometry/commands/spherical_coordinates.h"
#include "geometry/commands/surfaces.h"
#include "geometry/commands/transformations.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/mathlib.h"

namespace vantel {
namespace {

constexpr int kLineType = 130;
constexpr int kTransformationType = 70;
constexpr int kLineNames = 2;
constexpr int kSphere = 2;
constexpr int kCylinder = 3;
constexpr int kCylindrical = 2;
constexpr int kSpherical = 3;

using V3 = std::array<float, 3>;
using System = std::array<float, 12>;

V3 sub(const V3& a, const V3& b) {
    V3 c{};
    VSUBN(a, b, 3, c);
    return c;
}
V3 cross(const V3& a, const V3& b) {
    V3 c{};
    VCROSS(a, b, c);
    return c;
}
float dot(const V3& a, const V3& b) {
    float s = 0.0f;
    VDOTN(a, b, 3, s);
    return s;
}
float length(const V3& a) { return VLENGN(3, a); }

V3 coordinates(int point) {
    V3 p{};
    GPNTCO(point, p);
    return p;
}

// --- Auxiliary points ---------------------------------------------------------------------------------

// The point at XYZ named TEXT, or the point that already lies there. A name
// that already names an item is never taken from it: the point then gets an
// automatic name. MADE tells whether the point is new.
int auxiliary_point(const std::string& text, const V3& xyz, bool& made, int& status) {
    std::string name(8, ' ');
    name.replace(0, text.size(), text);
    int nchar = static_cast<int>(text.size());
    int existing = NONE(), flag = 0;
    GPENAM(name, nchar, existing, flag);
    if (name_names_an_item(existing, name, nchar)) nchar = 0;
    int point = NONE(), aux = 0, existed = 0;
    status = 0;
    CREPNT(name, 8, nchar, xyz, 0, point, aux, existed, status);
    made = status == 0 && existed == 0 && point != NONE();
    return status == 0 ? point : NONE();
}

// Deletes the auxiliary points that were made new.
void drop_points(const std::vector<int>& made) {
    for (const int point : made) {
        int status = 0;
        DLMPNT(point, 1, status);
    }
}

// --- Local systems ---------------------------------------------------------------------------------------

// The local system of a line on an intersection: the twelve reals and how
// its local coordinates are read.
struct LocalSystem {
    System reals{};
    int kind = kCylindrical;
    int given = NONE();  // a transformation that is used as it is
};

System identity() { return {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}; }

// The system of a sphere or cylinder SHAPE with its origin at the foot of P1
// on the axis, x towards P1 and z along the axis. False for another shape.
bool shape_system(int shape, const V3& p1, LocalSystem& s) {
    int name = NONE(), kind = 0;
    std::array<int, 3> iw3{};
    std::array<int, 10> items{};
    std::array<float, 10> reals{};
    GSHPP(shape, name, kind, iw3, items, reals);
    V3 a1{}, a2{};
    if (kind == kSphere) {
        a1 = {reals[2], reals[3], reals[4]};
        a2 = {a1[0], a1[1], a1[2] + 10.0f * GCOTOL()};
        s.kind = kSpherical;
    } else if (kind == kCylinder) {
        a1 = coordinates(items[0]);
        a2 = coordinates(items[1]);
        s.kind = kCylindrical;
    } else {
        return false;
    }
    V3 z = sub(a2, a1);
    const float lz = length(z);
    if (!(lz > 0.0f)) return false;
    for (float& c : z) c /= lz;
    const float along = dot(sub(p1, a1), z);
    const V3 f{a1[0] + along * z[0], a1[1] + along * z[1], a1[2] + along * z[2]};
    V3 x = sub(p1, f);
    // A point on the axis gives no direction: any one perpendicular to it serves.
    if (length(x) <= GCOTOL()) PRPVEC(z, 0.0f, x);
    const float lx = length(x);
    for (float& c : x) c /= lx;
    const V3 y = cross(z, x);
    s.reals = {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2], f[0], f[1], f[2]};
    return true;
}

// The transformation of system S: the given one, an existing equal system of
// its kind, or a new unnamed one (MADE true).
int system_transformation(const LocalSystem& s, bool& made, int& status) {
    made = false;
    status = 0;
    if (s.given != NONE()) return s.given;
    int trn = NONE(), number = 0;
    MTCTRN(s.reals, s.kind, trn, number);
    if (trn != NONE()) return trn;
    int count = 0, highest = 0;
    NUMTRN(count);
    if (count > 0 && GPTSEQ(kTransformationType, 1, count, highest) == NONE()) highest = 0;
    NEWTRN(highest + 1, s.reals, trn, status);
    if (status != 0 || trn == NONE()) {
        if (status == 0) status = -1;
        return NONE();
    }
    PTRNW1(trn, s.kind);
    made = true;
    return trn;
}

// The parameter of P on CURVE; false when P lies a coordinate tolerance or
// more from it.
bool locate(int curve, int point, float& t) {
    const float ctol = GCOTOL();
    float dist = 0.0f;
    int status = 0;
    BSPLOC(curve, coordinates(point), 0.1f * ctol, bspline_tolerances().flatness, t, dist, status);
    return status == 0 && dist < ctol;
}

// An existing line between IP1 and IP2 (either way round) whose curve runs
// over the same piece as U of CURVE; NONE when there is none.
int matching_line(int ip1, int ip2, int curve, const std::array<float, 2>& u) {
    int head = NONE();
    GPNTIP(ip1, 114, head);
    int member = NONE();
    if (head != NONE()) GSQNXT(head, member);
    for (; member != NONE(); GSQNXT(member, member)) {
        int candidate = NONE(), type = 0;
        GSQDAT(member, candidate, type);
        if (type != kLineType) continue;
        int ips = NONE(), ipe = NONE();
        GEPLIN(candidate, ips, ipe);
        if (!((ips == ip1 && ipe == ip2) || (ips == ip2 && ipe == ip1))) continue;
        int ccurve = NONE(), orient = 0;
        std::array<float, 2> ct{};
        GLINCV(candidate, ccurve, orient, ct[0], ct[1]);
        if (ccurve == NONE()) continue;
        int ncoef = 0, result = 2;
        BSPNCF(ccurve, ncoef);
        BSPCMP(ccurve, ct, curve, u, GCOTOL(), std::max(ncoef, 2), result);
        if (result == 0 || result == 1) return candidate;
    }
    return NONE();
}

// The local coordinates of the global position P in system S.
V3 local_of(const V3& p, const LocalSystem& s) {
    V3 local{}, out{};
    TRFPNT(p, s.reals, 0, 1, local);
    if (s.kind == kSpherical) XYZSPH(local, out);
    else CARCYL(local, out);
    return out;
}

// An angle in degrees brought into [0, 360) and into (-180, 180].
float turn(float degrees) {
    const float t = std::fmod(degrees, 360.0f);
    return t < 0.0f ? t + 360.0f : t;
}
float half_turn(float degrees) {
    const float t = turn(degrees);
    return t > 180.0f ? t - 360.0f : t;
}

// The local span of the piece U of CURVE from IP1 to IP2: the difference of
// their local coordinates, PHI taken the way round the curve runs (positive
// when it runs with increasing PHI, negative against it), so that the span
// describes the same piece as the curve. A piece along which PHI does not
// change (a meridian, a line along the axis) keeps its plain PHI difference.
// The polar angle of a spherical system runs between the poles: its
// difference is kept as it is.
V3 local_span(int ip1, int ip2, int curve, const std::array<float, 2>& u, const LocalSystem& s) {
    const V3 a = local_of(coordinates(ip1), s), b = local_of(coordinates(ip2), s);
    float first = 0.0f, last = 0.0f;
    BSPRNG(curve, first, last);
    float t = u[0] + 0.5f * BSPWRP(curve, u[0], u[1]);
    if (t > last) t -= last - first;
    V3 mid_point{};
    BSPVAL(curve, t, 0, mid_point);
    const V3 m = local_of(mid_point, s);

    V3 d = sub(b, a);
    // The distance from the axis at which one degree of PHI is measured.
    const float axis_distance = s.kind == kSpherical ? a[0] * std::cos(a[2] * TOLPIV() / 180.0f) : a[0];
    const float still = axis_distance > GCOTOL() ? GCOTOL() / axis_distance * 180.0f / TOLPIV() : 360.0f;
    if (std::fabs(half_turn(b[1] - a[1])) <= still && std::fabs(half_turn(m[1] - a[1])) <= still) {
        d[1] = half_turn(b[1] - a[1]);
        return d;
    }
    const float to_end = turn(b[1] - a[1]), to_mid = turn(m[1] - a[1]);
    d[1] = to_mid <= to_end ? to_end : to_end - 360.0f;
    return d;
}

// System S turned over about its x axis (y and z reversed): PHI then runs
// the other way round.
void turn_over(LocalSystem& s) {
    for (std::size_t k = 3; k < 9; ++k) s.reals[k] = -s.reals[k];
}

// Adds line LINE to the set SET, with a group for lines when it has none.
// A set the caller holds open stays open.
void join_set(int set, int line) {
    int status = 0;
    OPNSET(set, status);
    const bool opened = status == 0;
    if (!opened && status != kSetAlreadyOpen) return;
    int flag = 0;
    EXGSET(set, 0, 0, kLineType, flag);
    if (flag != 1) ADTSET(set, 0, 0, kLineType, status);
    ADMSET(set, 0, 0, kLineType, line, status);
    if (opened) CLOSET(set);
}

}  // namespace

// --- Auxiliary shapes ------------------------------------------------------------------------------

void CYSPSH(int ITRN, int IPNT, int& ISHP, int& IFLAG, int& IERR) {
    ISHP = NONE();
    IFLAG = 0;
    IERR = 0;
    const float r10 = 10.0f * GCOTOL();
    int kind = 0, number = 0;
    GTRNW1(ITRN, kind);
    if (kind != kCylindrical && kind != kSpherical) {
        IERR = -1;
        return;
    }
    System sys{};
    GTRNMX(ITRN, number, sys);
    const V3 origin{sys[9], sys[10], sys[11]};
    std::vector<V3> at{origin};
    if (kind == kCylindrical) {
        V3 z{sys[6], sys[7], sys[8]};
        const float lz = length(z);
        if (lz <= r10 && lz > 0.0f)
            for (float& c : z) c *= r10 / lz;
        at.push_back({origin[0] + z[0], origin[1] + z[1], origin[2] + z[2]});
    }

    const int drawing = automatic_drawing();
    set_automatic_drawing(0);
    std::array<int, 10> items{};
    items.fill(NONE());
    std::vector<int> made;
    for (std::size_t k = 0; k < at.size() && IERR == 0; ++k) {
        bool is_new = false;
        items[k] = auxiliary_point("9KCJ" + std::to_string(k + 1), at[k], is_new, IERR);
        if (is_new) made.push_back(items[k]);
    }
    set_automatic_drawing(drawing);
    if (IERR != 0) {
        drop_points(made);
        return;
    }

    const V3 p = coordinates(IPNT);
    float radius = 0.0f;
    if (kind == kCylindrical) {
        V3 axis = sub(at[1], at[0]);
        const float la = length(axis);
        const V3 r = sub(p, at[0]);
        radius = la > 0.0f ? length(cross(r, axis)) / la : length(r);
    } else {
        radius = length(sub(p, origin));
    }
    std::string name(8, ' ');
    int nchar = 0, equal = 0;
    const std::array<int, 3> iw3{0, 0, 0};
    std::array<float, 10> pars{};
    pars[0] = radius;
    CRESHP(name, 8, nchar, kind == kCylindrical ? kCylinder : kSphere, iw3, items, pars, equal, ISHP, IERR);
    if (IERR != 0 || ISHP == NONE()) {
        if (IERR == 0) IERR = -1;
        ISHP = NONE();
        drop_points(made);
        return;
    }
    // An equal shape was there already: the points made for this one serve nothing.
    if (equal != 0) {
        IFLAG = 1;
        drop_points(made);
    }
}

// --- Lines on intersection curves --------------------------------------------------------------------

void LINSRI(std::string& NAME, int& NUMBER, int IP1, int IP2, std::span<const int> IGEOM, int ISYS, int& LINE,
            int ISET, int& IERR) {
    LINE = NONE();
    IERR = -1;
    const int curve = IGEOM[0];
    if (curve == NONE() || IP1 == NONE() || IP2 == NONE() || IP1 == IP2) return;

    LocalSystem s;
    if (ISYS == 2) {
        s.given = IGEOM[1];
        if (s.given == NONE()) return;
        int kind = 0, number = 0;
        GTRNW1(s.given, kind);
        s.kind = kind == kSpherical ? kSpherical : kCylindrical;
        GTRNMX(s.given, number, s.reals);
    } else if (ISYS == 3) {
        if (IGEOM[2] == NONE() || !shape_system(IGEOM[2], coordinates(IP1), s)) return;
    } else {
        s.reals = identity();
    }

    std::array<float, 2> u{};
    if (!locate(curve, IP1, u[0]) || !locate(curve, IP2, u[1])) return;
    IERR = 0;
    LINE = matching_line(IP1, IP2, curve, u);
    if (LINE != NONE()) return;

    const bool automatic = NUMBER <= 0;
    if (automatic) CRENAM(kLineNames, NAME, NUMBER);
    int existing = NONE(), flag = 0, iname = NONE();
    GPENAM(NAME, NUMBER, existing, flag);
    if (name_names_an_item(existing, NAME, NUMBER)) {
        IERR = -1;
        return;
    }
    NEWNAM(NAME, NUMBER, iname, flag, IERR);
    if (IERR != 0 || iname == NONE()) {
        if (IERR == 0) IERR = -1;
        return;
    }
    // The span runs the way of the curve. A system fitted here is turned
    // over when the curve runs against its PHI, so that the span stays
    // positive as in every system made for a line.
    V3 span = local_span(IP1, IP2, curve, u, s);
    if (ISYS == 3 && span[1] < 0.0f) {
        turn_over(s);
        span = local_span(IP1, IP2, curve, u, s);
    }
    bool new_system = false;
    const int trn = system_transformation(s, new_system, IERR);
    int nel = GETI(147);
    if (nel < 1) nel = 4;
    const std::array<int, 4> items{trn, NONE(), NONE(), NONE()};
    const int kind = s.kind == kSpherical ? 7 : 6;
    if (IERR == 0) NEWLIN(0, iname, IP1, IP2, items, 1, 1, 0, kind, nel, LINE, IERR);
    if (IERR != 0 || LINE == NONE()) {
        // Nothing is kept: neither the name record nor a system made for the line.
        if (existing == NONE()) DELNAM(iname);
        if (new_system) DELTRN(trn);
        LINE = NONE();
        if (IERR == 0) IERR = -1;
        return;
    }
    if (automatic) CREXNM(iname);
    const V3 zero{};
    int status = 0;
    PLINDR(LINE, zero, span, trn, status);
    PLINGM(LINE, curve, 1, u[0], u[1]);
    PNAMP(iname, kLineType, LINE);
    ADRPNT(IP1, LINE, kLineType);
    ADRPNT(IP2, LINE, kLineType);
    CNTTRN(trn, LINE, kLineType);
    if (const float elmax = GETR(246); elmax > 0.0f) LINNEL(LINE, elmax, NONE());
    if (ISET != NONE()) join_set(ISET, LINE);
    SHWLIN(LINE);
}

}  // namespace vantel

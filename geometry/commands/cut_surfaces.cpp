// Cutting surfaces with a point, a line or a plane shape (see cut_surfaces.h).
#include "geometry/commands/cut_surfaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "frame/item_names.h"
#include "frame/model_open_close.h"
#include "frame/referrer_sequences.h"
#include "frame/settings.h"
#include "geometry/commands/copy.h"
#include "geometry/commands/cut_lines.h"
#include "geometry/commands/cut_naming.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/intersection_lines.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/surface_intersections.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {
namespace {

using geometry_words::array_items;

constexpr int kPointType = 120;
constexpr int kLineType = 130;
constexpr int kSurfaceType = 140;
constexpr int kBodyType = 150;
constexpr int kShapeType = 160;
constexpr int kArrayType = -1;
constexpr int kNameItem = 115;
constexpr int kReferrers = 114;
constexpr int kSystemItem = 3;
constexpr int kNameCap = 8;
// Kind of a line made along a given curve.
constexpr int kCurveLineKind = 8;
// Property selection: every property kind.
constexpr int kAllProperties = 1023;
// Integer setting: the default number of elements of a line.
constexpr int kDefaultElements = 147;
// Real setting: the snap tolerance of the cut.
constexpr int kSnapTolerance = 248;

using V3 = std::array<float, 3>;

V3 point_at(int ipnt) {
    V3 x{};
    GPNTCO(ipnt, x);
    return x;
}

V3 curve_at(int curve, float t) {
    V3 x{};
    BSPVAL(curve, t, 0, x);
    return x;
}

// How far X lies from the curve piece of line ILIN (located with search
// tolerance TOL); false when the line has no curve or X cannot be located.
bool off_line(int ilin, const V3& x, float tol, float& dist) {
    int curve = NONE(), word = 0, st = 0;
    float t1 = 0.0f, t2 = 0.0f, t = 0.0f;
    GLINCV(ilin, curve, word, t1, t2);
    if (curve == NONE()) return false;
    BSPLC2(curve, x, t1, t2, tol, TOLZER(), t, dist, st);
    return st == 0;
}

// A name field of eight characters and its used length.
struct Name {
    std::string text = std::string(kNameCap, ' ');
    int nchar = 0;
};

Name surface_name(int isur) {
    Name n;
    GSURNM(isur, n.text, n.nchar);
    n.text.resize(kNameCap, ' ');
    return n;
}
Name line_name(int ilin) {
    Name n;
    GLINNM(ilin, n.text, n.nchar);
    n.text.resize(kNameCap, ' ');
    return n;
}
Name point_name(int ipnt) {
    Name n;
    GPNTNM(ipnt, n.text, n.nchar);
    n.text.resize(kNameCap, ' ');
    return n;
}
std::string_view used(const Name& n) {
    return std::string_view(n.text).substr(0, static_cast<std::size_t>(std::max(n.nchar, 0)));
}

// Registers NAME in the cut naming table as number COUNTER (then counter + 1).
void enrol(int& mode, int& counter, const Name& name) { MSKREG(mode, counter, name.text, kNameCap, name.nchar); }

// The cut naming state: the mode copy of one operation and the mask.
struct Naming {
    int mode = 0;
    std::string mask = std::string(kNameCap, ' ');
    int length = 0;
};
Naming naming_state() {
    Naming n;
    PGNAMS(0, n.mode, n.mask, n.length);
    n.mask.resize(kNameCap, ' ');
    if (n.mode != 1) n.mode = 0;
    return n;
}

// NAME derived for a new item of record type ITYPE with CHOICE from the
// table, NAME holding the name in hand; its length 0 (an automatic name)
// when none is derived or an item of that name exists.
void derive_name(int& mode, int itype, int choice, Name& name) {
    MSKNEW(mode, itype, choice, name.text, kNameCap, name.nchar);
    name.text.resize(kNameCap, ' ');
    if (name.nchar <= 0) {
        name.nchar = 0;
        return;
    }
    int ip = NONE(), type = -1;
    FNDNAM(name.text, name.nchar, ip, type);
    if (ip != NONE()) name.nchar = 0;
}

// The boundary of a surface, one entry per position: the line, the point it
// starts at and its mesh-corner flag.
struct Boundary {
    std::vector<int> lines;
    std::vector<int> vertices;
    std::vector<int> flags;
    int shape = NONE();
};

std::vector<int> integer_items(int array, int number) {
    std::vector<int> values;
    if (array == NONE() || number < 1) return values;
    int slot = 0, status = 0;
    FIXARR(kArrayType, array, slot, status);
    if (status != 0) return values;
    values.assign(static_cast<std::size_t>(number), 0);
    for (int k = 0; k < number; ++k) GEIARR(slot, k + 1, values[static_cast<std::size_t>(k)]);
    RELARR(array, slot, status);
    return values;
}

Boundary boundary_of(int isur) {
    Boundary b;
    int lines = NONE(), vertices = NONE(), flags = NONE(), ncorn = 0, nlin = 0;
    GSURLN(isur, lines, vertices, flags, b.shape, ncorn, nlin);
    b.lines = array_items(lines, nlin);
    b.vertices = array_items(vertices, nlin);
    b.flags = integer_items(flags, nlin);
    b.flags.resize(b.lines.size(), -1);
    b.vertices.resize(b.lines.size(), NONE());
    return b;
}

bool holds(const std::vector<int>& list, int item) { return std::find(list.begin(), list.end(), item) != list.end(); }

bool in_body(int isur) {
    int head = NONE(), member = NONE(), found = 0;
    GSURIP(isur, kReferrers, head);
    if (head == NONE()) return false;
    FNDSQM(head, kBodyType, NONE(), member, found);
    return found != 0;
}

bool has_mesh(int isur) {
    int first = NONE();
    GMCSUR(isur, NONE(), first);
    return first != NONE();
}

bool has_referrers(int ipnt) {
    int head = NONE(), member = NONE(), found = 0;
    GPNTIP(ipnt, kReferrers, head);
    if (head == NONE()) return false;
    FNDSQM(head, -1, NONE(), member, found);
    return found != 0;
}

// A point at X without a message (an existing point within the tolerance is
// reused); NAME its name (length 0: an automatic name). NONE when it cannot be made.
int make_point(const V3& x, Name name) {
    int ipnt = NONE(), iaux = 0, iexist = 0, status = 0;
    CREPNT(name.text, kNameCap, name.nchar, x, 0, ipnt, iaux, iexist, status);
    return status == 0 ? ipnt : NONE();
}

int element_count() {
    const int n = GETI(kDefaultElements);
    return n < 1 ? 4 : n;
}

// Line ILIN made by CRESTL takes the curve piece U1..U2 of CURVE (its own
// straight curve deleted) and becomes a line on that curve.
void give_curve(int ilin, int curve, float u1, float u2) {
    int old = NONE(), word = 0;
    float t1 = 0.0f, t2 = 0.0f;
    GLINCV(ilin, old, word, t1, t2);
    PLINGM(ilin, curve, 1, u1, u2);
    int kind = 0, type = 0;
    GLINET(ilin, kind, type);
    PLINET(ilin, kCurveLineKind, type);
    if (old != NONE() && old != curve) BSPDEL(old);
}

// The name of a cut line of surface SURNAM: derived from the lowest indices
// of the table, else automatic.
Name cut_line_name(int& mode, std::string_view surnam, int nchar) {
    Name name;
    if (mode == 0) return name;
    name.text.assign(surnam.substr(0, std::min<std::size_t>(surnam.size(), kNameCap)));
    name.text.resize(kNameCap, ' ');
    name.nchar = nchar;
    derive_name(mode, kLineType, 1, name);
    return name;
}

// A straight line from IPS to IPE (REUSE: an existing straight line between
// them is taken) named NAME; NONE when it cannot be made.
int straight_line(Name name, int ips, int ipe, int reuse) {
    int ilin = NONE(), f1 = 0, f2 = 0;
    CRESTL(name.text, kNameCap, name.nchar, ips, ipe, reuse, element_count(), ilin, f1, f2);
    return ilin;
}

// --- Points in flat surfaces --------------------------------------------------------------------
// Whether X lies inside a surface that lies in a plane, by the parity of the
// crossings of a ray in that plane with the boundary, the boundary curves
// followed as polygons of fine chords. 1 inside, -1 outside, 0 undecided
// (on the boundary, or no plane).
int inside_flat(int isur, const V3& x) {
    constexpr int kChords = 64;
    std::vector<V3> poly;
    const Boundary b = boundary_of(isur);
    for (std::size_t pos = 0; pos < b.lines.size(); ++pos) {
        const int line = b.lines[pos];
        int curve = NONE(), word = 0, ips = NONE(), ipe = NONE();
        float t1 = 0.0f, t2 = 0.0f;
        GLINCV(line, curve, word, t1, t2);
        GEPLIN(line, ips, ipe);
        std::vector<V3> pts;
        if (curve == NONE()) {
            pts = {point_at(ips), point_at(ipe)};
        } else {
            const float span = BSPDPR(curve, t1, t2);
            for (int k = 0; k <= kChords; ++k)
                pts.push_back(curve_at(curve, t1 + span * static_cast<float>(k) / kChords));
        }
        // Position POS runs from its vertex.
        if (ips != b.vertices[pos]) std::reverse(pts.begin(), pts.end());
        poly.insert(poly.end(), pts.begin(), pts.end());
    }
    if (poly.size() < 3) return 0;
    // The plane's normal by Newell's rule.
    V3 n{};
    for (std::size_t k = 0; k < poly.size(); ++k) {
        const V3& a = poly[k];
        const V3& b = poly[(k + 1) % poly.size()];
        n[0] += (a[1] - b[1]) * (a[2] + b[2]);
        n[1] += (a[2] - b[2]) * (a[0] + b[0]);
        n[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    const float ln = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (ln <= TOLZER()) return 0;
    // A surface that is not flat is left undecided.
    V3 mean{};
    for (const V3& q : poly)
        for (std::size_t c = 0; c < 3; ++c) mean[c] += q[c] / static_cast<float>(poly.size());
    const float tol = GCOTOL();
    for (const V3& q : poly) {
        const float off = ((q[0] - mean[0]) * n[0] + (q[1] - mean[1]) * n[1] + (q[2] - mean[2]) * n[2]) / ln;
        if (std::fabs(off) > 10.0f * tol) return 0;
    }
    // Project onto the coordinate plane in which the normal is largest.
    int drop = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(n[static_cast<std::size_t>(k)]) > std::fabs(n[static_cast<std::size_t>(drop)])) drop = k;
    const std::size_t u = static_cast<std::size_t>((drop + 1) % 3), v = static_cast<std::size_t>((drop + 2) % 3);
    bool inside = false;
    for (std::size_t k = 0; k < poly.size(); ++k) {
        const V3& a = poly[k];
        const V3& b = poly[(k + 1) % poly.size()];
        // On the boundary: undecided.
        const float ex = b[u] - a[u], ey = b[v] - a[v];
        const float el2 = ex * ex + ey * ey;
        float s = el2 > 0.0f ? ((x[u] - a[u]) * ex + (x[v] - a[v]) * ey) / el2 : 0.0f;
        s = std::clamp(s, 0.0f, 1.0f);
        if (std::hypot(a[u] + s * ex - x[u], a[v] + s * ey - x[v]) <= tol) return 0;
        if ((a[v] > x[v]) != (b[v] > x[v])) {
            const float xc = a[u] + (x[v] - a[v]) / (b[v] - a[v]) * ex;
            if (xc > x[u]) inside = !inside;
        }
    }
    return inside ? 1 : -1;
}

// Where the middle X of a cut line lies against surface ISUR: 1 inside, -1
// outside, 0 undecided; the ray test of curved surfaces, the plane polygon
// test otherwise.
int middle_side(int isur, const V3& x) {
    int inside = 0, ibound = NONE(), ierr = 0;
    INSURF(isur, x, GCOTOL(), inside, ibound, ierr);
    return ierr == 0 ? inside : inside_flat(isur, x);
}
// Undecided counts as inside.
bool middle_inside(int isur, const V3& x) { return middle_side(isur, x) >= 0; }

// Whether the middle of the curve piece of line ILIN lies inside ISUR.

// --- Splitting ---------------------------------------------------------------------------------
// Splits ISUR with the cut lines CUTS again and again (each cut line serves
// once) and lists the pieces left in FINAL. A surface made here and split
// again is deleted with its set memberships. STATUS the status of a deletion
// that failed (the splitting stops there).
void split_all(int isur, const std::vector<int>& cuts, std::vector<int>& final, int& status) {
    std::vector<bool> used(cuts.size(), false);
    std::vector<int> work{isur};
    status = 0;
    while (!work.empty()) {
        const int s = work.back();
        work.pop_back();
        bool split = false;
        for (std::size_t j = 0; j < cuts.size() && !split; ++j) {
            if (used[j]) continue;
            int a = NONE(), b = NONE();
            SPLSUR(s, cuts[j], a, b);
            if (a == NONE() || b == NONE()) continue;
            used[j] = true;
            split = true;
            work.push_back(a);
            work.push_back(b);
            if (s != isur) {
                DLMSUR(s, 1, status);
                if (status != 0) return;
            }
        }
        if (!split) final.push_back(s);
    }
}

// The end of a cut: the pieces listed, the cut surface's properties and set
// memberships carried onto every piece, the surface deleted.
void finish_cut(int isur, const std::vector<int>& cuts, std::span<int> ipiece, int maxpcs, int& npiece, int& istat) {
    std::vector<int> final;
    int status = 0;
    split_all(isur, cuts, final, status);
    const std::size_t room = std::min(ipiece.size(), static_cast<std::size_t>(std::max(maxpcs, 0)));
    npiece = static_cast<int>(std::min(final.size(), room));
    std::copy_n(final.begin(), npiece, ipiece.begin());
    if (final.size() > room) istat = 2;
    if (status != 0) {
        istat = status;
        return;
    }
    if (final.empty() || final.front() == isur) return;
    for (const int piece : final) CPYPRO(kSurfaceType, isur, piece, kAllProperties);
    std::vector<int> sets;
    int nsets = 0;
    ITMSTS(kSurfaceType, isur, sets, nsets);
    DLMSUR(isur, 1, status);
    if (status != 0) {
        istat = status;
        return;
    }
    for (const int piece : final) STSADD(kSurfaceType, piece, sets, nsets);
}

// --- The line tool -----------------------------------------------------------------------------
// The boundary line of ISUR on which X lies (the line a crossing was found on
// may have been cut at an earlier crossing); NONE when none.
int boundary_line_at(int isur, const V3& x) {
    const float tol = GCOTOL();
    for (const int line : boundary_of(isur).lines) {
        float d = 0.0f;
        if (off_line(line, x, 0.1f * tol, d) && d <= tol) return line;
    }
    return NONE();
}

void cut_with_line(int isur, int itool, std::span<float> work, std::span<int> ipiece, int maxpcs, int& npiece,
                   int& istat) {
    Naming naming = naming_state();
    const Name sname = surface_name(isur);
    int counter = 0;
    if (naming.mode != 0) {
        MSKREG(naming.mode, counter, naming.mask, kNameCap, naming.length);
        enrol(naming.mode, counter, sname);
    }
    // Crossings on the tool line.
    const Boundary b = boundary_of(isur);
    const std::size_t room = std::min(work.size(), static_cast<std::size_t>(kCutListSize));
    std::vector<int> crossed(room, NONE());
    int ncrs = 0, status = 0;
    SBLCRS(b.lines, static_cast<int>(b.lines.size()), itool, work.first(room), crossed, ncrs, status);
    if (status == 2) istat = 2;
    int curve = NONE(), word = 0;
    float t1 = 0.0f, t2 = 0.0f;
    GLINCV(itool, curve, word, t1, t2);

    // A point at each crossing; the boundary lines are cut there.
    std::vector<float> pars;
    for (int k = 0; k < ncrs; ++k) {
        const float u = work[static_cast<std::size_t>(k)];
        const V3 x = curve_at(curve, u);
        Name pname;
        if (naming.mode != 0) {
            int line = crossed[static_cast<std::size_t>(k)];
            if (!holds(boundary_of(isur).lines, line)) line = boundary_line_at(isur, x);
            if (line != NONE()) {
                int ips = NONE(), ipe = NONE(), c = 1;
                GEPLIN(line, ips, ipe);
                pname = line_name(line);
                enrol(naming.mode, c, pname);
                enrol(naming.mode, c, point_name(ips));
                enrol(naming.mode, c, point_name(ipe));
                derive_name(naming.mode, kPointType, 2, pname);
            }
        }
        const int ipnt = make_point(x, pname);
        if (ipnt != NONE()) {
            CUTSBP(isur, ipnt);
            pars.push_back(u);
        }
        if (naming.mode != 0) {
            int c = 1;
            enrol(naming.mode, c, sname);
        }
    }

    // Cut lines between consecutive crossings (cyclically with more than two);
    // one whose middle lies outside the surface (across a notch of a concave
    // surface, or back from the last crossing to the first) is not made.
    std::vector<int> cuts;
    const std::size_t n = pars.size();
    const std::size_t ncut = n < 2 ? 0 : (n == 2 ? 1 : n);
    for (std::size_t k = 0; k < ncut; ++k) {
        const float u1 = pars[k], u2 = pars[(k + 1) % n];
        const V3 mid = curve_at(curve, u1 + 0.5f * BSPDPR(curve, u1, u2));
        // A stretch of the tool that runs along the boundary would split off a
        // piece of no area between a side and a line over it.
        if (!middle_inside(isur, mid) || boundary_line_at(isur, mid) != NONE()) continue;
        int line = NONE();
        CUTLNS(curve, u1, u2, 1, naming.mode, used(sname), sname.nchar, line);
        if (line != NONE() && !holds(cuts, line)) cuts.push_back(line);
    }
    finish_cut(isur, cuts, ipiece, maxpcs, npiece, istat);
}

// --- The shape tool ----------------------------------------------------------------------------
// The middle of the curve piece of line ILIN; false when it has no curve.
bool line_middle(int ilin, V3& x) {
    int curve = NONE(), word = 0;
    float t1 = 0.0f, t2 = 0.0f;
    GLINCV(ilin, curve, word, t1, t2);
    if (curve == NONE()) return false;
    x = curve_at(curve, t1 + 0.5f * BSPDPR(curve, t1, t2));
    return true;
}

// Whether line ILIN runs where a line of CUTS already runs: the same end
// points and its middle on that line's curve. (Both ways round between the
// same two crossings give such a pair on a straight intersection.)
bool runs_along(int ilin, const std::vector<int>& cuts) {
    int a = NONE(), b = NONE();
    GEPLIN(ilin, a, b);
    V3 mid{};
    if (!line_middle(ilin, mid)) return false;
    const float tol = GCOTOL();
    for (const int other : cuts) {
        int c = NONE(), d = NONE();
        GEPLIN(other, c, d);
        if (!((a == c && b == d) || (a == d && b == c))) continue;
        float dist = 0.0f;
        if (off_line(other, mid, 0.1f * tol, dist) && dist <= tol) return true;
    }
    return false;
}

// The points that lie where the passing cylinder or sphere of system TRN
// (KIND 2 cylindrical, 3 spherical) puts its axis points: the system's origin
// and, for a cylinder, the origin plus the local z axis lengthened to ten
// coordinate tolerances when it is not longer. NONE where no point lies.
std::array<int, 2> points_on_axis(int trn, int kind) {
    std::array<float, 12> sys{};
    int number = 0;
    GTRNMX(trn, number, sys);
    const V3 origin{sys[9], sys[10], sys[11]};
    std::array<int, 2> found{NONE(), NONE()};
    int aux = 0;
    FNDPNT(origin, found[0], aux);
    if (kind == 2) {
        const float r10 = 10.0f * GCOTOL();
        V3 z{sys[6], sys[7], sys[8]};
        const float lz = VLENGN(3, z);
        if (lz <= r10 && lz > 0.0f)
            for (float& c : z) c *= r10 / lz;
        const V3 end{origin[0] + z[0], origin[1] + z[1], origin[2] + z[2]};
        FNDPNT(end, found[1], aux);
    }
    return found;
}

bool line_has_referrers(int ilin) {
    int head = NONE();
    GIPLIN(ilin, kReferrers, head);
    return head != NONE();
}

void cut_with_shape(int isur, int ishp, std::span<int> ipiece, int maxpcs, int& npiece, int& istat) {
    std::vector<int> points(kCutListSize, NONE());
    int n = 0, status = 0;
    SHPCRS(isur, ishp, points, kCutListSize, n, status);
    if (status == 2) istat = 2;
    const float tol = GCOTOL();
    std::vector<int> cuts;
    for (int k = 0; k < n && n >= 2; ++k) {
        const int r = points[static_cast<std::size_t>(k)];
        const int s = points[static_cast<std::size_t>((k + 1) % n)];
        int line = NONE(), line2 = NONE(), before = 0, after = 0;
        ANTDAT(kLineType, before);
        SHPSLN(isur, ishp, r, s, line, line2);
        ANTDAT(kLineType, after);
        if (line == NONE() || holds(cuts, line)) continue;
        // A second line over the same piece, or a line over a side of the
        // surface, would split a piece along its own side; a line outside the
        // surface splits nothing sound. None is listed, and each is deleted
        // when it was made here.
        V3 mid{};
        const bool has_middle = line_middle(line, mid);
        const int side = has_middle ? middle_side(isur, mid) : 0;
        const bool over_side =
            has_middle && !holds(boundary_of(isur).lines, line) && boundary_line_at(isur, mid) != NONE();
        if (runs_along(line, cuts) || side < 0 || over_side) {
            int gone = 0;
            if (after > before && !line_has_referrers(line)) DLMLIN(line, 1, gone);
            continue;
        }
        if (side > 0) {
            cuts.push_back(line);
            continue;
        }
        // Where the surface cannot tell, the point two places on must lie on the cut line.
        const V3 check = point_at(points[static_cast<std::size_t>((k + 2) % n)]);
        float d = 0.0f;
        if (off_line(line, check, tol, d) && d <= 3.0f * tol) cuts.push_back(line);
    }
    finish_cut(isur, cuts, ipiece, maxpcs, npiece, istat);
}

// --- Cut lines along a shape -------------------------------------------------------------------
// Every curve of LIST but KEEP deleted.
void drop_curves(std::initializer_list<int> list, int keep) {
    for (int c : list)
        if (c != NONE() && c != keep) BSPDEL(c);
}

// The parameter of point IPNT on CURVE and its distance; false when it cannot be located.
bool locate(int curve, int ipnt, float& u, float& dist) {
    int st = 0;
    BSPLOC(curve, point_at(ipnt), 0.1f * GCOTOL(), TOLZER(), u, dist, st);
    return st == 0;
}

void could_not_intersect(int isur) {
    MSGPUT("Could not calculate intersection on surface $$$$$$$$.");
    MSGTXT(used(surface_name(isur)));
    MSGUSE(1);
    MSGPUT("Increase of coordinate tolerance might help.");
    MSGUSE(1);
}

int shape_kind(int ishp) {
    int name = NONE(), kind = 0;
    std::array<int, 3> pts{};
    std::array<int, 10> items{};
    std::array<float, 10> pars{};
    GSHPP(ishp, name, kind, pts, items, pars);
    return kind;
}

// The line of surface ISUR along the intersection CURVE from IPR to IPS,
// with automatic name, kept in the surface's cylindrical or spherical system
// ITRN or in a system fitted to its SHAPE; NONE when it cannot be made.
// KEPT is true when the line holds CURVE itself.
int line_on_surface_curve(int curve, int itrn, int shape, int ipr, int ips, bool& kept) {
    kept = false;
    int kind = 0;
    if (itrn != NONE()) GTRNW1(itrn, kind);
    const bool system = kind == 2 || kind == 3;
    const std::array<int, 3> geom{curve, system ? itrn : NONE(), shape};
    std::string name(kNameCap, ' ');
    int number = 0, line = NONE(), ierr = 0;
    LINSRI(name, number, ipr, ips, geom, system ? 2 : 3, line, NONE(), ierr);
    if (ierr != 0 || line == NONE()) return NONE();
    int held = NONE(), word = 0;
    float t1 = 0.0f, t2 = 0.0f;
    GLINCV(line, held, word, t1, t2);
    kept = held == curve;
    return line;
}

}  // namespace

// --- The surface cut ----------------------------------------------------------------------------

void CUTSFT(int ISUR, int ITYPE, int ITOOL, std::span<int> IPIECE, std::span<float> WORK, int MAXPCS, int& NPIECE,
            int& ISTAT) {
    NPIECE = 0;
    if (in_body(ISUR)) return;
    if (has_mesh(ISUR)) {
        MSGPUT("Command ignored - mesh exists on surface $$$$$$$$.");
        MSGTXT(used(surface_name(ISUR)));
        MSGUSE(1);
        return;
    }
    switch (ITYPE) {
    case kPointType: CUTSBP(ISUR, ITOOL); return;
    case kLineType: cut_with_line(ISUR, ITOOL, WORK, IPIECE, MAXPCS, NPIECE, ISTAT); return;
    case kShapeType: cut_with_shape(ISUR, ITOOL, IPIECE, MAXPCS, NPIECE, ISTAT); return;
    default: ISTAT = 1; return;
    }
}

void CUTSBP(int ISUR, int IPNT) {
    std::vector<int> work = boundary_of(ISUR).lines;
    while (!work.empty()) {
        const int line = work.back();
        work.pop_back();
        float par = 0.0f, dist = 0.0f;
        std::array<float, 3> x{};
        int status = 0;
        PNTBLN(line, IPNT, par, dist, x, status);
        if (status != 0) continue;
        int first = NONE(), second = NONE();
        CUTLIN(line, IPNT, x, par, first, second);
    }
}

void PNTBLN(int ILIN, int IPNT, float& PAR, float& DIST, std::span<float> XYZ, int& ISTAT) {
    GPNTCO(IPNT, XYZ);
    int ips = NONE(), ipe = NONE();
    GEPLIN(ILIN, ips, ipe);
    if (IPNT == ips || IPNT == ipe) {
        ISTAT = 2;
        return;
    }
    int curve = NONE(), word = 0;
    float t1 = 0.0f, t2 = 0.0f;
    GLINCV(ILIN, curve, word, t1, t2);
    const float tol = GCOTOL();
    BSPLC2(curve, XYZ, t1, t2, 0.1f * tol, TOLZER(), PAR, DIST, ISTAT);
    if (ISTAT != 0) return;
    if (DIST >= tol) ISTAT = 1;
    else if (std::fabs(PAR - t1) < tol || std::fabs(PAR - t2) < tol) ISTAT = 2;
    else ISTAT = 0;
}

void SBLCRS(std::span<const int> LINES, int NLIN, int ILIN, std::span<float> PARS, std::span<int> ICRSL, int& NCRS,
            int& ISTAT) {
    NCRS = 0;
    ISTAT = 0;
    int curve = NONE(), word = 0;
    float t1 = 0.0f, t2 = 0.0f;
    GLINCV(ILIN, curve, word, t1, t2);
    const float tol = GCOTOL();
    const float low = std::min(t1, t2), high = std::max(t1, t2);
    struct Crossing {
        float par;
        int line;
    };
    std::vector<Crossing> found;
    // Recorded in order of ascending parameter (a later equal one after the earlier).
    auto record = [&](float g, int line) {
        const auto at = std::upper_bound(found.begin(), found.end(), g,
                                         [](float p, const Crossing& c) { return p < c.par; });
        found.insert(at, Crossing{g, line});
    };
    const std::size_t nlin = std::min(LINES.size(), static_cast<std::size_t>(std::max(NLIN, 0)));
    for (std::size_t k = 0; k < nlin; ++k) {
        const int line = LINES[k];
        float lower = low;
        bool first = true;
        // The window's lower end moves past G; false when the window is
        // empty then (or the step is lost in the size of the parameter).
        const auto move_past = [&](float g) {
            const float next = std::max(lower, g) + 1.1f * tol;
            const bool open = next > lower && next < high;
            lower = next;
            return open;
        };
        while (true) {
            float g = 0.0f;
            int st = 0;
            CRSLIN(curve, lower, high, line, g, st);
            if (st != 0) break;
            if (!first && std::fabs(g - lower) <= tol) {
                // Close to where the last one was: passed over while the window lasts.
                if (move_past(g)) continue;
                record(g, line);
                break;
            }
            record(g, line);
            first = false;
            if (!move_past(g)) break;
        }
    }
    // Near duplicates merged; the lists hold what fits.
    const std::size_t room = std::min(PARS.size(), ICRSL.size());
    float last = 0.0f;
    bool any = false;
    for (const Crossing& c : found) {
        if (any && !(c.par > last + tol)) continue;
        any = true;
        last = c.par;
        if (static_cast<std::size_t>(NCRS) == room) {
            ISTAT = 2;
            break;
        }
        PARS[static_cast<std::size_t>(NCRS)] = c.par;
        ICRSL[static_cast<std::size_t>(NCRS)] = c.line;
        ++NCRS;
    }
}

void CUTLNS(int ICURV, float U1, float U2, int ICOPY, int& MODE, std::string_view SURNAM, int NCHAR, int& ILIN) {
    ILIN = NONE();
    int iaux = 0, status = 0;
    std::array<int, 2> pts{NONE(), NONE()};
    std::array<int, 2> existed{0, 0};
    const std::array<float, 2> us{U1, U2};
    for (std::size_t k = 0; k < 2; ++k) {
        Name auto_name;
        CREPNT(auto_name.text, kNameCap, auto_name.nchar, curve_at(ICURV, us[k]), 0, pts[k], iaux, existed[k], status);
        if (status != 0 || pts[k] == NONE()) return;
    }
    if (pts[0] == pts[1]) return;
    if (MODE != 0) {
        int counter = 2;
        enrol(MODE, counter, point_name(pts[0]));
        enrol(MODE, counter, point_name(pts[1]));
    }
    if (existed[0] != 0 && existed[1] != 0) {
        const std::array<int, 4> items{ICURV, NONE(), NONE(), NONE()};
        const std::array<float, 3> offset{};
        MTCLIN(pts[0], pts[1], items, kCurveLineKind, 2, ILIN, offset, NONE());
        if (ILIN != NONE()) return;
    }
    ILIN = straight_line(cut_line_name(MODE, SURNAM, NCHAR), pts[0], pts[1], 0);
    if (ILIN == NONE()) return;
    int curve = ICURV;
    if (ICOPY != 0) {
        static constexpr std::array<float, 12> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        int copy = NONE();
        BSPCPT(ICURV, kIdentity, copy, status);
        // Without a copy the line stays the straight line between the points.
        if (status != 0 || copy == NONE()) return;
        curve = copy;
    }
    give_curve(ILIN, curve, U1, U2);
}

void SHPCRS(int ISUR, int ISHP, std::span<int> IPNTS, int MAXPNT, int& NPNT, int& ISTAT) {
    NPNT = 0;
    ISTAT = 0;
    const std::size_t room = std::min(IPNTS.size(), static_cast<std::size_t>(std::max(MAXPNT, 0)));
    const float tol = GCOTOL();
    bool full = false;
    auto record = [&](int ipnt) {
        if (NPNT > 0 && IPNTS[static_cast<std::size_t>(NPNT - 1)] == ipnt) return;
        if (static_cast<std::size_t>(NPNT) == room) {
            full = true;
            return;
        }
        IPNTS[static_cast<std::size_t>(NPNT++)] = ipnt;
    };
    for (std::size_t pos = 0; !full;) {
        const Boundary b = boundary_of(ISUR);
        if (pos >= b.lines.size()) break;
        const int line = b.lines[pos];
        int curve = NONE(), word = 0, st = 0, ips = NONE(), ipe = NONE();
        float t1 = 0.0f, t2 = 0.0f, g = 0.0f;
        GLINCV(line, curve, word, t1, t2);
        GEPLIN(line, ips, ipe);
        CRSPLN(curve, t1, t2, ISHP, g, st);
        if (st != 0) {
            ++pos;
            continue;
        }
        const V3 x = curve_at(curve, g);
        if (VDISTN(3, x, point_at(ips)) <= tol) {
            record(ips);
            ++pos;
        } else if (VDISTN(3, x, point_at(ipe)) <= tol) {
            record(ipe);
            ++pos;
        } else if (static_cast<std::size_t>(NPNT) == room) {
            // A new point would not fit: the line is left uncut.
            full = true;
        } else {
            int first = NONE(), second = NONE();
            CUTLIN(line, NONE(), x, g, first, second);
            if (first == NONE()) {
                ++pos;
                continue;
            }
            // Both pieces meet at the new point, which is the crossing.
            int a = NONE(), e = NONE();
            GEPLIN(first, a, e);
            record(e);
            pos += 2;
        }
    }
    // The walk ends where it began: a last point equal to the first is the same crossing.
    if (NPNT > 1 && IPNTS[0] == IPNTS[static_cast<std::size_t>(NPNT - 1)]) --NPNT;
    if (full) ISTAT = 2;
}

void SHPSLN(int ISUR, int ISHP, int IPR, int IPS, int& ILIN, int& ILIN2) {
    ILIN = NONE();
    ILIN2 = NONE();
    const bool snap = GETR(kSnapTolerance) > 0.0f;
    bool temporary = false;
    // Points that lay where the passing shape's axis points go before it was made.
    std::array<int, 2> before{NONE(), NONE()};
    Naming naming = naming_state();
    const Name sname = surface_name(ISUR);
    if (naming.mode != 0) {
        int counter = 0;
        MSKREG(naming.mode, counter, naming.mask, kNameCap, naming.length);
        enrol(naming.mode, counter, sname);
        enrol(naming.mode, counter, point_name(IPR));
        enrol(naming.mode, counter, point_name(IPS));
    }
    int w1 = 0, iname = NONE(), w10 = 0, nlin = 0, w3 = 0, lines = NONE(), proj = NONE();
    GSURDT(ISUR, w1, iname, w10, nlin, w3, lines, proj);
    int trn = NONE();
    GSURIP(ISUR, kSystemItem, trn);
    int shape = proj;
    if (snap && proj == NONE() && trn != NONE()) {
        int kind = 0;
        GTRNW1(trn, kind);
        if (kind == 2 || kind == 3) {
            before = points_on_axis(trn, kind);
            int made = NONE(), equal = 0, ierr = 0;
            CYSPSH(trn, IPR, made, equal, ierr);
            if (ierr != 0 || made == NONE()) {
                MSGPUT("Could not make cylinder/sphere shape.");
                MSGUSE(1);
                return;
            }
            shape = made;
            temporary = equal == 0;
        }
    }
    const int tool_kind = shape_kind(ISHP);
    const int surface_kind = shape == NONE() ? 0 : shape_kind(shape);
    const bool use = shape != NONE() &&
                     (!snap || (tool_kind == 1 && (surface_kind == 1 || surface_kind == 2 || surface_kind == 3)));
    const float tol = GCOTOL();
    if (use) {
        int code = 0, open1 = 0, c1 = NONE(), open2 = 0, c2 = NONE(), ierr = 0;
        std::array<float, 14> x{};
        INCRBS(shape, ISHP, code, open1, c1, open2, c2, x, ierr);
        int curve = c1;
        int match = kCurveLineKind;
        bool go = ierr == 0 && code != 0 && code != 8 && c1 != NONE();
        if (go && code == 3 && snap) {
            match = 1;
            if (c2 != NONE()) {
                float ur = 0.0f, us = 0.0f, dr = 0.0f, ds = 0.0f;
                if (!locate(c1, IPR, ur, dr) || !locate(c1, IPS, us, ds)) {
                    could_not_intersect(ISUR);
                    go = false;
                } else if (dr > 2.0f * tol || ds > 2.0f * tol) {
                    curve = c2;
                }
            }
        }
        float ur = 0.0f, us = 0.0f, dr = 0.0f, ds = 0.0f;
        if (go) go = locate(curve, IPR, ur, dr) && locate(curve, IPS, us, ds);
        if (go) {
            const std::array<int, 4> items{curve, NONE(), NONE(), NONE()};
            const std::array<float, 3> offset{};
            MTCLIN(IPR, IPS, items, match, 2, ILIN, offset, NONE());
            if (ILIN != NONE()) go = false;
        }
        int kept = NONE();
        if (go) {
            if (!snap) {
                ILIN = straight_line(cut_line_name(naming.mode, used(sname), sname.nchar), IPR, IPS, 0);
                if (ILIN != NONE()) {
                    give_curve(ILIN, curve, ur, us);
                    kept = curve;
                }
            } else if (surface_kind == 1 || (code == 3 && surface_kind == 3)) {
                ILIN = straight_line(cut_line_name(naming.mode, used(sname), sname.nchar), IPR, IPS, 0);
            } else if ((code == 4 || code == 5) && (surface_kind == 2 || surface_kind == 3)) {
                int inside = 0;
                SRFINT(ISUR, curve, code, IPR, IPS, inside, ierr);
                if (ierr == 0 && inside == 1) {
                    bool holds_curve = false;
                    ILIN = line_on_surface_curve(curve, trn, shape, IPR, IPS, holds_curve);
                    if (holds_curve) kept = curve;
                }
            }
        }
        drop_curves({c1, c2}, kept);
    } else if (tool_kind == 1 && shape == NONE()) {
        ILIN = straight_line(cut_line_name(naming.mode, used(sname), sname.nchar), IPR, IPS, 1);
    }
    if (temporary) {
        int name = NONE(), kind = 0;
        std::array<int, 3> iw3{};
        std::array<int, 10> items{};
        std::array<float, 10> pars{};
        GSHPP(shape, name, kind, iw3, items, pars);
        int status = 0;
        DELSHP(shape, status);
        const int npts = kind == 3 ? 2 : 1;
        for (int k = 0; k < npts; ++k) {
            const int p = items[static_cast<std::size_t>(k)];
            // Only a point made for the shape goes: one that was there (a free point
            // of the user's at the system's origin, say) was reused and stays.
            if (p != NONE() && p != before[0] && p != before[1] && !has_referrers(p)) DLMPNT(p, 1, status);
        }
    }
}

void SPLSUR(int ISUR, int ICUT, int& IPC1, int& IPC2) {
    IPC1 = NONE();
    IPC2 = NONE();
    const Boundary b = boundary_of(ISUR);
    int a = NONE(), e = NONE();
    GEPLIN(ICUT, a, e);
    if (a == e || !holds(b.vertices, a) || !holds(b.vertices, e) || holds(b.lines, ICUT)) return;
    const std::array<int, 1> cuts{ICUT};
    CUDSUR(ISUR, cuts, 1, a, e, IPC1, IPC2);
}

void CUDSUR(int ISUR, std::span<const int> ICUTS, int NCUT, int IPA, int IPB, int& IPC1, int& IPC2) {
    IPC1 = NONE();
    IPC2 = NONE();
    Naming naming = naming_state();
    const Name sname = surface_name(ISUR);
    if (naming.mode != 0) {
        int counter = 0;
        MSKREG(naming.mode, counter, naming.mask, kNameCap, naming.length);
        enrol(naming.mode, counter, sname);
    }
    const Boundary b = boundary_of(ISUR);
    int trn = NONE();
    if (b.shape == NONE()) GSURIP(ISUR, kSystemItem, trn);

    // The two boundaries, walked from the first position.
    Boundary piece[2];
    int cur = 0;
    const std::size_t ncut = std::min(ICUTS.size(), static_cast<std::size_t>(std::max(NCUT, 0)));
    for (std::size_t pos = 0; pos < b.lines.size(); ++pos) {
        const int v = b.vertices[pos];
        if (v == IPA || v == IPB) {
            int at = v;
            for (std::size_t k = 0; k < ncut; ++k) {
                const int line = ICUTS[v == IPA ? k : ncut - 1 - k];
                piece[cur].lines.push_back(line);
                piece[cur].vertices.push_back(at);
                piece[cur].flags.push_back(k == 0 ? 1 : -1);
                int ls = NONE(), le = NONE();
                GEPLIN(line, ls, le);
                if (ls == at) at = le;
                else if (le == at) at = ls;
                else SYSERR("CUDSUR");
            }
            cur = 1 - cur;
            piece[cur].lines.push_back(b.lines[pos]);
            piece[cur].vertices.push_back(v);
            piece[cur].flags.push_back(1);
        } else {
            piece[cur].lines.push_back(b.lines[pos]);
            piece[cur].vertices.push_back(v);
            piece[cur].flags.push_back(b.flags[pos]);
        }
    }

    Name names[2];
    int record = NONE();
    bool hidden = false;
    if (naming.mode != 0) {
        int counter = 2;
        for (const int v : piece[0].vertices) enrol(naming.mode, counter, point_name(v));
        // The old surface gives up its name, so that a piece may take it.
        GSURIP(ISUR, kNameItem, record);
        if (record != NONE() && sname.nchar > 0) {
            std::string text(static_cast<std::size_t>(sname.nchar), ' ');
            for (std::size_t k = 0; k < text.size(); k += 2) text[k] = 'X';
            int status = 0;
            PDANAM(record, text, sname.nchar, status);
            hidden = status == 0;
        }
        names[0] = sname;
        derive_name(naming.mode, kSurfaceType, 1, names[0]);
        counter = 2;
        for (const int v : piece[1].vertices) enrol(naming.mode, counter, point_name(v));
        names[1] = sname;
        derive_name(naming.mode, kSurfaceType, 2, names[1]);
    }
    if (naming.mode == 0) names[0] = names[1] = Name{};

    // With automatic names the second piece is made first.
    int made[2] = {NONE(), NONE()};
    const int order[2] = {naming.mode != 0 ? 0 : 1, naming.mode != 0 ? 1 : 0};
    for (const int p : order) {
        const Boundary& pb = piece[p];
        int iplins = NONE(), ipnts = NONE(), imarks = NONE(), status = 0;
        if (!make_boundary_arrays(pb.lines, pb.vertices, pb.flags, iplins, ipnts, imarks)) break;
        const int ncorn = static_cast<int>(std::count(pb.flags.begin(), pb.flags.end(), 1));
        Name name = names[p];
        CRESUR(name.text, kNameCap, name.nchar, iplins, ipnts, imarks, b.shape, ncorn,
               static_cast<int>(pb.lines.size()), made[p], 0, status);
        if (made[p] == NONE()) break;
        names[p] = name;
    }
    if (made[0] == NONE() || made[1] == NONE()) {
        // Both pieces or none.
        for (const int s : made) {
            int status = 0;
            if (s != NONE()) DLMSUR(s, 1, status);
        }
        // The surface stays as it was, its name too.
        if (hidden) {
            int status = 0;
            PDANAM(record, sname.text, sname.nchar, status);
        }
        return;
    }
    if (b.shape == NONE() && trn != NONE()) {
        for (const int s : made) {
            PSURIP(s, kSystemItem, trn);
            CNTTRN(trn, s, kSurfaceType);
        }
    }
    MSGPUT("CUT surface $$$$$$$$ into $$$$$$$$ and $$$$$$$$");
    MSGTXT(used(sname));
    MSGTXT(used(surface_name(made[0])));
    MSGTXT(used(surface_name(made[1])));
    MSGUSE(0);
    IPC1 = made[0];
    IPC2 = made[1];
}

}  // namespace vantel

// The corner in a surface that holds both lines, shared by the rounded and
// the sector corner: the lines are trimmed at the tangent points, the
// surface is split along the chord between them, the arc takes the place of
// the chord's cut line in the kept part (in both parts with NONE) and the
// chosen part is deleted with the lines and points that nothing else uses.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "frame/settings.h"
#include "geometry/commands/corners.h"
#include "geometry/commands/corners_internal.h"
#include "geometry/commands/cut_lines.h"
#include "geometry/commands/cut_surfaces.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "support/memory.h"

namespace vantel::corner {

namespace {

constexpr int kUsers = 114;
constexpr int kName = 115;
constexpr int kComplement = 1, kCorner = 2, kNone = 3;

// A tree of (record type, item) keys made by SPTTRE or SLNTRE, freed with it.
class Tree {
public:
    Tree() = default;
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;
    ~Tree() { free(); }
    void points_of(int surface) {
        free();
        SPTTRE(surface, tree_);
    }
    void lines_of(int surface) {
        free();
        SLNTRE(surface, tree_);
    }
    void free() { BTMFRE(tree_); }
    // The items of record type TYPE, in key order.
    std::vector<int> items(int type) const {
        std::vector<int> out;
        if (tree_ == 0) return out;
        std::array<int, 2> key{};
        std::array<int, 1> data{};
        int data1 = 0, found = 0;
        for (BTMFST(tree_, key, data1, data, found); found != 0 && key[0] == type;
             BTMNXT(tree_, key, data1, data, found))
            out.push_back(key[1]);
        return out;
    }
    bool holds(int type, int item) const {
        if (tree_ == 0) return false;
        const std::array<int, 2> key{type, item};
        std::array<int, 1> data{};
        int data1 = 0, found = 0;
        BTMGET(tree_, key, data1, data, found);
        return found != 0;
    }

private:
    int tree_ = 0;
};

// A surface's boundary as lists.
struct Boundary {
    std::vector<int> lines, vertices, flags;
    int shape = NONE();
    int corners = 0;
};

Boundary boundary_of(int surface) {
    Boundary b;
    int lines = NONE(), vertices = NONE(), flags = NONE(), n = 0;
    GSURLN(surface, lines, vertices, flags, b.shape, b.corners, n);
    b.lines = geometry_words::array_items(lines, n);
    b.vertices = geometry_words::array_items(vertices, n);
    b.flags = geometry_words::array_items(flags, n);
    return b;
}

// The first line of K's boundary that D's boundary also holds: the cut line
// along the chord. NONE when they share none.
int common_line(int k, int d) {
    const Boundary kb = boundary_of(k);
    const Boundary db = boundary_of(d);
    for (const int line : kb.lines)
        if (std::find(db.lines.begin(), db.lines.end(), line) != db.lines.end()) return line;
    return NONE();
}

// The arc in place of line COMMON in the boundary of SURFACE, with new
// lists. Without SECTOR the arc's two ends stop being mesh corners when the
// surface has more than three lines, and the corner count follows the flags.
// False when the lists cannot be made or do not hold COMMON.
bool arc_into(int surface, int common, int arc, bool sector) {
    Boundary b = boundary_of(surface);
    const std::size_t n = b.lines.size();
    if (n == 0 || b.vertices.size() != n || b.flags.size() != n) return false;
    const auto at = std::find(b.lines.begin(), b.lines.end(), common);
    if (common == NONE() || at == b.lines.end()) return false;
    const std::size_t i = static_cast<std::size_t>(at - b.lines.begin());
    b.lines[i] = arc;
    int corners = b.corners;
    if (!sector) {
        if (n > 3) b.flags[i] = b.flags[(i + 1) % n] = -1;
        corners = static_cast<int>(std::count(b.flags.begin(), b.flags.end(), 1));
    }
    int lines = NONE(), vertices = NONE(), flags = NONE();
    if (!make_boundary_arrays(b.lines, b.vertices, b.flags, lines, vertices, flags)) return false;
    int status = 0;
    CHASUR(surface, lines, vertices, flags, b.shape, corners, static_cast<int>(n), status);
    return status == 0;
}

// Whether the surface deletion takes LINE with surface S: a line with a
// generated name (beginning with X) that nothing but S refers to.
bool goes_with_surface(int line, int s) {
    int name = NONE();
    GIPLIN(line, kName, name);
    if (name == NONE()) return false;
    std::string first(1, ' ');
    int nchar = 1;
    GDANAM(name, first, nchar);
    if (nchar < 1 || (first[0] != 'X' && first[0] != 'x')) return false;
    int head = NONE();
    GIPLIN(line, kUsers, head);
    if (head == NONE()) return true;
    int member = NONE();
    for (GSQNXT(head, member); member != NONE(); GSQNXT(member, member)) {
        int user = NONE(), type = 0;
        GSQDAT(member, user, type);
        if (user != s || type != kSurfaceType) return false;
    }
    return true;
}

void draw_lines(const Tree& lines) {
    for (const int line : lines.items(kLineType)) SHWLIN(line);
}

}  // namespace

// --- Trimming and the corner pieces ------------------------------------------------------------

void trim(int line, int p, int& first, int& second) {
    std::vector<int> pieces(kCutListSize, NONE());
    std::vector<float> work(kCutListSize, 0.0f);
    int count = 0, status = 0;
    CUTLNT(line, kPointType, p, pieces, work, kCutListSize, count, status);
    first = count >= 2 ? pieces[0] : NONE();
    second = count >= 2 ? pieces[1] : NONE();
}

namespace {

// Each line whose flag is 1 cut at its tangent point. A tangent point that
// came out at the far end leaves the line whole (its flag becomes 0); false
// when a line that must be cut was not.
bool trim_lines(Corner& c) {
    for (const int which : {1, 2}) {
        int& k = which == 1 ? c.reach.k1 : c.reach.k2;
        if (k == 0) continue;
        const int line = which == 1 ? c.l1 : c.l2;
        const int t = which == 1 ? c.t1 : c.t2;
        int first = NONE(), second = NONE();
        trim(line, t, first, second);
        if (first != NONE()) continue;
        if (t != (which == 1 ? c.far1 : c.far2)) return false;
        k = 0;
    }
    return true;
}

}  // namespace

bool corner_pieces(Corner& c) {
    c.p1 = c.reach.k1 == 0 ? c.l1 : NONE();
    c.p2 = c.reach.k2 == 0 ? c.l2 : NONE();
    int head = NONE();
    GPNTIP(c.v, kUsers, head);
    int member = NONE();
    if (head != NONE()) GSQNXT(head, member);
    for (; member != NONE(); GSQNXT(member, member)) {
        int line = NONE(), type = 0;
        GSQDAT(member, line, type);
        if (type != kLineType) continue;
        int a = NONE(), b = NONE();
        GEPLIN(line, a, b);
        const int other = a == c.v ? b : b == c.v ? a : NONE();
        if (c.p1 == NONE() && other == c.t1) c.p1 = line;
        else if (c.p2 == NONE() && other == c.t2) c.p2 = line;
    }
    if (c.p1 == NONE() || c.p2 == NONE()) return false;
    int dist = 0, record = NONE();
    float factor = 0.0f;
    GDVLIN(c.p1, c.n1, dist, factor, record);
    GDVLIN(c.p2, c.n2, dist, factor, record);
    return true;
}

bool lines_may_be_trimmed(const Corner& c) {
    for (const auto& [line, k] : {std::pair{c.l1, c.reach.k1}, std::pair{c.l2, c.reach.k2}}) {
        if (k == 0) continue;
        int head = NONE();
        GIPLIN(line, kUsers, head);
        int member = NONE();
        if (head != NONE()) GSQNXT(head, member);
        for (; member != NONE(); GSQNXT(member, member)) {
            int user = NONE(), type = 0;
            GSQDAT(member, user, type);
            if (type == kSurfaceType) continue;
            say({"Command ignored - line " + item_name(kLineType, line) + " is used by other items than surfaces."});
            return false;
        }
    }
    return true;
}

// --- The corner in a surface ---------------------------------------------------------------------

bool surface_may_be_cornered(int s) {
    int first = NONE();
    GMCSUR(s, NONE(), first);
    const std::string name = item_name(kSurfaceType, s);
    if (first != NONE()) {
        say({"Mesh on " + name + " exists.", "Command ignored"});
        return false;
    }
    int head = NONE(), member = NONE(), found = 0;
    GSURIP(s, kUsers, head);
    FNDSQM(head, kBodyType, NONE(), member, found);
    if (found != 0) {
        say({"Surface " + name + " is used by higher level entity.", "Command ignored"});
        return false;
    }
    return true;
}

namespace {

// Newell's normal of a closed polygon, in double precision.
std::array<double, 3> newell_normal(const std::vector<Vec>& poly) {
    std::array<double, 3> n{};
    for (std::size_t k = 0; k < poly.size(); ++k) {
        const Vec& a = poly[k];
        const Vec& b = poly[(k + 1) % poly.size()];
        n[0] += (static_cast<double>(a[1]) - b[1]) * (static_cast<double>(a[2]) + b[2]);
        n[1] += (static_cast<double>(a[2]) - b[2]) * (static_cast<double>(a[0]) + b[0]);
        n[2] += (static_cast<double>(a[0]) - b[0]) * (static_cast<double>(a[1]) + b[1]);
    }
    return n;
}

// The boundary of surface S followed in its own direction as a polygon, each
// curved line by fine chords. Empty when a line has no curve.
std::vector<Vec> boundary_polygon(const Boundary& b) {
    constexpr int kChords = 32;
    std::vector<Vec> poly;
    for (std::size_t pos = 0; pos < b.lines.size(); ++pos) {
        int curve = NONE(), orientation = 1, ips = NONE(), ipe = NONE();
        float u0 = 0.0f, u1 = 0.0f;
        GLINCV(b.lines[pos], curve, orientation, u0, u1);
        GEPLIN(b.lines[pos], ips, ipe);
        if (curve == NONE()) return {};
        const float span = BSPDPR(curve, u0, u1);
        std::vector<Vec> pts;
        for (int k = 0; k < kChords; ++k) {
            Vec x{};
            BSPVAL(curve, u0 + span * static_cast<float>(k) / kChords, 0, x);
            pts.push_back(x);
        }
        Vec last{};
        BSPVAL(curve, u0 + span, 0, last);
        pts.push_back(last);
        // Position POS runs from its vertex; each piece leaves out its last
        // point, the next piece's first.
        if (ips != b.vertices[pos]) std::reverse(pts.begin(), pts.end());
        poly.insert(poly.end(), pts.begin(), pts.end() - 1);
    }
    return poly;
}

}  // namespace

bool corner_opens_into(const Corner& c, int s) {
    const Boundary b = boundary_of(s);
    const std::size_t n = b.lines.size();
    if (n < 2 || b.vertices.size() != n) return true;
    // The boundary runs into V along one corner line and out along the other.
    const auto at = std::find(b.vertices.begin(), b.vertices.end(), c.v);
    if (at == b.vertices.end()) return true;
    const std::size_t i = static_cast<std::size_t>(at - b.vertices.begin());
    const int out = b.lines[i], in = b.lines[(i + n - 1) % n];
    if (!((out == c.l1 && in == c.l2) || (out == c.l2 && in == c.l1))) return true;
    const Vec& d_out = out == c.l1 ? c.d1 : c.d2;
    const Vec& d_in = out == c.l1 ? c.d2 : c.d1;

    // Only a flat surface tells which side of its boundary it lies on.
    const std::vector<Vec> poly = boundary_polygon(b);
    if (poly.size() < 3) return true;
    const std::array<double, 3> normal = newell_normal(poly);
    const double ln = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    if (!(ln > 0.0)) return true;
    Vec mean{};
    for (const Vec& q : poly)
        for (std::size_t k = 0; k < 3; ++k) mean[k] += q[k] / static_cast<float>(poly.size());
    const double flat = 10.0 * GCOTOL();
    for (const Vec& q : poly) {
        double off = 0.0;
        for (std::size_t k = 0; k < 3; ++k) off += (static_cast<double>(q[k]) - mean[k]) * normal[k];
        if (std::fabs(off / ln) > flat) return true;
    }
    // Followed round its normal the surface lies on the left of its boundary:
    // at a corner that opens into it the boundary turns left: (-D_IN) x D_OUT,
    // that is D_OUT x D_IN, points along the normal.
    const auto length = [](const Vec& d) {
        return std::sqrt(static_cast<double>(d[0]) * d[0] + static_cast<double>(d[1]) * d[1] +
                         static_cast<double>(d[2]) * d[2]);
    };
    const std::array<double, 3> turn{
        static_cast<double>(d_out[1]) * d_in[2] - static_cast<double>(d_out[2]) * d_in[1],
        static_cast<double>(d_out[2]) * d_in[0] - static_cast<double>(d_out[0]) * d_in[2],
        static_cast<double>(d_out[0]) * d_in[1] - static_cast<double>(d_out[1]) * d_in[0]};
    const double sine = (turn[0] * normal[0] + turn[1] * normal[1] + turn[2] * normal[2]) /
                        (ln * length(d_in) * length(d_out));
    if (sine >= -1.0e-4) return true;
    say({"Corner at point " + item_name(kPointType, c.v) + " lies outside surface " + item_name(kSurfaceType, s) + ".",
         "Command ignored"});
    return false;
}

bool corner_in_surface(Corner& c, int s, const ArcFrame& frame, Quiet& quiet, bool sector, bool& v_deleted) {
    v_deleted = false;
    if (!trim_lines(c) || !corner_pieces(c)) return false;

    // The chord, with the element count that the surface cut gives its cut line.
    quiet.set_elements(c.n1 + c.n2);
    std::string name(8, ' ');
    int nchar = 0, ips = c.t1, ipe = c.t2, chord = NONE(), iw1 = 0, status = 0;
    const std::array<int, 4> none{NONE(), NONE(), NONE(), NONE()};
    const std::array<float, 3> zero{};
    const Matrix system{};
    CRELIN(name, 8, nchar, ips, ipe, none, 4, 0, 1, c.n1 + c.n2, chord, iw1, status, zero, zero, system, NONE());
    if (chord == NONE()) return false;

    std::vector<int> pieces(kCutListSize, NONE());
    std::vector<float> work(kCutListSize, 0.0f);
    int count = 0;
    status = 0;
    CUTSFT(s, kLineType, chord, pieces, work, kCutListSize, count, status);
    quiet.messages_on();
    quiet.restore_elements();
    if (status != 0) return false;
    if (count < 2) {
        // Not split: the chord and the centre existed only for the split.
        DLMLIN(chord, 1, status);
        if (c.m != NONE() && !has_referrer(kPointType, c.m)) DLMPNT(c.m, 1, status);
        c.m = NONE();
        return false;
    }
    const int a = pieces[0], b = pieces[1];

    // The corner part holds a corner piece; D the part to delete, K the part to keep.
    Tree points, lines;
    points.points_of(a);
    lines.lines_of(a);
    const bool a_is_corner = lines.holds(kLineType, c.p1) || lines.holds(kLineType, c.p2);
    int d = a, k = b;
    if (c.handling == kCorner) d = a_is_corner ? a : b;
    else if (c.handling == kComplement) d = a_is_corner ? b : a;
    if (d != a) {
        k = a;
        points.points_of(d);
        lines.lines_of(d);
    }
    if (!has_referrer(kLineType, chord)) DLMLIN(chord, 1, status);

    const int common = common_line(k, d);
    const int arc = make_arc(c, frame);
    if (arc == NONE()) return false;
    if (!arc_into(k, common, arc, sector)) return false;

    if (c.handling == kNone) {
        if (!arc_into(d, common, arc, sector)) return false;
        if (!has_referrer(kLineType, common)) DLMLIN(common, 1, status);
        points.free();
        lines.free();
        quiet.restore_drawing();
        for (const int part : {a, b}) {
            lines.lines_of(part);
            draw_lines(lines);
        }
        return true;
    }

    quiet.restore_drawing();
    {
        Tree kept;
        kept.lines_of(k);
        draw_lines(kept);
    }
    if (has_referrer(kSurfaceType, d)) {
        const std::string part = item_name(kSurfaceType, d);
        say({"Surface " + part + " cannot be deleted.", " " + part + " is used by higher level entity."});
        return !sector;
    }
    // The surface deletion takes the generated lines that only D held; the
    // others are deleted here when nothing uses them any more.
    const std::vector<int> boundary = lines.items(kLineType);
    std::vector<int> rest;
    for (const int line : boundary)
        if (!goes_with_surface(line, d)) rest.push_back(line);
    DLMSUR(d, 1, status);
    for (const int line : rest)
        if (!has_referrer(kLineType, line)) DLMLIN(line, 1, status);
    lines.free();
    for (const int point : points.items(kPointType)) {
        if (has_referrer(kPointType, point)) continue;
        if (point == c.v) v_deleted = true;
        DLMPNT(point, 1, status);
    }
    points.free();
    return true;
}

}  // namespace vantel::corner

#include "crack/mesher/boundary_surfaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "crack/mesher/box_coordinates.h"
#include "crack/mesher/box_kinds.h"
#include "crack/mesher/crack_tolerances.h"
#include "crack/mesher/refinement_region.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/surface_projection.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Point = BoundaryPoint;

constexpr int kStateTag = 3;
constexpr int kFixed = 2;
constexpr int kMaxNodes = 69;
constexpr int kRing = 1, kCrackRegion = 2, kCrackTip = 3;
constexpr int kC1 = 0, kC2 = 1, kC3 = 2, kC4 = 3;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// --- Boxes and nodes -----------------------------------------------------------------------------

// The node list of a box, indexed by local node number.
struct BoxList {
    std::array<int, kMaxNodes + 1> node{};
    int n = 0;
};

BoxList nodes_of(int box) {
    BoxList l;
    l.node.fill(NONE());
    GCBARR(box, std::span<int>(l.node).subspan(1), l.n);
    return l;
}

int node_of(int box, int local, std::string_view routine) {
    const BoxList l = nodes_of(box);
    if (local < 1 || local > l.n || l.node[at(local)] == NONE()) SYSERR(routine);
    return l.node[at(local)];
}

int state_of(int node) {
    int state = 0;
    GNODTG(node, kStateTag, state);
    return state;
}

Point position(int node) {
    Point p{};
    GNODXZ(node, p);
    return p;
}

// A node with coordinates, for a construction that starts from it.
Point placed(int node, std::string_view routine) {
    if (state_of(node) == 0) SYSERR(routine);
    return position(node);
}

void fix_at(int node, const Point& p, int& status) {
    PNODXZ(node, p, status);
    if (status == 0) PNODTG(node, kStateTag, kFixed);
}

Point blend(const Point& a, const Point& b, float f) {
    Point p{};
    for (std::size_t k = 0; k < 3; ++k) p[k] = (1.0f - f) * a[k] + f * b[k];
    return p;
}

// P with the part 1 - SHARE of its offset from BASE along the crack taken back;
// on the wall's second surface (T = 0) only the part SECOND of SHARE is taken.
Point sheared(const Point& p, const Point& base, const AlongCrackShare& share, float t) {
    const float taken = t > 0.0f ? share.share : share.share * share.second;
    float along = 0.0f;
    for (std::size_t k = 0; k < 3; ++k) along += (p[k] - base[k]) * share.along[k];
    Point q = p;
    for (std::size_t k = 0; k < 3; ++k) q[k] -= (1.0f - taken) * along * share.along[k];
    return q;
}

// The crack-tip nodes that COBDRY and UNDLIN read, by NTIP 4, 6, 8: the tube's
// node on the crack plane ahead of the front at the end of a box (T) and at
// its start (B).
int tip_index(int ntip, std::string_view routine) {
    switch (ntip) {
        case 4: return 0;
        case 6: return 1;
        case 8: return 2;
        default: SYSERR(routine);
    }
}
constexpr std::array<int, 3> kTipTop{24, 55, 69};
constexpr std::array<int, 3> kTipBottom{1, 53, 67};

// --- Model coordinates, surfaces and curves (working auxiliary) --------------------------------

Point to_model(const Point& p, std::span<const float> csys) {
    Point q{};
    TRFPNT(p, csys, 0, 0, q);
    return q;
}

Point to_crack(const Point& p, std::span<const float> csys) {
    Point q{};
    TRFPNT(p, csys, 0, 1, q);
    return q;
}

// P (crack coordinates) projected onto SURFACE; the working auxiliary must be current.
Point onto_surface(const Point& p, int surface, std::span<const float> csys) {
    Point q{};
    PROSRF(surface, to_model(p, csys), 0.0f, q);
    return to_crack(q, csys);
}

// P (crack coordinates) located on the curve of LINE and evaluated there; a
// failed location stops naming ROUTINE.
Point onto_line(const Point& p, int line, std::span<const float> csys, std::string_view routine) {
    std::array<int, 2> segment{};
    std::array<float, 4> range{};
    GLINSG(line, segment, range);
    float t = 0.0f, dist = 0.0f;
    int istat = 0;
    BSPLOC(segment[0], to_model(p, csys), crack_tolerance(4), TOLZER(), t, dist, istat);
    if (istat != 0) SYSERR(routine);
    Point q{};
    BSPVAL(segment[0], t, 0, q);
    return to_crack(q, csys);
}

// Curve K of CURVES made anew as the open polyline through POINTS.
void make_curve(int k, const std::vector<Point>& points, std::span<int> curves, std::span<float> ranges,
                int& status) {
    CURAUX(1, status);
    if (status != 0) return;
    int hdr = BSPNHD(true, 3, status);
    if (status != 0) return;
    int prev = hdr;
    for (const Point& p : points) {
        prev = BSPNDT(p, 3, 0, std::span<const int>(), prev, status);
        if (status != 0) break;
    }
    int curve = NONE();
    if (status == 0) {
        BSPNAU(hdr, static_cast<int>(points.size()), 0);
        curve = NEWBSP(hdr, 1, 2, 1, status);
    }
    BSPDLC(hdr);
    if (status != 0) return;
    curves[at(k)] = curve;
    BSPRNG(curve, ranges[at(2 * k)], ranges[at(2 * k + 1)]);
}

// Deletes curves FIRST to LAST (0 to 3) that exist.
void drop_curves(std::span<int> curves, int first, int last) {
    int status = 0;
    CURAUX(1, status);
    for (int k = first; k <= last; ++k)
        if (curves[at(k)] != NONE()) BSPDEL(curves[at(k)]);
}

// The normalized parameter of point I (1 up) of curve K.
float normalized(std::span<const int> curves, std::span<const float> ranges, int k, int i) {
    float t = 0.0f;
    BSPCPV(curves[at(k)], i, t);
    const float a = ranges[at(2 * k)], b = ranges[at(2 * k + 1)];
    return (t - a) / (b - a);
}

Point curve_at(std::span<const int> curves, int k, float t) {
    Point p{};
    BSPVAL(curves[at(k)], t, 0, p);
    return p;
}

// --- The crack plane -----------------------------------------------------------------------------

// The under-layer nodes of the crack-region boxes (2, PART, COLUMN, k),
// k = NUNDER down to 1: node 15 at k/(NUNDER + 1) of the way from BOTTOM to
// TOP. Their positions from k = 1 up are appended to OUT when given.
void under_layer(int part, int column, int nunder, const Point& bottom, const Point& top, std::string_view routine,
                 std::vector<Point>* out, int& status) {
    std::vector<Point> made(at(nunder));
    for (int k = nunder; k >= 1; --k) {
        const int node = node_of(find_box(kCrackRegion, part, column, k, routine), 15, routine);
        Point p{};
        const float f = static_cast<float>(k) / static_cast<float>(nunder + 1);
        for (std::size_t d = 0; d < 3; ++d) p[d] = bottom[d] + (top[d] - bottom[d]) * f;
        fix_at(node, p, status);
        if (status != 0) return;
        made[at(k - 1)] = p;
    }
    if (out != nullptr) out->insert(out->end(), made.begin(), made.end());
}

// The two ends of the straight line of UNDLIN at column C (2 to NCR): the
// crack-tip node above the under layers and the crack plane's node on the
// second surface below it, with the sub-box and the column of the latter.
struct UnderLine {
    int tip, bottom, sub, column;
};

UnderLine under_line(int c, int ncr, int ntip, int nunder, std::string_view routine) {
    const int m = tip_index(ntip, routine);
    UnderLine u{};
    u.sub = c == ncr ? 1 : 2;
    u.column = c == 1 ? 2 : (c == ncr ? ncr - 1 : c);
    if (c == 1 || c == ncr)
        u.tip = node_of(find_box(kCrackTip, u.sub, c, 2, routine), kTipBottom[at(m)], routine);
    else
        u.tip = node_of(find_box(kCrackTip, 2, c, 1, routine), kTipTop[at(m)], routine);
    u.bottom = node_of(find_box(kCrackRegion, u.sub, u.column, 1, routine), nunder == 0 ? 24 : 13, routine);
    return u;
}

// The crack plane's nodes on the second surface, one at each boundary
// between crack-region columns, under the lowest node of the crack-tip tube
// there: no step before places them, and the boundary curves and the under
// layers start from them.
void crack_plane_bottom(int ncr, int ntip, int nunder, int sidea2, int sideb2, int sel, std::span<const float> csys,
                        int& status) {
    for (int c = 2; c <= ncr; ++c) {
        CURSEL(sel, 0, status);
        if (status != 0) return;
        const UnderLine u = under_line(c, ncr, ntip, nunder, "BNDSFC");
        if (state_of(u.bottom) >= kFixed) continue;
        const Point tip = placed(u.tip, "BNDSFC");
        CURAUX(1, status);
        if (status != 0) return;
        const Point p = onto_surface(tip, u.sub == 1 ? sidea2 : sideb2, csys);
        CURSEL(sel, 0, status);
        if (status == 0) fix_at(u.bottom, p, status);
        if (status != 0) return;
    }
}

// --- The walk of COOBOX ----------------------------------------------------------------------------

// The boxes met by the walk: per kind the side count C of the face grid, the
// local nodes round the face (positions 1 to 4C + 1) and the first element
// face and step of the descent when the box is entered through face 3 or 5.
struct WalkKind {
    int kind, c;
    std::array<int, 13> ring;
    int first3, step3, first5, step5;
};
constexpr std::array<WalkKind, 3> kWalk{{
    {1, 1, {15, 3, 1, 13, 15}, 6, 1, 6, 1},
    {2, 2, {28, 19, 5, 3, 1, 17, 24, 26, 28}, 11, 1, 12, -1},
    {4, 3, {34, 23, 23, 7, 5, 3, 1, 20, 20, 28, 30, 32, 34}, 14, -1, 12, 1},
}};

const WalkKind& walk_kind(int kind) {
    for (const WalkKind& w : kWalk)
        if (w.kind == kind) return w;
    SYSERR("COOBOX");
}

bool through_long_side(int entry) { return entry == 3 || entry == 5; }

// The local node at perimeter position Q (wrapped into 1 to 4C).
int ring_node(const WalkKind& w, int q) {
    const int n = 4 * w.c;
    return w.ring[at(((q - 1) % n + n) % n)];
}

struct Walk {
    int layers;
    std::span<const int> curves;
    std::span<const float> ranges, bpar, fracs;
    std::span<const BoundaryPoint> given2, given1;
    int nmode, cmode, sel;
    std::span<const float> csys;
    AlongCrackShare share;
    int status = 0;
};

// The inner box across the element face of step M of a box of KIND entered
// through ENTRY, and the face it is entered through; NONE when none.
struct Inner {
    int box, entry;
};

Inner inner_box(int box, const WalkKind& w, int entry, int m) {
    if (!through_long_side(entry)) SYSERR("COOBOX");
    const int eface = entry == 3 ? w.first3 + w.step3 * (m - 1) : w.first5 + w.step5 * (m - 1);
    int next = NONE(), face = 0, rot = 0;
    GCBEN2(box, eface, next, face, rot);
    return {next, IWRAP(rot + entry, 2, 6)};
}

bool ring_box(int box) {
    if (box == NONE()) return false;
    std::array<int, 4> key{};
    int kind = 0;
    GTIDCB(box, key, kind);
    return key[0] == kRing;
}

int first_step(const WalkKind& w, int entry) { return through_long_side(entry) ? 1 : w.c; }

// Element rows of the crack region that the box's face spans: at the
// innermost ring layer one per step, above it the rows of the boxes inside.
int rows_below(int box, int entry) {
    const WalkKind& w = walk_kind(kind_of_box(box));
    if (!through_long_side(entry)) return 1;
    int rows = 0;
    for (int m = 1; m <= w.c; ++m) {
        const Inner in = inner_box(box, w, entry, m);
        rows += ring_box(in.box) ? rows_below(in.box, in.entry) : 1;
    }
    return rows;
}

// The Coons parameter t of C4 at the crack-region row boundary R.
float row_parameter(const Walk& k, int r) {
    const int rows = static_cast<int>(k.bpar.size()) + 1;
    if (r < 0 || r > rows) SYSERR("COOBOX");
    if (r == 0) return 0.0f;
    if (r == rows) return 1.0f;
    return k.bpar[at(r - 1)];
}

void walk_level(Walk& k, int box, int level, int entry, float a, float b, int row0) {
    std::array<int, 4> key{};
    int kind = 0;
    GTIDCB(box, key, kind);
    const WalkKind& w = walk_kind(kind);
    const BoxList nodes = nodes_of(box);
    const float fj = k.fracs[at(level - 1)];
    const float fprev = level == 1 ? 1.0f : k.fracs[at(level - 2)];
    const int c = w.c;
    const int first = first_step(w, entry);
    float t_low = fj * (a - row_parameter(k, row0)) / fprev + row_parameter(k, row0);
    int row = row0;
    for (int m = first; m <= c; ++m) {
        Inner in{NONE(), 0};
        if (through_long_side(entry)) in = inner_box(box, w, entry, m);
        const bool deeper = ring_box(in.box);
        const int row_m = row + (deeper ? rows_below(in.box, in.entry) : 1);
        const float tau = (static_cast<float>(c - m) * a + static_cast<float>(m) * b) / static_cast<float>(c);
        const float p = row_parameter(k, row_m);
        const float t = fj * (tau - p) / fprev + p;
        Point x{};
        if (m == c && b == 1.0f) {
            x = k.given2[at(level - 1)];
        } else {
            COONS(fj, t, k.curves, k.ranges, x, k.sel, k.status);
            if (k.status != 0) return;
            if (k.share.share < 1.0f || k.share.second < 1.0f) {
                CURAUX(1, k.status);
                if (k.status != 0) return;
                x = sheared(x, curve_at(k.curves, kC4, k.ranges[6] + t * (k.ranges[7] - k.ranges[6])), k.share, t);
            }
        }
        const int q = k.nmode == 0 ? ((entry - 1) % 4) * c - (c - m) + 1 : (c - m) + (entry % 4) * c + 1;
        CURSEL(k.sel, 0, k.status);
        if (k.status != 0) return;
        fix_at(nodes.node[at(ring_node(w, q))], x, k.status);
        if (k.status != 0) return;
        if (m == first && key[3] == 1) {
            const int q1 = k.nmode == 0 ? ((entry - 2) % 4) * c + 1 : ((entry + 1) % 4) * c + 1;
            fix_at(nodes.node[at(ring_node(w, q1))], k.given1[at(level - 1)], k.status);
            if (k.status != 0) return;
        }
        if (level < k.layers) {
            if (in.box == NONE()) SYSERR("COOBOX");
            walk_level(k, in.box, level + 1, in.entry, t_low, t, row);
            if (k.status != 0) return;
        }
        t_low = t;
        row = row_m;
    }
    if (k.cmode == 0) return;
    CCOCBX(box, k.sel, 0.0f, 0.0f, 0.0f, kFixed, k.csys, k.status);
    if (k.status != 0 || k.cmode != 2) return;
    int across = NONE(), face = 0, rot = 0;
    CURSEL(k.sel, 0, k.status);
    if (k.status != 0) return;
    GCBEN1(box, IWRAP(entry + k.nmode, 2, 6), across, face, rot);
    if (across != NONE()) CCOCBX(across, k.sel, 0.0f, 0.0f, 0.0f, kFixed, k.csys, k.status);
}

// --- The walk round the ring -------------------------------------------------------------------

// Working curves and points of the walk round the ring.
struct Segments {
    std::array<int, 4> curves{};
    std::array<float, 8> ranges{};
    std::vector<float> bpar;
    std::vector<Point> given1, given2;
    Segments() { curves.fill(NONE()); }
};

}  // namespace

// --- Coons patch ---------------------------------------------------------------------------------------

void COONS(float S, float T, std::span<const int> CURVES, std::span<const float> RANGES, BoundaryPoint& X, int SEL,
           int& STATUS) {
    if (!(S >= 0.0f && S <= 1.0f && T >= 0.0f && T <= 1.0f)) SYSERR("COONS");
    CURAUX(1, STATUS);
    if (STATUS != 0) return;
    const auto r = [&](int k, float u) {
        return RANGES[at(2 * k)] + u * (RANGES[at(2 * k + 1)] - RANGES[at(2 * k)]);
    };
    const Point p1 = curve_at(CURVES, kC1, r(kC1, S));
    const Point p2 = curve_at(CURVES, kC2, r(kC2, T));
    const Point p3 = curve_at(CURVES, kC3, r(kC3, S));
    const Point p4 = curve_at(CURVES, kC4, r(kC4, T));
    const Point a = curve_at(CURVES, kC1, RANGES[0]);
    const Point b = curve_at(CURVES, kC1, RANGES[1]);
    const Point d3 = curve_at(CURVES, kC3, RANGES[5]);
    const Point e3 = curve_at(CURVES, kC3, RANGES[4]);
    // At a corner the blend would only round the corner point off.
    const bool corner = (S == 0.0f || S == 1.0f) && (T == 0.0f || T == 1.0f);
    if (corner) {
        X = T == 0.0f ? (S == 0.0f ? a : b) : (S == 0.0f ? e3 : d3);
    } else {
        for (std::size_t k = 0; k < 3; ++k)
            X[k] = (1.0f - T) * p1[k] + T * p3[k] + (1.0f - S) * p4[k] + S * p2[k] -
                   (1.0f - T) * (1.0f - S) * a[k] - (1.0f - T) * S * b[k] - T * S * d3[k] - T * (1.0f - S) * e3[k];
    }
    CURSEL(SEL, 0, STATUS);
}

// --- Node placement ----------------------------------------------------------------------------------

void CSRFUC(int NODE, int SURFACE, int LINE, std::span<const float> CSYS, int SEL, int& STATUS) {
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    const Point p = placed(NODE, "CSRFUC");
    CURAUX(1, STATUS);
    if (STATUS != 0) return;
    const Point on = onto_line(onto_surface(p, SURFACE, CSYS), LINE, CSYS, "CSRFUC");
    CURSEL(SEL, 0, STATUS);
    if (STATUS == 0) fix_at(NODE, on, STATUS);
}

void UNDLIN(int C, int NCR, int NTIP, int NUNDER, int SEL, int& STATUS) {
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    const UnderLine u = under_line(C, NCR, NTIP, NUNDER, "UNDLIN");
    const Point top = placed(u.tip, "UNDLIN");
    const Point bottom = placed(u.bottom, "UNDLIN");
    under_layer(u.sub, u.column, NUNDER, bottom, top, "UNDLIN", nullptr, STATUS);
}

void BNDPRJ(int NCR, int C, int NOVER, int NUNDER, int NTIP, int SIDE, int END, int SURFACE, int SEL,
            std::span<const float> CSYS, int& STATUS) {
    STATUS = 0;
    if (C < 3 || C > NCR - 2 || NOVER < 1) return;
    const int m = NTIP == 6 ? 2 : 3;
    const auto sub = [&](int k) { return SIDE == 1 ? k : 2 * m - k + 1; };
    const bool one = (SIDE == 1) != (END == 1);
    const std::array<int, 4> slot = one ? std::array<int, 4>{1, 3, 6, 8} : std::array<int, 4>{13, 15, 18, 20};
    const int low = NUNDER + 3, top = NUNDER + 2 + NOVER;
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    // A column of nodes from the bottom of the lowest over row to the top of the highest.
    const auto column = [&](int part, int lower, int upper) {
        std::vector<Point> xs;
        for (int r = low; r <= top; ++r)
            xs.push_back(placed(node_of(find_box(kCrackRegion, part, C, r, "BNDPRJ"), lower, "BNDPRJ"), "BNDPRJ"));
        xs.push_back(placed(node_of(find_box(kCrackRegion, part, C, top, "BNDPRJ"), upper, "BNDPRJ"), "BNDPRJ"));
        return xs;
    };
    const std::vector<Point> a = column(sub(m), slot[0], slot[1]);
    const std::vector<Point> b = column(sub(1), slot[2], slot[3]);
    const std::size_t n = a.size() - 1;
    for (int k = 1; k < m; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(m);
        CURAUX(1, STATUS);
        if (STATUS != 0) return;
        Point above = onto_surface(blend(b[n], a[n], f), SURFACE, CSYS);
        CURSEL(SEL, 0, STATUS);
        if (STATUS != 0) return;
        fix_at(node_of(find_box(kCrackRegion, sub(k), C, top, "BNDPRJ"), slot[1], "BNDPRJ"), above, STATUS);
        if (STATUS != 0) return;
        for (int r = top; r >= low; --r) {
            const std::size_t i = at(r - low);
            Point p{};
            for (std::size_t d = 0; d < 3; ++d)
                p[d] = above[d] + f * (a[i][d] - a[i + 1][d]) + (1.0f - f) * (b[i][d] - b[i + 1][d]);
            fix_at(node_of(find_box(kCrackRegion, sub(k), C, r, "BNDPRJ"), slot[0], "BNDPRJ"), p, STATUS);
            if (STATUS != 0) return;
            above = p;
        }
    }
}

// --- One segment ---------------------------------------------------------------------------------------

void BNDCRV(int A, int B, int NTIP, int NOVER, int NUNDER, std::span<int> CURVES, std::span<float> RANGES,
            std::vector<float>& BPAR, BoundaryPoint& P0, BoundaryPoint& Q0, int SEL, int& STATUS) {
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    const int m = tip_index(NTIP, "BNDCRV");
    const int n = NOVER + NUNDER + 2;
    const int p = A > B ? 1 : 2;
    const int column = std::min(A, B);
    static constexpr std::array<std::array<int, 2>, 3> kEnd{{{28, 5}, {45, 43}, {59, 57}}};
    static constexpr std::array<std::array<int, 2>, 3> kBeside{{{24, 1}, {55, 53}, {69, 67}}};
    std::array<int, 2> uv{15, 13};
    if (A == B + 1 || A == 1) {
        uv = kEnd[at(m)];
    } else {
        const int b1 = m == 0 ? B - 1 : B;
        if (b1 == A) uv = kBeside[at(m)];
    }
    // The pair runs up the column when the box above starts where the lowest
    // box ends; the B boxes of the second front are numbered the other way.
    const int lowest = find_box(kCrackTip, p, column, 1, "BNDCRV");
    const int above = find_box(kCrackTip, p, column, 2, "BNDCRV");
    if (node_of(lowest, uv[1], "BNDCRV") == node_of(above, uv[0], "BNDCRV")) std::swap(uv[0], uv[1]);
    std::vector<Point> points;
    points.push_back(placed(node_of(lowest, uv[1], "BNDCRV"), "BNDCRV"));
    for (int j = 1; j <= n; ++j)
        points.push_back(placed(node_of(find_box(kCrackTip, p, column, j, "BNDCRV"), uv[0], "BNDCRV"), "BNDCRV"));
    P0 = points.front();
    Q0 = points.back();
    make_curve(kC4, points, CURVES, RANGES, STATUS);
    if (STATUS != 0) return;
    // The inner row boundaries: every point but the two ends.
    BPAR.clear();
    for (int i = 2; i <= n; ++i) BPAR.push_back(normalized(CURVES, RANGES, kC4, i));
    STATUS = 0;
}

void COBDRY(int S, int N2, int A, int NCR, int NTIP, int NOVER, int NUNDER, int LAYERS, int CLOSE,
            std::span<const float> FRACS, std::span<int> CURVES, std::span<float> RANGES, std::vector<float>& BPAR,
            std::vector<BoundaryPoint>& GIVEN2, std::vector<BoundaryPoint>& GIVEN1, int SIDEA1, int SIDEB1,
            int SIDEA2, int SIDEB2, std::span<const float> CSYS, int SEL, int OPEN1, int& STATUS,
            const AlongCrackShare& SHARE) {
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    Point p0{}, q0{};
    if (CURVES[kC4] == NONE() && CLOSE != 0) {
        BNDCRV(A, NCR, NTIP, NOVER, NUNDER, CURVES, RANGES, BPAR, p0, q0, SEL, STATUS);
        if (STATUS != 0) return;
    } else if (CURVES[kC4] == NONE()) {
        // 1. C4 up the crack plane at column A: from the crack plane's node on
        // the second surface through the under layers to the crack-tip nodes.
        const int m = tip_index(NTIP, "COBDRY");
        const int p = A == NCR ? 1 : 2;
        std::vector<int> tip;
        const auto tip_node = [&](int j, int local) {
            tip.push_back(node_of(find_box(kCrackTip, p, A, j, "COBDRY"), local, "COBDRY"));
        };
        if (A == 1 || A == NCR) {
            for (int j = NOVER + 2; j >= 2; --j) tip_node(j, kTipTop[at(m)]);
            tip_node(2, kTipBottom[at(m)]);
        } else {
            for (int j = NOVER + 2; j >= 2; --j) tip_node(j, 15);
            tip_node(2, 13);
            tip_node(1, kTipTop[at(m)]);
        }
        const int c = A == NCR ? NCR - 1 : (A == 1 ? 2 : A);
        const int bottom = node_of(find_box(kCrackRegion, p, c, 1, "COBDRY"), NUNDER == 0 ? 24 : 13, "COBDRY");
        if (state_of(bottom) != kFixed) SYSERR("COBDRY");
        p0 = position(bottom);
        const Point x = placed(tip.back(), "COBDRY");
        std::vector<Point> points{p0};
        under_layer(p, c, NUNDER, p0, x, "COBDRY", &points, STATUS);
        if (STATUS != 0) return;
        for (auto it = tip.rbegin(); it != tip.rend(); ++it) points.push_back(placed(*it, "COBDRY"));
        q0 = points.back();
        make_curve(kC4, points, CURVES, RANGES, STATUS);
        if (STATUS != 0) return;
        // The row boundaries: the points up to the one under the tube, and the
        // NOVER points below the top (the tube's top in the middle columns is none).
        const int n = static_cast<int>(points.size());
        BPAR.clear();
        for (int i = 2; i <= NUNDER + 2; ++i) BPAR.push_back(normalized(CURVES, RANGES, kC4, i));
        for (int i = n - NOVER; i <= n - 1; ++i) BPAR.push_back(normalized(CURVES, RANGES, kC4, i));
    } else {
        CURAUX(1, STATUS);
        if (STATUS != 0) return;
        p0 = curve_at(CURVES, kC4, RANGES[6]);
        q0 = curve_at(CURVES, kC4, RANGES[7]);
    }

    // 2. C2 down the block boundary through the kept nodes of the ring box.
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    const int ring = find_box(kRing, 1, S, 1, "COBDRY");
    const int kind = kind_of_box(ring);
    const int idx = kind == 1 ? 18 : (kind == 2 ? 37 : (kind == 4 ? 44 : 0));
    if (idx == 0) SYSERR("COBDRY");
    std::vector<Point> outer;
    for (int k = 0; k < 3; ++k) outer.push_back(placed(node_of(ring, idx + k, "COBDRY"), "COBDRY"));
    const Point p1 = outer.front(), p3 = outer.back();
    make_curve(kC2, outer, CURVES, RANGES, STATUS);
    if (STATUS != 0) return;

    // 3. and 4. C1 and C3 along the surfaces through the side points at the
    // ring's layers. At the two segments in the crack plane the points of the
    // first surface lie on the crack's opening line when the sides' surfaces
    // differ there; the second surface has no such line and takes the side's own.
    const bool a_side = S > N2 + 2;
    const bool crack_plane = S == 1 || S == N2 + 3;
    const auto side_curve = [&](int k, const Point& from, const Point& to, int surface, bool on_line,
                                std::vector<Point>& given) {
        const auto onto = [&](const Point& pt) {
            return on_line ? onto_line(pt, OPEN1, CSYS, "COBDRY") : onto_surface(pt, surface, CSYS);
        };
        given.assign(at(LAYERS), Point{});
        for (int l = 1; l <= LAYERS; ++l) given[at(l - 1)] = onto(blend(from, to, FRACS[at(l - 1)]));
        std::vector<Point> points{from};
        points.insert(points.end(), given.rbegin(), given.rend());
        points.push_back(to);
        make_curve(k, points, CURVES, RANGES, STATUS);
        // The curve keeps the even blend that the Coons points are taken on;
        // the given points lean as those points do.
        if (SHARE.share < 1.0f || SHARE.second < 1.0f)
            for (Point& g : given) g = onto(sheared(g, from, SHARE, k == kC3 ? 1.0f : 0.0f));
    };
    CURAUX(1, STATUS);
    if (STATUS != 0) return;
    side_curve(kC1, p0, p1, a_side ? SIDEA2 : SIDEB2, false, GIVEN1);
    if (STATUS != 0) return;
    side_curve(kC3, q0, p3, a_side ? SIDEA1 : SIDEB1, crack_plane && SIDEA1 != SIDEB1, GIVEN2);
    if (STATUS != 0) return;
    CURSEL(SEL, 0, STATUS);
}

void COOBOX(int LAYERS, int POS, std::span<const int> CURVES, std::span<const float> RANGES,
            std::span<const float> BPAR, std::span<const float> FRACS, std::span<const BoundaryPoint> GIVEN2,
            std::span<const BoundaryPoint> GIVEN1, int NMODE, int CMODE, int SEL, std::span<const float> CSYS,
            int& STATUS, const AlongCrackShare& SHARE) {
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    if (LAYERS < 1) return;
    if (FRACS.size() < at(LAYERS) || GIVEN1.size() < at(LAYERS) || GIVEN2.size() < at(LAYERS)) SYSERR("COOBOX");
    Walk k{LAYERS, CURVES, RANGES, BPAR, FRACS, GIVEN2, GIVEN1, NMODE, CMODE, SEL, CSYS, SHARE};
    walk_level(k, find_box(kRing, 1, POS, 1, "COOBOX"), 1, 5, 0.0f, 1.0f, 0);
    STATUS = k.status;
}

// --- The two drivers -------------------------------------------------------------------------------

namespace {

// The steepest lean that the levels take from the crack side towards the
// block's nodes on the first surface: the offset along the crack of a
// level's point over its offset across the crack plane. On a block narrow
// beside a long crack the block's nodes lie far along the crack from the
// crack's ends; levels leaning as far fold the end-column boxes beside the
// crack-tip ring's corner on the surface (their edges from the ring pass
// inside that corner), so the outermost layer, which has no ring to fold
// over, takes the rest of the lean. Where no level leans further, the mesh
// stays as it was.
constexpr float kSteepestLean = 1.0f;

// Where the levels lean, the end column of the crack region is long at the
// crack plane (from the crack's end out to the first level) while its outer
// face on the level, on the wall's second surface, is squeezed between the
// level's corner and the next segment's node, leant far back towards the
// block's end: its bricks taper about sixfold (a Jacobian ratio of 0.16 on
// the 80-wide plate). The two segments after each end's first (walk
// positions 2 and 3 from either end) take only these parts of the share on
// the second surface, which spreads the level's nodes over the end column;
// above it the share stays whole, as the boxes beside the crack-tip ring's
// corner on the first surface need it.
constexpr std::array<float, 2> kSecondSurfaceLean{0.6f, 0.8f};

// The crack's direction along its opening line OPEN1, in crack coordinates.
Point opening_direction(int open1, std::span<const float> csys) {
    std::array<int, 2> segment{};
    std::array<float, 4> range{};
    GLINSG(open1, segment, range);
    Point a{}, b{};
    BSPVAL(segment[0], range[0], 0, a);
    BSPVAL(segment[0], range[2], 0, b);
    a = to_crack(a, csys);
    b = to_crack(b, csys);
    Point u{};
    float length = 0.0f;
    for (std::size_t k = 0; k < 3; ++k) {
        u[k] = b[k] - a[k];
        length += u[k] * u[k];
    }
    length = std::sqrt(length);
    if (length <= 0.0f) return Point{};
    for (float& v : u) v /= length;
    return u;
}

// The walk round the ring shared by both kinds of crack: at walk position I
// the segment at the end of ring position I, and for 1 <= I <= N2 + 1 also
// its mirror on the A side, with crack-region (or crack-tip) column COLUMN(I).
// With LEAN (the surface crack) a first walk only measures how far the
// segments lean along the crack, and the levels take a share of it that
// keeps the steepest to kSteepestLean.
template <typename Column>
void walk_ring(int N2, int NCR, int NOVER, int NUNDER, int NTIP, int LAYERS, int CLOSE, std::span<const float> FRACS,
               int SIDEA1, int SIDEB1, int SIDEA2, int SIDEB2, int OPEN1, int SEL, std::span<const float> CSYS,
               Column column, bool lean, int& STATUS) {
    Segments g;
    AlongCrackShare share;
    float steepest = 0.0f;
    bool measuring = false;
    // I is the walk position (0 to N2 + 2).
    const auto segment = [&](int s, int a, int pos, int nmode, int cmode, int i) {
        AlongCrackShare sh = share;
        const int from_end = std::min(i, N2 + 2 - i) - 2;
        if (share.share < 1.0f && from_end >= 0 && from_end < static_cast<int>(kSecondSurfaceLean.size()))
            sh.second = kSecondSurfaceLean[at(from_end)];
        COBDRY(s, N2, a, NCR, NTIP, NOVER, NUNDER, LAYERS, CLOSE, FRACS, g.curves, g.ranges, g.bpar, g.given2,
               g.given1, SIDEA1, SIDEB1, SIDEA2, SIDEB2, CSYS, SEL, OPEN1, STATUS, sh);
        if (STATUS == 0 && measuring && s != 1 && s != N2 + 3) {
            // From the crack side's top Q0 to the block's node P3.
            CURAUX(1, STATUS);
            const Point q0 = curve_at(g.curves, kC4, g.ranges[7]), p3 = curve_at(g.curves, kC3, g.ranges[5]);
            float along = 0.0f, total = 0.0f;
            for (std::size_t k = 0; k < 3; ++k) {
                along += (p3[k] - q0[k]) * share.along[k];
                total += (p3[k] - q0[k]) * (p3[k] - q0[k]);
            }
            const float across = std::sqrt(std::max(total - along * along, 0.0f));
            if (across > 0.0f) steepest = std::max(steepest, std::fabs(along) / across);
        } else if (STATUS == 0 && !measuring) {
            COOBOX(LAYERS, pos, g.curves, g.ranges, g.bpar, FRACS, g.given2, g.given1, nmode, cmode, SEL, CSYS,
                   STATUS, sh);
        }
        drop_curves(g.curves, kC1, kC3);
    };
    const auto walk = [&] {
        int previous = 0;
        for (int i = 0; i <= N2 + 2 && STATUS == 0; ++i) {
            const int a = column(i, previous);
            if (i > 0 && a != previous) drop_curves(g.curves, kC4, kC4);
            previous = a;
            if (i == 0) {
                segment(1, a, 1, 0, 0, i);
            } else if (i <= N2 + 1) {
                segment(i + 1, a, i, 2, 1, i);
                if (STATUS == 0) segment(2 * N2 - i + 5, a, 2 * N2 - i + 5, 0, 1, i);
            } else {
                segment(i + 1, a, i, 2, 2, i);
            }
        }
        drop_curves(g.curves, kC1, kC4);
    };
    if (lean) {
        CURAUX(1, STATUS);
        if (STATUS != 0) return;
        share.along = opening_direction(OPEN1, CSYS);
        measuring = true;
        walk();
        measuring = false;
        if (STATUS != 0) return;
        if (steepest > kSteepestLean) share.share = kSteepestLean / steepest;
    }
    walk();
    if (STATUS == 0) CURSEL(SEL, 0, STATUS);
}

// The transition boxes (kind 6) of the over rows at the columns next to the
// crack's ends: three element layers through the wall towards the middle
// columns, one at the end, where the two end elements meet the crack-tip
// tube's nodes 3 and 5 of its edge 1 -> 7. The box's own rules put the layer
// corners 17 and 11 at the thirds of the diagonal 22 -> 7, beside the thirds
// of that edge. Near the free surface the tube's elements at the crack's end
// are short, its nodes 3 and 5 lie near node 1, and corners at the thirds
// would stand several element lengths beyond them along the crack: the end
// elements fold over and turn inside out. The corners are moved along the
// edge as far as the tube's nodes lie beyond its thirds (not at all where
// they lie there).
struct LayerCorner {
    int target, a, b;    // at the third of the diagonal a -> b,
    int from, to, tube;  // moved as far as node tube lies beyond the third of from -> to
};
// By the face of the box that is the top of its row: face 3, or face 5 in
// the boxes whose lattice runs down through the wall (part 2 at column 2,
// part 1 at column NCR - 1). The corners of the face under a row are those
// of the row below, placed with it (or by the box below the over rows).
constexpr std::array<std::array<LayerCorner, 2>, 2> kLayerCorners{{
    {{{17, 22, 7, 1, 7, 3}, {11, 7, 22, 7, 1, 5}}},
    {{{51, 56, 41, 35, 41, 37}, {45, 41, 56, 41, 35, 39}}},
}};
constexpr int kTransitionKind = 6;

void end_transition_corners(int ncr, int nover, int nunder, int sel, int& status) {
    for (int r = nunder + 3; r <= nunder + 2 + nover; ++r)
        for (const int c : {2, ncr - 1})
            for (int part = 1; part <= 2; ++part) {
                CURSEL(sel, 0, status);
                if (status != 0) return;
                const int box = find_box(kCrackRegion, part, c, r, "BNDSFC");
                if (kind_of_box(box) != kTransitionKind) continue;
                const BoxList nodes = nodes_of(box);
                const auto at_node = [&](int local) { return placed(nodes.node[at(local)], "BNDSFC"); };
                const bool down = (c == 2) == (part == 2);
                // The rows' tops follow the tube by steps, from not at all at
                // the top of the box below the over rows (placed by its own
                // rules) to all the way at the surface, so that no row is sheared.
                const float share = static_cast<float>(r - nunder - 2) / static_cast<float>(nover);
                for (const LayerCorner& k : kLayerCorners[down ? 1 : 0]) {
                    const int target = nodes.node[at(k.target)];
                    if (target == NONE() || state_of(target) != 0) continue;
                    const Point from = at_node(k.from), to = at_node(k.to), tube = at_node(k.tube);
                    const Point third = blend(from, to, 1.0f / 3.0f);
                    Point edge{};
                    float length = 0.0f, beyond = 0.0f;
                    for (std::size_t d = 0; d < 3; ++d) {
                        edge[d] = to[d] - from[d];
                        length += edge[d] * edge[d];
                    }
                    if (length <= 0.0f) continue;
                    for (std::size_t d = 0; d < 3; ++d) beyond += (tube[d] - third[d]) * edge[d] / length;
                    Point p = blend(at_node(k.a), at_node(k.b), 1.0f / 3.0f);
                    for (std::size_t d = 0; d < 3; ++d) p[d] += share * beyond * edge[d];
                    fix_at(target, p, status);
                    if (status != 0) return;
                }
            }
}

// The entries of the along-crack layer's pattern: count across and last column.
struct AlongCrack {
    std::array<int, kPatternLength> pattern{};
    int across(int l) const { return ring_count_across(pattern[at(3 * (l - 1))]); }
    int last(int l) const { return pattern[at(3 * (l - 1) + 2)]; }
};

}  // namespace

void BNDSFC(int N2, int NCR, int NOVER, int NUNDER, int NTIP, int NREFL, std::span<const float> FRACS, float,
            int SIDEA1, int SIDEB1, int SIDEA2, int SIDEB2, int OPEN1, int SEL, std::span<const float> CSYS,
            int& STATUS) {
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    const int m = tip_index(NTIP, "BNDSFC");
    // The crack plane's nodes on the first surface beyond the two ends of the
    // crack, and on the second surface under the tube.
    CSRFUC(node_of(find_box(kCrackTip, 2, 1, NOVER + 2, "BNDSFC"), kTipTop[at(m)], "BNDSFC"), SIDEB1, OPEN1, CSYS,
           SEL, STATUS);
    if (STATUS != 0) return;
    CSRFUC(node_of(find_box(kCrackTip, 1, NCR, NOVER + 2, "BNDSFC"), kTipTop[at(m)], "BNDSFC"), SIDEA1, OPEN1, CSYS,
           SEL, STATUS);
    if (STATUS != 0) return;
    crack_plane_bottom(NCR, NTIP, NUNDER, SIDEA2, SIDEB2, SEL, CSYS, STATUS);
    if (STATUS != 0) return;
    if (NUNDER > 0)
        for (int c = 2; c <= NCR && STATUS == 0; ++c) UNDLIN(c, NCR, NTIP, NUNDER, SEL, STATUS);
    if (STATUS != 0) return;

    if (NREFL != 0) {
        AlongCrack w;
        const bool along = N2 < NCR;
        if (along) along_crack_pattern(N2, NCR, w.pattern);
        int entry = 1;
        const auto column = [&](int i, int previous) {
            if (i <= 1) return 1;
            if (i == 2) return along && w.across(1) >= 2 ? w.across(1) + 1 : 1;
            if (i > N2) return NCR;
            if (!along) return i;
            if (entry < 3 && i > w.last(entry)) ++entry;
            return (i == 3 ? 2 : previous) + w.across(entry);
        };
        walk_ring(N2, NCR, NOVER, NUNDER, NTIP, NREFL, 0, FRACS, SIDEA1, SIDEB1, SIDEA2, SIDEB2, OPEN1, SEL, CSYS,
                  column, true, STATUS);
        if (STATUS != 0) return;
    }

    if (NOVER > 0) {
        for (int c = 3; c <= NCR - 2 && STATUS == 0; ++c) {
            BNDPRJ(NCR, c, NOVER, NUNDER, NTIP, 0, 0, SIDEB1, SEL, CSYS, STATUS);
            if (STATUS == 0) BNDPRJ(NCR, c, NOVER, NUNDER, NTIP, 1, 0, SIDEA1, SEL, CSYS, STATUS);
        }
        if (STATUS == 0) BNDPRJ(NCR, NCR - 2, NOVER, NUNDER, NTIP, 0, 1, SIDEB1, SEL, CSYS, STATUS);
        if (STATUS == 0) BNDPRJ(NCR, NCR - 2, NOVER, NUNDER, NTIP, 1, 1, SIDEA1, SEL, CSYS, STATUS);
        if (STATUS != 0) return;
    }

    if (NOVER > 0 && NTIP != 6) end_transition_corners(NCR, NOVER, NUNDER, SEL, STATUS);
    if (STATUS != 0) return;

    // Every box of the crack region, row by row, column by column.
    const int split = NTIP == 6 ? 2 : 3;
    const int rows = NOVER + NUNDER + 2;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= NCR; ++c) {
            const bool pair = r <= NUNDER + 2 || c <= 2 || c >= NCR - 1;
            for (int part = 1; part <= (pair ? 2 : 2 * split); ++part) {
                CURSEL(SEL, 0, STATUS);
                if (STATUS != 0) return;
                CCOCBX(find_box(kCrackRegion, part, c, r, "BNDSFC"), SEL, 0.0f, 0.0f, 0.0f, kFixed, CSYS, STATUS);
                if (STATUS != 0) return;
            }
        }
}

void BNDTTC(int N2, int NCR, int NOVER, int NUNDER, int NTIP, int NREFL, std::span<const float> FRACS,
            std::span<const int> HCOUNT, float, int SIDEA1, int SIDEB1, int SIDEA2, int SIDEB2, int OPEN1, int SEL,
            std::span<const float> CSYS, int& STATUS) {
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    const int layers = NREFL - 1;
    if (layers > 0) {
        AlongCrack w;
        const bool along = N2 < NCR + (NTIP == 8 ? 2 : 0);
        if (along) along_crack_pattern(N2, NCR + (NTIP == 8 ? 2 : 0), w.pattern);
        int entry = 1;
        const auto column = [&](int i, int previous) {
            if (i <= 1) return 1;
            if (i == 2) return (NTIP == 6 ? 2 : 1) + (along && w.across(1) > 1 ? w.across(1) - 1 : 0);
            if (i >= N2) return i == N2 && NTIP != 4 ? NCR : NCR + 1;
            if (!along) return previous + 1;
            if (entry < 3 && i > w.last(entry)) ++entry;
            return previous + w.across(entry);
        };
        walk_ring(N2, NCR, NOVER, NUNDER, NTIP, layers, 1, FRACS, SIDEA1, SIDEB1, SIDEA2, SIDEB2, OPEN1, SEL, CSYS,
                  column, false, STATUS);
        if (STATUS != 0) return;
    }
    if (NREFL < 1) return;
    if (HCOUNT.size() < at(NREFL)) SYSERR("BNDTTC");
    for (int pos = 1; pos <= 2 * N2 + 4; ++pos)
        for (int m = 1; m <= HCOUNT[at(NREFL - 1)]; ++m) {
            CURSEL(SEL, 0, STATUS);
            if (STATUS != 0) return;
            CCOCBX(find_box(kRing, NREFL, pos, m, "BNDTTC"), SEL, 0.0f, 0.0f, 0.0f, kFixed, CSYS, STATUS);
            if (STATUS != 0) return;
        }
}

}  // namespace vantel

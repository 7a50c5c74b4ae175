// Placing the interior vertices of a surface mesh: the choice of method, the
// Coons patch on straight and curved sides, and the vertex walk of a one-box
// topology object.
#include "mesh/surfaces/node_coordinates.h"

#include <array>
#include <cmath>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "frame/settings.h"
#include "geometry/commands/mesh_coordinates.h"
#include "geometry/commands/meshing_services.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "mesh/production/cell_walk.h"
#include "mesh/production/mesh_equations.h"
#include "mesh/surfaces/boundary_list.h"
#include "mesh/surfaces/rotation_surfaces.h"
#include "mesh/surfaces/mesh_record_words.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/message_stop.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace mesh_words;
using Point3 = std::array<float, 3>;

constexpr int kPointType = 120;

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// One curve piece of a curved Coons side: a boundary-list entry.
struct Segment {
    int line = -1;
    int curve = -1;
    float a = 0.0f;      // parameters of the entry's ends on the curve
    float b = 0.0f;
    float span = 0.0f;   // signed parameter span
    float start = 0.0f;  // start value on the side (0 to 1)
    int dir = 1;         // +1 the side runs with the curve's parameter
    Point3 corner{};     // a point entry (collapsed side): its position
};

// The working state of one Coons patch.
struct CoonsState {
    std::vector<float> param;  // boundary parameter of each boundary node (from 1)
    // Straight sides: the nodes of each side in side order and the position
    // of each boundary node in its side's list (from 1).
    std::array<std::vector<int>, 4> side_nodes;
    std::vector<int> position;
    // The boundary position of each node a straight side lists (from 1), read
    // once when the sides are set up: the patch interpolates between them for
    // every interior vertex. known[node] is 0 for a node no side lists.
    std::vector<Point3> points;
    std::vector<char> known;
    // Each straight side's parameters (0 and 1 at the corners) and points in
    // side order, for the interpolation of every interior vertex.
    struct SideEntry {
        float param = 0.0f;
        Point3 point{};
    };
    std::array<std::vector<SideEntry>, 4> side_table;
    std::array<Point3, 4> corner{};  // C1-C4
    // Curved sides.
    std::array<std::vector<Segment>, 4> segments;
    float location_tol = 0.0f;
    float zero_tol = 0.0f;
    int ibuf = 0;
    const TopologyView* view = nullptr;  // of the object CONPAT maps, while it does
};

CoonsState coons;

// Gives boundary_point the view of the object CONPAT maps, for as long as it does.
struct CoonsView {
    explicit CoonsView(const TopologyView& view) { coons.view = &view; }
    ~CoonsView() { coons.view = nullptr; }
    CoonsView(const CoonsView&) = delete;
    CoonsView& operator=(const CoonsView&) = delete;
};

}  // namespace

// --- Boundary parameter array ------------------------------------------------------------------

void CBPCON(int IBUF, int& ISTAT) {
    ISTAT = 0;
    coons.param.assign(at(tpo_word(IBUF, kTpoBoundaryNodes) + 1), 0.0f);
}
float GBPCON(int node) {
    if (node < 1 || node >= static_cast<int>(coons.param.size())) SYSERR("GBPCON");
    return coons.param[at(node)];
}
namespace {
// GBPCON in line, for the vertex loop.
inline float boundary_parameter(int node) {
    if (node < 1 || node >= static_cast<int>(coons.param.size())) SYSERR("GBPCON");
    return coons.param[at(node)];
}
}  // namespace
void PBPCON(int node, float value, int& ISTAT) {
    ISTAT = 0;
    if (node < 1 || node >= static_cast<int>(coons.param.size())) SYSERR("PBPCON");
    coons.param[at(node)] = value;
}
void DBPCON(int& ISTAT) {
    ISTAT = 0;
    coons.param.clear();
}

namespace {

void DSTCON(int& ISTAT) {
    ISTAT = 0;
    for (auto& s : coons.side_nodes) s.clear();
    coons.position.clear();
    coons.points.clear();
    coons.known.clear();
    for (auto& s : coons.side_table) s.clear();
}
void DCUCON(int& ISTAT) {
    ISTAT = 0;
    for (auto& s : coons.segments) s.clear();
}

Point3 boundary_point(int IBUF, int node) {
    Point3 p{};
    if (coons.view != nullptr && coons.view->handle() == IBUF) coons.view->boundary(node, p);
    else GBCTPO(IBUF, node, p);
    return p;
}

// The box payload of a one-box object (else the Coons patch cannot run).
std::array<int, kSurfaceBoxWords> single_box(int IBUF, const char* routine) {
    if (tpo_word(IBUF, kTpoDimension) != 2 || tpo_word(IBUF, kTpoBoxCount) != 1)
        stop_with_message("ATTEMPT TO USE COONS PATCH ON ILLEGAL TPO", routine);
    int next = 0, number = 0, payload = 0, kind = 0;
    GBHTPO(IBUF, tpo_word(IBUF, kTpoFirstBox), next, number, payload, kind);
    if (kind != 0) stop_with_message("ATTEMPT TO USE COONS PATCH ON ILLEGAL TPO", routine);
    std::array<int, kSurfaceBoxWords> box{};
    GRPTPO(IBUF, payload, box);
    return box;
}

// The running axis of a line box (0 i, 1 j).
int line_axis(const std::array<int, kLineBoxWords>& w) { return w[kLineStart] != w[kLineEnd] ? 0 : 1; }

// --- Straight sides ------------------------------------------------------------------------------

// The box edges of the Coons sides 1-4 (payload words).
constexpr std::array<int, 4> kSideEdgeWord{kPayEdge3, kPayEdge2, kPayEdge4, kPayEdge1};

void ICOTPO(int IBUF, std::array<Point3, 4>& corners, int& ISTAT) {
    ISTAT = 0;
    const auto box = single_box(IBUF, "ICOTPO");
    const int type = tpo_word(IBUF, kTpoElementType);
    coons.position.assign(at(tpo_word(IBUF, kTpoBoundaryNodes) + 1), 0);
    coons.points.assign(coons.position.size(), Point3{});
    coons.known.assign(coons.position.size(), 0);
    for (int s = 0; s < 4; ++s) {
        std::vector<int>& nodes = coons.side_nodes[at(s)];
        std::vector<CoonsState::SideEntry>& table = coons.side_table[at(s)];
        nodes.clear();
        table.clear();
        std::vector<float> lengths;
        float running = 0.0f;
        Point3 previous{};
        const auto visit = [&](int node) {
            const Point3 p = boundary_point(IBUF, node);
            if (!nodes.empty()) running += VDISTN(3, previous, p);
            previous = p;
            nodes.push_back(node);
            table.push_back({0.0f, p});
            lengths.push_back(running);
            coons.position[at(node)] = static_cast<int>(nodes.size());
            coons.points[at(node)] = p;
            coons.known[at(node)] = 1;
        };
        std::array<int, kLineBoxWords> w{};
        int pos = box[at(kSideEdgeWord[at(s)])];
        if (pos == 0) stop_with_message("TPO SURFACE BOUNDARY NOT COMPLETE", "ICOTPO");
        int last_end = 0;
        while (pos != 0) {
            GLPTPO(IBUF, pos, w);
            const int axis = line_axis(w);
            const int n = std::abs(w[at(kLineEnd + axis)] - w[at(kLineStart + axis)]);
            const int t = w[at(kLineSteps + axis)];
            visit(w[kLineStartNode]);
            const int inner = type == 1 ? n - 1 : 2 * n - 1;
            for (int k = 0; k < inner; ++k) visit(w[kLineFirstNode] + k * t);
            last_end = w[kLineEndNode];
            pos = w[kLineNext];
        }
        visit(last_end);
        const int count = static_cast<int>(nodes.size());
        for (int k = 0; k < count; ++k) {
            // A side whose nodes coincide (a collapsed side) is parametrised by its node count.
            const float v = running > 0.0f ? lengths[at(k)] / running
                                           : static_cast<float>(k) / static_cast<float>(count - 1);
            table[at(k)].param = v;
            coons.param[at(nodes[at(k)])] = v;
        }
        // Along the side the ends are the corners: parameters 0 and 1.
        table.front().param = 0.0f;
        if (count > 1) table.back().param = 1.0f;
    }
    corners[0] = boundary_point(IBUF, coons.side_nodes[0].front());
    corners[1] = boundary_point(IBUF, coons.side_nodes[1].front());
    corners[2] = boundary_point(IBUF, coons.side_nodes[2].back());
    corners[3] = boundary_point(IBUF, coons.side_nodes[3].back());
}

// The boundary position of NODE: as the sides' set-up read it where a side lists the node.
Point3 side_point(int IBUF, int node) {
    if (node >= 1 && at(node) < coons.known.size() && coons.known[at(node)] != 0) return coons.points[at(node)];
    return boundary_point(IBUF, node);
}

// The point at parameter P of straight side SIDE (1-4), from NODE of that
// side outwards: NODE's own point at its own parameter, else interpolated
// between the two side nodes whose parameters enclose P.
inline void GXBTPO(int IBUF, int side, int node, float p, Point3& point) {
    const float own = boundary_parameter(node);
    if (p == own) {
        point = side_point(IBUF, node);
        return;
    }
    const std::vector<CoonsState::SideEntry>& table = coons.side_table[at(side - 1)];
    const int count = static_cast<int>(table.size());
    int k = coons.position[at(node)];
    if (k < 1 || k > count) SYSERR("GXBTPO");
    const int step = p > own ? 1 : -1;
    for (;;) {
        const int k2 = k + step;
        if (k2 < 1 || k2 > count) SYSERR("GXBTPO");
        const CoonsState::SideEntry& lo = table[at(std::min(k, k2) - 1)];
        const CoonsState::SideEntry& hi = table[at(std::max(k, k2) - 1)];
        const float p1 = lo.param, p2 = hi.param;
        if (p1 <= p && p <= p2) {
            const float f = p2 > p1 ? (p - p1) / (p2 - p1) : 0.0f;
            for (std::size_t c = 0; c < 3; ++c) point[c] = lo.point[c] + f * (hi.point[c] - lo.point[c]);
            return;
        }
        k = k2;
    }
}

// --- Curved sides ------------------------------------------------------------------------------------

// The segment of side K (1-4) whose line is LINE.
int segment_of(int k, int line) {
    const std::vector<Segment>& s = coons.segments[at(k - 1)];
    for (std::size_t n = 0; n < s.size(); ++n)
        if (s[n].line == line) return static_cast<int>(n);
    stop_with_message("BOUNDARY LINE NOT FOUND", "STCOON");
}

float segment_end(int k, int n) {
    const std::vector<Segment>& s = coons.segments[at(k - 1)];
    return at(n + 1) < s.size() ? s[at(n + 1)].start : 1.0f;
}

void STCOON(const Point3& P, int k, int line, int corner, float& u, float& v) {
    const int n = segment_of(k, line);
    const Segment& g = coons.segments[at(k - 1)][at(n)];
    const float t0 = g.start, t1 = segment_end(k, n);
    float w = 0.0f;
    if (corner != 0) {
        w = k == 1 || k == 2 ? t1 : t0;
    } else {
        if (g.curve == NONE() || g.span == 0.0f) return;
        float q = 0.0f, dist = 0.0f;
        int status = 0;
        BSPLC2(g.curve, P, g.a, g.b, coons.location_tol, coons.zero_tol, q, dist, status);
        if (status != 0) return;
        const float d = g.dir == 1 ? BSPWRP(g.curve, g.a, q) : BSPWRP(g.curve, q, g.b);
        w = t0 + (t1 - t0) * d / std::fabs(g.span);
    }
    switch (k) {
    case 1: u = w, v = 0.0f; break;
    case 2: u = 1.0f, v = w; break;
    case 3: u = w, v = 1.0f; break;
    default: u = 0.0f, v = w; break;
    }
}

void XYZBND(int k, float p, Point3& point) {
    const std::vector<Segment>& s = coons.segments[at(k - 1)];
    if (s.empty()) SYSERR("XYZBND");
    std::size_t n = 0;
    if (s.size() > 1) {
        if (p <= 0.0f) SYSERR("XYZBND");
        while (n + 1 < s.size() && s[n + 1].start < p) ++n;
    }
    const Segment& g = s[n];
    if (g.curve == NONE()) {
        point = g.corner;
        return;
    }
    const float t0 = g.start, t1 = segment_end(k, static_cast<int>(n));
    float q = 0.0f;
    if (g.dir == 1) q = g.a + (p - t0) / (t1 - t0) * g.span;
    else if (g.dir == -1) q = g.a + (t1 - p) / (t1 - t0) * g.span;
    else SYSERR("XYZBND");
    Point3 global{};
    BSPVAL(g.curve, q, 0, global);
    // Curve points are global; the patch works in mesh coordinates.
    XYZMCS(global, point);
}

void INICON(int IHEAD, int IBUF, std::array<Point3, 4>& corners, int& ISTAT) {
    ISTAT = 0;
    if (IHEAD == NONE()) stop_with_message("ILLEGAL BOUNDARY LIST", "INICON");
    int nelem = 1;
    GNMTPO(IBUF, nelem);
    coons.location_tol = GCOTOL() * std::sqrt(1.0f / static_cast<float>(std::max(nelem, 1)));
    coons.zero_tol = TOLZER();
    for (auto& s : coons.segments) s.clear();

    std::array<int, 4> c{};
    GTBLCR(IHEAD, 0, c[0]);
    for (int k = 1; k < 4; ++k) {
        int nel = 0;
        GTBLLN(c[at(k - 1)], nel, c[at(k)]);
    }
    for (const int e : c)
        if (e == NONE()) stop_with_message("ILLEGAL BOUNDARY LIST", "INICON");
    const auto start_point = [&](int entry) {
        int vs = 0, ns = 0, x = 0;
        GTBLIX(entry, vs, ns, x, x, x, x);
        return boundary_point(IBUF, ns);
    };
    corners = {start_point(c[0]), start_point(c[3]), start_point(c[2]), start_point(c[1])};

    std::array<float, 4> total{};
    const auto add = [&](int side, int entry, int sign) {
        int item = NONE(), type = 0, nel = 0, code = 0, dir = 0;
        float cosine = 0.0f;
        GTBLEN(entry, item, type, cosine, nel, code, dir);
        Segment g;
        g.line = item;
        g.dir = sign * dir;
        if (type == kPointType) {
            g.curve = NONE();
            g.corner = start_point(entry);
        } else {
            int iword = 0;
            GLINCV(item, g.curve, iword, g.a, g.b);
            if (g.curve != NONE()) g.span = BSPDPR(g.curve, g.a, g.b);
        }
        total[at(side - 1)] += std::fabs(g.span);
        coons.segments[at(side - 1)].push_back(g);
    };
    // Sides 1 and 2 walk the ring backwards from c1 down to c4 and from c4 down to c3.
    for (const auto& [side, from, to] : std::array<std::array<int, 3>, 2>{{{1, c[0], c[3]}, {2, c[3], c[2]}}}) {
        int e = from;
        do {
            GPRTBL(e, e);
            add(side, e, -1);
        } while (e != to);
    }
    // Sides 3 and 4 walk forwards from c2 and c1 up to the entries before c3 and c2.
    for (const auto& [side, from, to] : std::array<std::array<int, 3>, 2>{{{3, c[1], c[2]}, {4, c[0], c[1]}}}) {
        for (int e = from; e != to; GTBLNX(e, e)) add(side, e, 1);
    }
    for (int k = 0; k < 4; ++k) {
        float run = 0.0f;
        for (Segment& g : coons.segments[at(k)]) {
            g.start = total[at(k)] > 0.0f ? run / total[at(k)] : 0.0f;
            run += std::fabs(g.span);
        }
    }

    // Boundary parameters of the vertices, ring side by ring side.
    const int type = tpo_word(IBUF, kTpoElementType);
    const std::array<int, 4> coons_side{4, 3, 2, 1};
    for (int r = 0; r < 4; ++r) {
        const int side = coons_side[at(r)];
        const int to = c[at((r + 1) % 4)];
        float u = 0.0f, v = 0.0f;
        const auto place = [&](int node, int line, int corner) {
            STCOON(boundary_point(IBUF, node), side, line, corner, u, v);
            PBPCON(node, side == 4 || side == 2 ? v : u, ISTAT);
        };
        for (int e = c[at(r)];; ) {
            int item = NONE(), etype = 0, nel = 0, code = 0, dir = 0, step = 1;
            float cosine = 0.0f;
            GTBLEN(e, item, etype, cosine, nel, code, dir);
            GSDTBL(e, step);
            int vs = 0, ns = 0, v1 = 0, v2 = 0, n1 = 0, n2 = 0;
            GTBLIX(e, vs, ns, v1, v2, n1, n2);
            place(ns, item, 1);
            if (etype != kPointType) {
                for (int k = 0; k < nel - 1; ++k) {
                    const int node = type == 1 ? n1 + k * step : n1 + step + 2 * k * step;
                    place(node, item, 0);
                }
            }
            GTBLNX(e, e);
            if (e == to) break;
        }
    }
}

// --- The vertex walk ------------------------------------------------------------------------------------

struct VertexWalk {
    std::array<int, kSurfaceBoxWords> box{};
    int type = 1;
    int i = 0, j = 0, vertex = 0;
    std::array<int, 5> head{};  // first line box of edges 1-4
    std::array<std::array<int, kLineBoxWords>, 5> line{};
    bool finished = true;
    // Edges 3 and 4 run with i: their node and item stay the same along a
    // row, so each is found once a row. row[e] is the i it was found at.
    std::array<int, 5> row{};
    std::array<int, 5> row_node{};
    std::array<int, 5> row_item{};
    std::array<bool, 5> row_known{};
};

VertexWalk vwalk;

constexpr std::array<int, 5> kEdgeWord{0, kPayEdge1, kPayEdge2, kPayEdge3, kPayEdge4};

// The node of edge EDGE at position P along it.
int edge_node(int IBUF, int edge, int p, int& item) {
    std::array<int, kLineBoxWords>& w = vwalk.line[at(edge)];
    const int axis = line_axis(w);
    while (p == w[at(kLineEnd + axis)]) {
        const int next = w[kLineNext];
        if (next == 0) stop_with_message("TPO SURFACE BOUNDARY NOT COMPLETE", "GNCTPO");
        GLPTPO(IBUF, next, w);
    }
    item = w[kLineItem];
    const int d = std::abs(p - w[at(kLineStart + axis)]);
    if (d == 0) return w[kLineStartNode];
    const int t = w[at(kLineSteps + axis)];
    return vwalk.type == 1 ? w[kLineFirstNode] + (d - 1) * t : w[kLineFirstNode] + 2 * d * t - t;
}

void restart_edge(int IBUF, int edge) { GLPTPO(IBUF, vwalk.head[at(edge)], vwalk.line[at(edge)]); }

// The node of edge EDGE (3 or 4) at the row's i: once a row.
int row_node(int IBUF, int edge, int& item) {
    const std::size_t e = at(edge);
    if (!vwalk.row_known[e] || vwalk.row[e] != vwalk.i) {
        vwalk.row_node[e] = edge_node(IBUF, edge, vwalk.i, vwalk.row_item[e]);
        vwalk.row[e] = vwalk.i;
        vwalk.row_known[e] = true;
    }
    item = vwalk.row_item[e];
    return vwalk.row_node[e];
}

void current_vertex(int IBUF, int& IVERT, std::span<int> INODE, std::span<int> ITEMS) {
    IVERT = vwalk.vertex++;
    INODE[0] = row_node(IBUF, 3, ITEMS[0]);
    INODE[1] = edge_node(IBUF, 2, vwalk.j, ITEMS[1]);
    INODE[2] = row_node(IBUF, 4, ITEMS[2]);
    INODE[3] = edge_node(IBUF, 1, vwalk.j, ITEMS[3]);
}

}  // namespace

// --- The vertex walk -------------------------------------------------------------------------------------

namespace {
inline void next_vertex(int IBUF, int& IVERT, std::span<int> INODE, std::span<int> ITEMS, int& IEND);
}  // namespace

void GFCTPO(int IBUF, int& IVERT, std::span<int> INODE, std::span<int> ITEMS, int& IEND) {
    vwalk = VertexWalk{};
    const auto box = single_box(IBUF, "GFCTPO");
    vwalk.box = box;
    vwalk.type = tpo_word(IBUF, kTpoElementType);
    for (int e = 1; e <= 4; ++e) {
        vwalk.head[at(e)] = box[at(kEdgeWord[at(e)])];
        if (vwalk.head[at(e)] == 0) stop_with_message("TPO SURFACE BOUNDARY NOT COMPLETE", "GFCTPO");
        restart_edge(IBUF, e);
    }
    vwalk.i = box[kPayStart] + box[kPaySteps];
    vwalk.j = box[kPayStart + 1] + box[kPaySteps + 1];
    vwalk.vertex = box[kPayVertex0];
    vwalk.finished = false;
    GNCTPO(IBUF, IVERT, INODE, ITEMS, IEND);
}

void GNCTPO(int IBUF, int& IVERT, std::span<int> INODE, std::span<int> ITEMS, int& IEND) {
    next_vertex(IBUF, IVERT, INODE, ITEMS, IEND);
}

namespace {

// GNCTPO's step, in line for the patch's loop.
inline void next_vertex(int IBUF, int& IVERT, std::span<int> INODE, std::span<int> ITEMS, int& IEND) {
    if (vwalk.finished) SYSERR("GNCTPO");
    current_vertex(IBUF, IVERT, INODE, ITEMS);
    const int di = vwalk.box[kPaySteps], dj = vwalk.box[kPaySteps + 1];
    const int i2 = vwalk.box[kPayEnd], j2 = vwalk.box[kPayEnd + 1];
    IEND = 0;
    if (vwalk.j != j2 - dj) {
        vwalk.j += dj;
        return;
    }
    if (vwalk.i == i2 - di) {
        vwalk.finished = true;
        IEND = 1;
        return;
    }
    vwalk.i += di;
    vwalk.j = vwalk.box[kPayStart + 1] + dj;
    restart_edge(IBUF, 1);
    restart_edge(IBUF, 2);
}

}  // namespace

void GNVTPO(int IBUF, int& NVERT) { NVERT = tpo_word(IBUF, kTpoVertices); }
void GDITPO(int IBUF, int& NDIM) { NDIM = tpo_word(IBUF, kTpoDimension); }

// --- The Coons patch ---------------------------------------------------------------------------------------

namespace {

// The Coons patch's point at (U, V) from its side points and corners (XYZCON's formula).
template <typename In, typename Out>
inline void coons_point(const In& B, const In& R, const In& T, const In& L, const In& C1, const In& C2,
                        const In& C3, const In& C4, float U, float V, Out& P) {
    for (std::size_t k = 0; k < 3; ++k) {
        P[k] = (1.0f - V) * B[k] + V * T[k] + (1.0f - U) * L[k] + U * R[k] - (1.0f - U) * (1.0f - V) * C1[k] -
               U * (1.0f - V) * C2[k] - U * V * C3[k] - (1.0f - U) * V * C4[k];
    }
}

}  // namespace

void XYZCON(std::span<const float> B, std::span<const float> R, std::span<const float> T, std::span<const float> L,
            std::span<const float> C1, std::span<const float> C2, std::span<const float> C3,
            std::span<const float> C4, float U, float V, std::span<float> P) {
    coons_point(B, R, T, L, C1, C2, C3, C4, U, V, P);
}

void CONPAT(int IBUF, int IHEAD, int NCOORD, int ISTRT, int& ISTAT) {
    ISTAT = 0;
    int n = 0;
    GNVTPO(IBUF, n);
    ISOEQU(n, NCOORD, ISTAT);
    if (ISTAT != 0) return;
    // Every interior position is written once: held in memory, they go to
    // the database array in one pass at the end.
    hold_equation_positions(ISTAT);
    if (ISTAT != 0) return;
    const auto release = [&ISTAT]() {
        int status = 0;
        release_equation_positions(status);
        if (ISTAT == 0) ISTAT = status;
    };
    coons.ibuf = IBUF;
    // Each interior vertex reads four boundary points.
    const TopologyView view(IBUF);
    const CoonsView in_use(view);
    std::array<Point3, 4> C{};
    CBPCON(IBUF, ISTAT);
    if (ISTAT != 0) return release();
    if (ISTRT == 0) INICON(IHEAD, IBUF, C, ISTAT);
    else ICOTPO(IBUF, C, ISTAT);
    if (ISTAT != 0) return release();

    int k = 0, end = 0;
    std::array<int, 4> node{};  // b, r, t, l
    std::array<int, 4> items{};
    for (GFCTPO(IBUF, k, node, items, end);; next_vertex(IBUF, k, node, items, end)) {
        const float sb = boundary_parameter(node[0]), tr = boundary_parameter(node[1]),
                    st = boundary_parameter(node[2]), tl = boundary_parameter(node[3]);
        const std::array<float, 2> a1{sb, 0.0f}, a2{st, 1.0f}, b1{1.0f, tr}, b2{0.0f, tl};
        // The crossing of the lines joining the vertex's boundary parameters
        // on opposite sides, as QUADIW gives it (its distance not needed).
        float t = 0.0f, s = 0.0f;
        int err = 0;
        closest_approach_2d(a1, a2, b1, b2, 0.0f, 1.0e-6f, t, s, err);
        if (err < 0 || !(t >= 0.0f && t <= 1.0f && s >= 0.0f && s <= 1.0f)) SYSERR("CONPAT");
        const float u = a1[0] + t * (a2[0] - a1[0]), v = a1[1] + t * (a2[1] - a1[1]);
        Point3 B{}, R{}, T{}, L{};
        if (ISTRT == 0) {
            const auto side_point = [&](int side, int nd, float own, float p, Point3& out) {
                if (std::fabs(p - own) < 0.0001f) out = boundary_point(IBUF, nd);
                else XYZBND(side, p, out);
            };
            side_point(1, node[0], sb, u, B);
            side_point(3, node[2], st, u, T);
            side_point(2, node[1], tr, v, R);
            side_point(4, node[3], tl, v, L);
        } else {
            GXBTPO(IBUF, 1, node[0], u, B);
            GXBTPO(IBUF, 2, node[1], v, R);
            GXBTPO(IBUF, 3, node[2], u, T);
            GXBTPO(IBUF, 4, node[3], v, L);
        }
        Point3 P{};
        coons_point(B, R, T, L, C[0], C[1], C[2], C[3], u, v, P);
        PSOEQU(k, P);
        if (end != 0) break;
    }
    release();
    if (ISTAT != 0) return;
    int status = 0;
    if (ISTRT == 0) {
        DBPCON(ISTAT);
        DCUCON(status);
    } else {
        DBPCON(ISTAT);
        DSTCON(status);
    }
    if (ISTAT == 0) ISTAT = status;
}

// --- Choosing the method -------------------------------------------------------------------------------------

float fineness_tolerance(int IFINE) {
    switch (IFINE) {
    case 1: return 0.0005f;
    case 3: return 0.005f;
    default: return 0.001f;
    }
}

void CCACON(int ITPO, int IHEAD, int NCOORD, int IRECT, int IROT, int ISTRT, int /*IFLAG*/, int& ISTAT) {
    int ibuf = 0;
    OPNTPO(ITPO, ibuf, ISTAT);
    if (ISTAT != 0) return;
    const auto close = [&]() {
        int status = 0;
        CLSTPO(ITPO, ibuf, status);
        return status;
    };
    int nvert = 0, ndim = 0;
    GNVTPO(ibuf, nvert);
    GDITPO(ibuf, ndim);
    if (nvert == 0) {
        ISTAT = close();
        return;
    }
    if (IROT != 0) {
        if (ndim != 2) SYSERR("CCACON");
        if (IRECT == 0) {
            MSGPUT("non-regular mesh on special rotation surface");
            MSGUSE(-1);
        }
        CONROT(ibuf, IHEAD, NCOORD, ISTAT);
        // The object is closed on every way out, also after a failing mapping.
        const int closed = close();
        if (ISTAT == 0 || ISTAT == 1) ISTAT = closed;
        return;
    }
    if (IRECT != 0) {
        if (ndim != 2) SYSERR("CCACON");
        CONPAT(ibuf, IHEAD, NCOORD, ISTRT, ISTAT);
        const int closed = close();
        if (ISTAT == 0) ISTAT = closed;
        return;
    }
    if (ndim == 2) {
        if (NCOORD != 2 && NCOORD != 3) SYSERR("CCACON");
        EQUGEN(ibuf, NCOORD, 1, GETR(236), 0.0f);
    } else if (ndim == 3) {
        EQUGEN(ibuf, 3, 7, GETR(237), GETR(238));
    } else {
        SYSERR("CCACON");
    }
    ISTAT = close();
    if (ISTAT != 0) return;
    EQUSOL(1, fineness_tolerance(GETI(166)));
    DELEQU(ISTAT);
}

}  // namespace vantel

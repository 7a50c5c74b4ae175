#include "crack/mesher/patch_nodes.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "crack/mesher/coordinate_tolerance.h"
#include "crack/mesher/patch_vectors.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace patch_vectors;

constexpr int kStateTag = 3;
constexpr int kChainItem = 120;
constexpr int kFrontItem = 122;
constexpr int kOnLine = 2;    // a position on a crack line
constexpr int kOffLine = 1;   // a position offset from one
// A chain longer than this is a loop, never a chain the box mesher made.
constexpr int kLongestChain = 64;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// --- The node tables of the three generators --------------------------------------------------------

// Local node n of sub-box b; b 0 for none.
struct Slot {
    int box = 0, node = 0;
};
using Slots = std::array<Slot, 2>;

// The eight rows of a ring round the front: the in-plane axis out and back,
// the four diagonals (+a+b, -a+b, +a-b, -a-b) and the normal axis out and
// back. A ring at the anchor takes the opening line's far point as the first
// row, its mirror as the second, the anchor's side-surface directions V1
// and V2 in place of the normal's two senses and the direction towards the
// far point in place of the in-plane direction.
constexpr int kRows = 8;

struct GeneratorTable {
    int k;
    Slot front_start, front_middle, front_end;
    Slots first_open_middle, last_open_middle;
    Slot first_mirror_middle, last_mirror_middle;  // 2 P0 - Qm
    std::array<Slots, kRows> end;                  // the end ring; the last ring uses the same nodes
    std::array<Slots, kRows> first;                // the first ring
    std::array<Slots, kRows> middle;               // the nodes halfway along the station
};

constexpr GeneratorTable kTip4{
    4, {3, 5}, {3, 19}, {3, 28},
    {{{3, 11}, {4, 3}}}, {{{3, 34}, {4, 26}}},
    {1, 3}, {1, 26},
    {{{{{3, 39}, {4, 24}}}, {{{1, 24}}}, {{{3, 37}}}, {{{1, 37}}}, {{{4, 37}}}, {{{2, 37}}}, {{{3, 24}}},
      {{{4, 39}}}}},
    {{{{{3, 16}, {4, 1}}}, {{{1, 1}}}, {{{3, 14}}}, {{{1, 14}}}, {{{4, 14}}}, {{{2, 14}}}, {{{3, 1}}},
      {{{4, 16}}}}},
    {{{{{3, 23}, {4, 17}}}, {{{1, 17}}}, {{{3, 22}}}, {{{1, 22}}}, {{{4, 22}}}, {{{2, 22}}}, {{{3, 17}}},
      {{{4, 23}}}}},
};

constexpr GeneratorTable kTip6{
    6, {1, 43}, {1, 44}, {1, 45},
    {{{1, 38}, {2, 40}}}, {{{1, 40}, {2, 38}}},
    {1, 48}, {1, 50},
    {{{{{1, 35}, {2, 33}}}, {{{1, 55}}}, {{{1, 3}}}, {{{1, 8}}}, {{{2, 1}}}, {{{2, 6}}}, {}, {}}},
    {{{{{1, 33}, {2, 35}}}, {{{1, 53}}}, {{{1, 1}}}, {{{1, 6}}}, {{{2, 3}}}, {{{2, 8}}}, {}, {}}},
    {{{{{1, 34}, {2, 34}}}, {{{1, 54}}}, {{{1, 2}}}, {{{1, 7}}}, {{{2, 2}}}, {{{2, 7}}}, {}, {}}},
};

constexpr GeneratorTable kTip8{
    8, {1, 57}, {1, 58}, {1, 59},
    {{{1, 52}, {2, 54}}}, {{{1, 54}, {2, 52}}},
    {1, 62}, {1, 64},
    {{{{{1, 49}, {2, 47}}}, {{{1, 69}}}, {{{1, 3}}}, {{{1, 13}}}, {{{2, 1}}}, {{{2, 11}}}, {{{1, 8}}},
      {{{2, 6}}}}},
    {{{{{1, 47}, {2, 49}}}, {{{1, 67}}}, {{{1, 1}}}, {{{1, 11}}}, {{{2, 3}}}, {{{2, 13}}}, {{{1, 6}}},
      {{{2, 8}}}}},
    {{{{{1, 48}, {2, 48}}}, {{{1, 68}}}, {{{1, 2}}}, {{{1, 12}}}, {{{2, 2}}}, {{{2, 12}}}, {{{1, 7}}},
      {{{2, 7}}}}},
};

// The ring at centre C with in-plane direction E and the normal's two
// senses N1 and N2 (N and -N at a front point; V1 and V2 at an anchor).
std::array<Vec, kRows> ring(const Vec& c, const Vec& e, const Vec& n1, const Vec& n2, const PatchRadii& r, float a,
                            float b) {
    return {along(c, r.r, e),
            along(c, -r.r, e),
            along(along(c, a, e), b, n1),
            along(along(c, -a, e), b, n1),
            along(along(c, a, e), b, n2),
            along(along(c, -a, e), b, n2),
            along(c, r.r, n1),
            along(c, r.r, n2)};
}

// With four crack-tip elements the crack-tip region lays sub-boxes 2 and 3
// with their high face (a = 2, local nodes 24 to 39) at the station's start,
// and sub-box 3 with its crack face (c = 2) along the in-plane direction and
// its face b = 2 along the normal, the face it shares with sub-box 1; the
// node tables name the places as for boxes with their low face (nodes 1 to
// 16) at the start and, for sub-box 3, the two faces the other way round.
// The box's node at the place the tables name: the mirror across a = 1 and,
// in sub-box 3, the swap of b and c in the cross section.
int turned_node(int box, int n) {
    if (box == 3) {
        // Pairs of places across the cross section's diagonal through the front.
        static constexpr int kSwap[][2] = {{1, 16},  {8, 15},  {2, 13},  {6, 10},  {3, 11},  {4, 7},   {17, 23},
                                           {18, 21}, {24, 39}, {31, 38}, {25, 36}, {29, 33}, {26, 34}, {27, 30}};
        for (const auto& pair : kSwap) {
            if (n == pair[0] || n == pair[1]) {
                n = n == pair[0] ? pair[1] : pair[0];
                break;
            }
        }
    }
    if (n <= 16) return n + 23;
    if (n >= 24) return n - 23;
    return n;
}

// One station's placement: the node lists, the selection and the stores.
struct Placement {
    const PatchBoxNodes& nodes;
    int nnode;
    int status = 0;
    std::string_view routine;

    bool turned = false;  // four crack-tip elements: sub-boxes 2 and 3 run against the front

    int node_at(const Slot& s) const {
        if (s.box < 1 || s.box > 4 || s.node < 1 || s.node > nnode) SYSERR(routine);
        const int local = turned && (s.box == 2 || s.box == 3) ? turned_node(s.box, s.node) : s.node;
        const int node = nodes[at(s.box - 1)][at(local - 1)];
        if (node == NONE()) SYSERR(routine);
        return node;
    }
    void put(int node, const Vec& xyz, int state) {
        if (status != 0) return;
        PNODXZ(node, xyz, status);
        if (status == 0) PNODTG(node, kStateTag, state);
    }
    // Stores XYZ with STATE at every slot of SLOTS (an empty slot stands for none).
    void store(const Slots& slots, const Vec& xyz, int state) {
        for (const Slot& s : slots)
            if (s.box != 0) put(node_at(s), xyz, state);
    }
    void store(const Slot& s, const Vec& xyz, int state) { store(Slots{s, {}}, xyz, state); }
    // As store, but a node that has a place already keeps it.
    void store_new(const Slots& slots, const Vec& xyz, int state) {
        for (const Slot& s : slots) {
            if (s.box == 0) continue;
            const int node = node_at(s);
            int now = 0;
            GNODTG(node, kStateTag, now);
            if (now == 0) put(node, xyz, state);
        }
    }
    // A front node: the node and, with chains (K 6 and 8), the coincident
    // nodes after it, walked to the chain's end.
    int store_front(const Slot& s, const Vec& xyz, bool chains) {
        const int head = node_at(s);
        put(head, xyz, kOnLine);
        if (!chains) return head;
        int node = head;
        for (int n = 0; n < kLongestChain && status == 0; ++n) {
            int next = NONE();
            GNODIP(node, 0, kChainItem, next);
            if (next == NONE() || next == head) return head;
            put(next, xyz, kOnLine);
            node = next;
        }
        if (status == 0) SYSERR(routine);
        return head;
    }
};

void generate(const GeneratorTable& t, int SEL, const PatchBoxNodes& NODES, int NNODE, const PatchRadii& R,
              std::span<const int> FRONT, int L, int I, const PatchFrame& FRAME, int& NODE0, int& STATUS,
              std::string_view routine, RingMiddle middle) {
    NODE0 = NONE();
    STATUS = 0;
    if (L < 1 || I < 1 || I > L) SYSERR(routine);
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    Placement p{NODES, NNODE, 0, routine};
    p.turned = t.k == 4;
    const bool chains = t.k != 4;
    const float a = t.k == 6 ? R.h2 : R.h;
    const float b = R.h;
    const float rho = t.k == 4 ? R.hd : R.r;
    const Vec& pm = FRAME[kFrameMiddle];
    const Vec& em = FRAME[kFrameMiddleIn];
    const Vec& nm = FRAME[kFrameMiddleNormal];
    const Vec& pe = FRAME[kFrameEnd];
    const Vec& p0 = FRAME[kFrameAnchor];
    const Vec& qm = FRAME[kFrameOpenMiddle];
    const Vec& qf = FRAME[kFrameOpenFar];
    const Vec dq = unit(sub(qf, p0));
    // A ring at the anchor: the opening line's far point and its mirror on the in-plane axis.
    const auto anchor_ring = [&] {
        std::array<Vec, kRows> rows = ring(p0, dq, FRAME[kFrameSide1], FRAME[kFrameSide2], R, a, b);
        rows[0] = qf;
        rows[1] = sub(scale(2.0f, p0), qf);
        return rows;
    };
    const bool first = I == 1, last = I == L;

    // The start ring: the first ring at station 1, else the previous station's end ring as stored.
    std::array<Vec, kRows> start{};
    int start_node = NONE();
    if (first) {
        start = anchor_ring();
        start_node = p.store_front(t.front_start, p0, chains);
        NODE0 = start_node;
        p.store(t.first_open_middle, qm, kOnLine);
        p.store(t.first_mirror_middle, sub(scale(2.0f, p0), qm), kOffLine);
        for (int row = 0; row < kRows; ++row) {
            if (row == 0) p.store(t.first[0], start[0], kOnLine);
            else p.store(t.first[at(row)], start[at(row)], kOffLine);
        }
    } else {
        for (int row = 0; row < kRows; ++row) {
            const Slot& s = t.first[at(row)][0];
            if (s.box == 0) continue;
            GNODXZ(p.node_at(s), start[at(row)]);
        }
        start_node = p.node_at(t.front_start);
    }

    // The end ring, or the last ring at the anchor.
    std::array<Vec, kRows> end{};
    int end_node = NONE();
    if (last) {
        end = anchor_ring();
        end_node = p.store_front(t.front_end, p0, chains);
        p.store(t.last_open_middle, qm, kOnLine);
        p.store(t.last_mirror_middle, sub(scale(2.0f, p0), qm), kOffLine);
    } else {
        end = ring(pe, FRAME[kFrameEndIn], FRAME[kFrameEndNormal], scale(-1.0f, FRAME[kFrameEndNormal]), R, a, b);
        end_node = p.store_front(t.front_end, pe, chains);
    }
    // The nodes of the last ring that the columns of crack-face boxes have
    // already placed (beside the opening line's nodes) keep their places:
    // the columns place the same nodes of the first ring after it, so that
    // the mesh is the same at both ends of the crack.
    for (int row = 0; row < kRows; ++row) {
        if (last) p.store_new(t.end[at(row)], end[at(row)], row == 0 ? kOnLine : kOffLine);
        else p.store(t.end[at(row)], end[at(row)], kOffLine);
    }

    // Halfway along the station.
    const int middle_node = p.store_front(t.front_middle, pm, chains);
    const std::array<Vec, kRows> directions{em,
                                            scale(-1.0f, em),
                                            add(scale(a, em), scale(b, nm)),
                                            sub(scale(b, nm), scale(a, em)),
                                            sub(scale(a, em), scale(b, nm)),
                                            scale(-1.0f, add(scale(a, em), scale(b, nm))),
                                            nm,
                                            scale(-1.0f, nm)};
    for (int row = 0; row < kRows && p.status == 0; ++row) {
        if (t.middle[at(row)][0].box == 0) continue;
        // The rows out along the in-plane direction: 0 and the diagonals 2 and 4.
        const bool towards_faces = row == 0 || row == 2 || row == 4;
        Vec x1 = scale(0.5f, add(start[at(row)], end[at(row)]));
        if (middle == RingMiddle::round || !towards_faces) {
            const float radius = row >= 2 && row <= 5 ? rho : R.r;
            Vec x2{};
            MDCREL(SEL, pm, directions[at(row)], FRAME[kFrameTangent], start[at(row)], end[at(row)], 1, radius, 0.0f,
                   FRONT, x1, x2);
        }
        p.store(t.middle[at(row)], x1, kOffLine);
    }
    if (p.status == 0) {
        PNODIP(start_node, 0, kFrontItem, middle_node);
        PNODIP(middle_node, 0, kFrontItem, end_node);
    }
    STATUS = p.status;
}

// The points of the line through X0 along U at distance R from Z, the one farther along D first.
bool on_sphere(const Vec& z, float r, const Vec& x0, const Vec& u, const Vec& d, Vec& x) {
    int count = 0;
    Vec x1{}, x2{};
    SPHLIN(3, z, r, x0, add(x0, u), count, x1, x2);
    if (count == 0) return false;
    x = count == 1 || dot(sub(x1, z), d) >= dot(sub(x2, z), d) ? x1 : x2;
    return true;
}

// Where a front line crosses the plane N.x = C nearest to Z (all in the crack
// coordinate system of SEL's crack); false when none does.
bool front_crossing(int SEL, std::span<const int> FRONT, const Vec& n, float c, const Vec& z, Vec& crossing) {
    int status = 0;
    CURAUX(1, status);
    if (status != 0) SYSERR("MDCREL");
    int crack = NONE();
    FND500(SEL, crack);
    std::array<float, 12> csys{};
    if (crack != NONE()) G500RA(crack, csys);
    // The plane and the point in model coordinates.
    Vec ng{}, zg{}, og{};
    TRFPNT(n, csys, 1, 0, ng);
    TRFPNT(z, csys, 0, 0, zg);
    const Vec on_plane = scale(c / dot(n, n), n);
    TRFPNT(on_plane, csys, 0, 0, og);
    const std::array<float, 4> plane{ng[0], ng[1], ng[2], dot(ng, og)};
    const float tol = 0.1f * GCOTOL();
    bool found = false;
    float best = 0.0f;
    for (const int line : FRONT) {
        if (line == NONE()) continue;
        std::array<int, 2> segment{};
        std::array<float, 4> range{};
        GLINSG(line, segment, range);
        const int curve = segment[0];
        if (curve == NONE()) continue;
        float t0 = 0.0f, dist = 0.0f, t = 0.0f;
        int istat = 0, ires = 0;
        BSPLOC(curve, zg, tol, TOLZER(), t0, dist, istat);
        if (istat != 0) continue;
        BSPXPL(curve, plane, t0, tol, TOLZER(), ires, t);
        if (ires != 1) continue;
        Vec xg{}, x{};
        BSPVAL(curve, t, 0, xg);
        TRFPNT(xg, csys, 0, 1, x);
        const float away = dot(sub(x, z), sub(x, z));
        if (!found || away < best) {
            crossing = x;
            best = away;
            found = true;
        }
    }
    if (crack == NONE()) found = false;
    CURSEL(SEL, 0, status);
    if (status != 0) SYSERR("MDCREL");
    return found;
}

}  // namespace

bool patch_radii(int K, float S, float W, PatchRadii& R) {
    R.r = S + W;
    switch (K) {
        case 4:
            R.h = W * 0.5f * 1.4142135f + S;
            R.h2 = R.h;
            R.hd = S * 1.4142135f + W;
            return true;
        case 6:
            R.h2 = (S + W) * 0.5f;
            R.h = R.h2 * 1.7320508f;
            R.hd = R.r;
            return true;
        case 8:
            R.h = (S + W) * 0.5f * 1.4142135f;
            R.h2 = R.h;
            R.hd = R.r;
            return true;
        default: return false;
    }
}

void PATND4(int SEL, const PatchBoxNodes& NODES, int NNODE, const PatchRadii& R, std::span<const int> FRONT, int L,
            int I, const PatchFrame& FRAME, int& NODE0, int& STATUS, RingMiddle MIDDLE) {
    generate(kTip4, SEL, NODES, NNODE, R, FRONT, L, I, FRAME, NODE0, STATUS, "PATND4", MIDDLE);
}

void PATND6(int SEL, const PatchBoxNodes& NODES, int NNODE, const PatchRadii& R, std::span<const int> FRONT, int L,
            int I, const PatchFrame& FRAME, int& NODE0, int& STATUS, RingMiddle MIDDLE) {
    generate(kTip6, SEL, NODES, NNODE, R, FRONT, L, I, FRAME, NODE0, STATUS, "PATND6", MIDDLE);
}

void PATND8(int SEL, const PatchBoxNodes& NODES, int NNODE, const PatchRadii& R, std::span<const int> FRONT, int L,
            int I, const PatchFrame& FRAME, int& NODE0, int& STATUS, RingMiddle MIDDLE) {
    generate(kTip8, SEL, NODES, NNODE, R, FRONT, L, I, FRAME, NODE0, STATUS, "PATND8", MIDDLE);
}

void MDCREL(int SEL, std::span<const float> Z, std::span<const float> D, std::span<const float> T,
            std::span<const float> A, std::span<const float> B, int COUNT, float R1, float R2,
            std::span<const int> FRONT, std::span<float> X1, std::span<float> X2) {
    const Vec z{Z[0], Z[1], Z[2]}, d{D[0], D[1], D[2]}, t{T[0], T[1], T[2]};
    const Vec a{A[0], A[1], A[2]}, b{B[0], B[1], B[2]};
    // The plane through Z spanned by D and T.
    std::array<float, 4> plane{};
    int iok = 0;
    PLN3PT(z, add(z, d), add(z, t), TOLZER(), TOLZER(), iok, plane);
    if (iok == 0) SYSERR("MDCREL");
    const Vec n1{plane[0], plane[1], plane[2]};
    // The bisector plane of A and B: N2.x = C2.
    const Vec n2 = sub(b, a);
    const float c2 = dot(n2, scale(0.5f, add(a, b)));
    const float c1 = dot(n1, z);
    const Vec u = cross(n1, n2);
    const float uu = dot(u, u);
    if (uu <= TOLZER()) SYSERR("MDCREL");
    // The point of both planes in the span of their normals.
    const Vec x0 = scale(1.0f / uu, add(scale(c1, cross(n2, u)), scale(c2, cross(u, n1))));
    const Vec du = unit(u);
    for (int k = 0; k < COUNT; ++k) {
        const float r = k == 0 ? R1 : R2;
        std::span<float> out = k == 0 ? X1 : X2;
        Vec x{};
        if (!on_sphere(z, r, x0, du, d, x)) {
            Vec crossing{};
            if (!front_crossing(SEL, FRONT, n2, c2, z, crossing)) SYSERR("MDCREL");
            const Vec x_plus = along(crossing, r, du), x_minus = along(crossing, -r, du);
            x = dot(sub(x_plus, z), d) >= dot(sub(x_minus, z), d) ? x_plus : x_minus;
        }
        for (std::size_t c = 0; c < 3; ++c) out[c] = x[c];
    }
}

void PATINT(std::span<const float> PA, std::span<const float> PB, int N, int I, std::span<const float> VA,
            std::span<const float> VB, float D, std::span<std::array<float, 3>, 3> OUT) {
    const float f = static_cast<float>(I) / static_cast<float>(N);
    const float g = static_cast<float>(N - I) / static_cast<float>(N);
    Vec v{};
    for (std::size_t c = 0; c < 3; ++c) v[c] = VA[c] * g + VB[c] * f;
    v = unit(v);
    for (std::size_t c = 0; c < 3; ++c) {
        const float q = PA[c] + (PB[c] - PA[c]) * f;
        OUT[0][c] = q + D * v[c];
        OUT[1][c] = q;
        OUT[2][c] = q - D * v[c];
    }
}

}  // namespace vantel

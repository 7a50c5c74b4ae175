// Line loads onto the mesh, and the chain choice and edge matching that the
// concentrated beam and part-line loads share with them.
#include "properties/transfer/line_load_transfer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "frame/expression_evaluation.h"
#include "frame/expression_store.h"
#include "frame/item_names.h"
#include "geometry/commands/surface_orientation.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/transfer/load_transfer_internal.h"
#include "properties/transfer/point_loads.h"
#include "support/messages.h"

namespace vantel {

using namespace load_xfer;
using namespace load_xfer::line_word;

namespace {

constexpr int kLine = 130;
constexpr int kSurface = 140;
constexpr int kBody = 150;
constexpr int kElementLoadKind = 4;
constexpr int kEdgeKey = 2;
constexpr int kBeamKey = 4;
constexpr int kElementType = 207;
constexpr int kElementNumber = 206;
// Elements of this type take the beam form, a record per segment; type 23, though also a beam,
// gets an edge record like shells and solids.
constexpr int kBeam2 = 15;


// --- Element kinds and their element types ---------------------------------------------------

constexpr std::array<int, 2> kBeamTypes{23, 15};
constexpr std::array<int, 10> kShellTypes{28, 26, 24, 25, 60, 59, 27, 29, 34, 35};
constexpr std::array<int, 4> kMembraneTypes{8, 9, 6, 3};
constexpr std::array<int, 6> kSolidTypes{20, 21, 30, 32, 31, 33};

// The owner kind and element types of element kind KIND; empty when none.
std::span<const int> types_of(int kind, int& owner, bool solids) {
    switch (kind) {
    case 4: owner = kLine; return kBeamTypes;
    case 1: case 2: case 3: case 8: case 9: case 10: owner = kSurface; return kShellTypes;
    case 5: owner = kSurface; return kMembraneTypes;
    case 6:
        owner = kBody;
        if (solids) return kSolidTypes;
        return {};
    default: owner = 0; return {};
    }
}

// --- Element edge table ------------------------------------------------------------------------

struct Edge {
    int number;
    int count;
    std::array<int, 3> nodes;
};
using E = Edge;
constexpr E kEdges23[] = {{1, 3, {1, 2, 3}}};
constexpr E kEdges15[] = {{1, 2, {1, 2}}};
// Edge numbers need not be consecutive, here 1, 3, 4 and 6, so the number is stored with the edge
// and must not be derived from its place in the table.
constexpr E kEdges8[] = {{1, 3, {2, 6, 3}}, {3, 3, {1, 8, 4}}, {4, 3, {1, 5, 2}}, {6, 3, {4, 7, 3}}};
constexpr E kEdgesQuad4[] = {{1, 2, {1, 2}}, {2, 2, {2, 3}}, {3, 2, {3, 4}}, {4, 2, {4, 1}}};
constexpr E kEdgesTria6[] = {{1, 3, {2, 5, 3}}, {2, 3, {1, 6, 3}}, {3, 3, {1, 4, 2}}};
constexpr E kEdgesTria3[] = {{1, 2, {2, 3}}, {2, 2, {1, 3}}, {3, 2, {1, 2}}};
// Edges 2 and 5 join two nodes across the element, so a line running through its interior nodes 2
// and 6, or 8 and 4, is matched too.
constexpr E kEdgesQuad8[] = {{1, 3, {3, 4, 5}}, {2, 2, {2, 6}},    {3, 3, {1, 8, 7}},
                             {4, 3, {7, 6, 5}}, {5, 2, {8, 4}}, {6, 3, {1, 2, 3}}};
constexpr E kEdges20[] = {{1, 3, {1, 2, 3}},    {2, 3, {3, 4, 5}},    {3, 3, {5, 6, 7}},    {4, 3, {7, 8, 1}},
                          {5, 3, {1, 9, 13}},   {6, 3, {3, 10, 15}},  {7, 3, {5, 11, 17}},  {8, 3, {7, 12, 19}},
                          {9, 3, {13, 14, 15}}, {10, 3, {15, 16, 17}}, {11, 3, {17, 18, 19}}, {12, 3, {19, 20, 13}},
                          {13, 2, {8, 4}},      {14, 2, {6, 2}},      {15, 2, {9, 10}},     {16, 2, {2, 14}},
                          {17, 2, {10, 11}},    {18, 2, {4, 16}},     {19, 2, {11, 12}},    {20, 2, {6, 18}},
                          {21, 2, {12, 9}},     {22, 2, {8, 20}},     {23, 2, {20, 16}},    {24, 2, {14, 18}}};
constexpr E kEdges21[] = {{1, 2, {1, 2}}, {2, 2, {2, 3}},  {3, 2, {3, 4}},  {4, 2, {4, 1}},
                          {5, 2, {1, 5}}, {6, 2, {2, 6}},  {7, 2, {3, 7}},  {8, 2, {4, 8}},
                          {9, 2, {5, 6}}, {10, 2, {6, 7}}, {11, 2, {7, 8}}, {12, 2, {8, 5}}};
constexpr E kEdges30[] = {{1, 3, {1, 2, 3}},   {2, 3, {3, 4, 5}},    {3, 3, {5, 6, 1}},
                          {4, 3, {1, 7, 10}},  {5, 3, {3, 8, 12}},   {6, 3, {5, 9, 14}},
                          {7, 3, {10, 11, 12}}, {8, 3, {12, 13, 14}}, {9, 3, {14, 15, 10}}};
constexpr E kEdges32[] = {{1, 2, {1, 2}}, {2, 2, {2, 3}}, {3, 2, {3, 1}}, {4, 2, {1, 4}}, {5, 2, {2, 5}},
                          {6, 2, {3, 6}}, {7, 2, {4, 5}}, {8, 2, {5, 6}}, {9, 2, {6, 4}}};
constexpr E kEdges31[] = {{1, 3, {1, 2, 3}}, {2, 3, {3, 4, 5}},  {3, 3, {5, 6, 1}},
                          {4, 3, {1, 7, 10}}, {5, 3, {3, 8, 10}}, {6, 3, {4, 9, 10}}};
constexpr E kEdges33[] = {{1, 2, {1, 2}}, {2, 2, {2, 3}}, {3, 2, {3, 1}},
                          {4, 2, {1, 4}}, {5, 2, {2, 4}}, {6, 2, {3, 4}}};

// An unlisted type gives an empty table; match_edge then finds no edge and reports the
// inconsistency.
std::span<const Edge> edges_of(int type) {
    switch (type) {
    case 23: return kEdges23;
    case 15: return kEdges15;
    case 8: return kEdges8;
    case 9: case 24: case 60: return kEdgesQuad4;
    case 6: case 26: case 27: case 34: return kEdgesTria6;
    case 3: case 25: case 59: return kEdgesTria3;
    case 28: case 29: case 35: return kEdgesQuad8;
    case 20: return kEdges20;
    case 21: return kEdges21;
    case 30: return kEdges30;
    case 32: return kEdges32;
    case 31: return kEdges31;
    case 33: return kEdges33;
    default: return {};
    }
}

// The words of one mesh chain record. KOWN and OWNER say which kind of item owns the elements and
// which one it is; TYPE is their element type, and COUNT 0 marks a chain whose elements have not
// been entered.
struct ChainRecord {
    int array = NONE(), key = 0, kown = 0, owner = NONE(), type = 0, count = 0;
};
ChainRecord chain_record(int record) {
    ChainRecord c;
    GMCREC(record, c.array, c.key, c.kown, c.owner, c.type, c.count);
    return c;
}

std::string line_name(int line, int width) {
    std::string name(20, ' ');
    int nchar = 0;
    GLINNM(line, name, nchar);
    // The name is cut to the shorter of its own length and WIDTH, and a negative length gives an
    // empty name.
    return name.substr(0, static_cast<std::size_t>(std::clamp(nchar, 0, width)));
}

float dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

float distance(const Vec3& a, const Vec3& b) {
    const Vec3 d{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    return std::sqrt(dot(d, d));
}

// The edge values of a matched element: per pass the three components at
// each edge node, turned at the node. False when an expression fails.
bool edge_values(const GeometryLoad& g, const std::vector<Vec3>& xyz, int passes, std::vector<float>& values) {
    values.clear();
    for (int pass = 0; pass < passes; ++pass) {
        for (const Vec3& x : xyz) {
            std::array<float, 3> v{};
            for (int j = 0; j < 3; ++j) {
                // Each pass has six places, of which the first three are used here: pass 0 reads 0
                // to 2, pass 1 reads 6 to 8.
                const int source = 6 * pass + j;
                if (!value_at(g.ref(source), g.real(source), x, v[static_cast<std::size_t>(j)])) return false;
            }
            // Turning waits until all three components are known, since each turned component may
            // draw on all of them.
            LODTRN(g.code, g.a, g.b, x, 3, v);
            // The order is pass, then node, then component: three nodes and two passes give 18
            // values, the first nine for pass 0.
            values.insert(values.end(), v.begin(), v.end());
        }
    }
    return true;
}

// The beam form of a two-node beam from A to B: a record per segment between
// the break points of the components' expressions. False when an expression
// fails (the element keeps the segments written so far).
bool beam_form(const GeometryLoad& g, int lc, int element, const Vec3& a_end, const Vec3& b_end, int passes,
               int& massed) {
    // Fraction of a segment's length by which the sample points are moved inward from its ends. At
    // a break point the value then comes from this segment's side and not from its neighbour.
    const float t = 64.0F * EPSMCH();
    const int state = g.integer(kMassState);
    const bool ours = g.integer(kConversionCase) == lc;
    // The third word is the number of values per pass: three components at the start and three at
    // the end.
    const std::array<int, 8> ints{g.integer(kComplex), g.integer(kLoadType), 6, 0, 0, 0, 1, 0};
    // The second pass counts only for a complex load. Without expressions the whole beam is one
    // segment and both end distances stay zero.
    const bool any_expression = g.any_expression(0, 3) || (passes == 2 && g.any_expression(6, 3));
    Vec3 s = a_end;
    // A break point moves the segment's start on at every round; the count
    // keeps a band that never ends from cutting without end.
    for (int round = 0; round < 1000; ++round) {
        Vec3 e = b_end;
        bool cut = false;
        for (int pass = 0; pass < passes; ++pass) {
            for (int j = 0; j < 3; ++j) {
                const int ref = g.ref(6 * pass + j);
                if (ref == NONE()) continue;
                Vec3 point{};
                int icut = 0, ok = 0;
                BEGEXP(ref);
                CWHEXP(s, b_end, point, icut, ok);
                // The expression is closed before the result is tested, so that a failure does not
                // return with it still open.
                CLREXP();
                if (ok == 0) return false;
                // The nearest cut of all components wins, and a cut at S itself is passed over
                // because it would not advance. On a beam from 0 to 10 with breaks at 3 and 7 the
                // segments are 0 to 3, 3 to 7 and 7 to 10.
                if (icut != 0 && distance(s, point) > 0.0F && distance(s, point) < distance(s, e)) {
                    e = point;
                    cut = true;
                }
            }
        }
        // Two end distances come first, then six values per pass: 8 values in all for one pass, 14
        // for two.
        std::vector<float> values{0.0F, 0.0F};
        bool written = false;
        for (int pass = 0; pass < passes; ++pass) {
            Vec3 start{}, end{};
            for (int j = 0; j < 3; ++j) {
                const int source = 6 * pass + j;
                const int ref = g.ref(source);
                if (ref == NONE()) {
                    start[static_cast<std::size_t>(j)] = end[static_cast<std::size_t>(j)] = g.real(source);
                    // A constant component makes the segment worth writing, even where the
                    // expressions of the other components are out of their bands.
                    written = true;
                    continue;
                }
                Vec3 p1{}, p2{};
                for (std::size_t k = 0; k < 3; ++k) {
                    p1[k] = s[k] + t * (e[k] - s[k]);
                    p2[k] = e[k] + t * (s[k] - e[k]);
                }
                int ok = 0, band1 = 0, band2 = 0;
                BEGEXP(ref);
                CPIEXP(s, e, p1, start[static_cast<std::size_t>(j)], ok, band1);
                if (ok != 0) CPIEXP(s, e, p2, end[static_cast<std::size_t>(j)], ok, band2);
                CLREXP();
                if (ok == 0) return false;
                // A segment is dropped only if all its components are expressions and each reports
                // a band at both sample points.
                written = written || band1 == 0 || band2 == 0;
            }
            // Start and end are turned separately, each at its own position, as the rotation may
            // depend on the place.
            LODTRN(g.code, g.a, g.b, s, 3, start);
            LODTRN(g.code, g.a, g.b, e, 3, end);
            values.insert(values.end(), start.begin(), start.end());
            values.insert(values.end(), end.begin(), end.end());
        }
        if (any_expression) {
            // The distances are measured from the two beam ends: the segment 3 to 7 of a beam of
            // length 10 gets 3 and 3, the segment 7 to 10 gets 7 and 0.
            values[0] = distance(s, a_end);
            values[1] = distance(b_end, e);
        }
        if (written) {
            if (!to_mesh()) return false;
            // For the load's conversion case, state 1 sends the values to LODMAS in place of a
            // load record and state 2 writes nothing. In any other case or state an ordinary beam
            // record is made.
            if (state == 1 && ours) {
                massed = 1;
                LODMAS(g.integer(kGravityCase), element, 8, ints, static_cast<int>(values.size()), values, 3, 0, 0,
                       massed);
            } else if (!(state == 2 && ours)) {
                if (!new_load(lc, kElementLoadKind, element, kBeamKey, ints, values)) {
                    to_geometry();
                    return false;
                }
            }
            if (!to_geometry()) return false;
        }
        // Without a cut the segment reached the beam's far end, so the beam is finished.
        if (!cut || distance(s, e) <= 0.0F) return true;
        s = e;
    }
    return true;
}

}  // namespace

// --- Shared with the concentrated beam and part-line loads -------------------------------------

namespace load_xfer {

int LineNodes::place(int node) const {
    // Places start at 0, so the pair with -1 sorts before any real entry of NODE and the search
    // lands on its first one.
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), std::pair<int, int>{node, -1});
    return at != sorted.end() && at->first == node ? at->second : -1;
}

LineNodes line_nodes(int line) {
    LineNodes ln;
    int array = NONE(), count = 0;
    GNPLIN(line, 1, array, count);
    if (count > 0) ln.nodes = geometry_words::array_items(array, count);
    for (std::size_t k = 0; k < ln.nodes.size(); ++k) {
        // Gaps stay in NODES, so that places remain positions along the line, but they are left
        // out of the lookup.
        if (ln.nodes[k] != NONE()) ln.sorted.emplace_back(ln.nodes[k], static_cast<int>(k));
    }
    // The first place of a node that the line holds twice (a closed line).
    std::sort(ln.sorted.begin(), ln.sorted.end());
    ln.sorted.erase(std::unique(ln.sorted.begin(), ln.sorted.end(),
                                [](const auto& x, const auto& y) { return x.first == y.first; }),
                    ln.sorted.end());
    return ln;
}

// Gives the unit direction of the line load at the position where it is largest, for choosing a
// membrane's surface. With EXPRESSIONS false, components given by expressions count as zero. The
// geometry directory must be current on entry.
bool membrane_direction(const GeometryLoad& g, const LineNodes& line, bool expressions, Vec3& direction) {
    std::vector<Vec3> xyz;
    if (expressions && (g.any_expression(0, 3) || g.any_expression(6, 3) || g.code == 4)) {
        if (!to_mesh()) return false;
        for (const int node : line.nodes) {
            Vec3 x{};
            if (node != NONE()) GNODXZ(node, x);
            xyz.push_back(x);
        }
        if (!to_geometry()) return false;
    }
    // Constant components are the same at each node, so one position at the origin is enough when
    // no node positions were read.
    if (xyz.empty()) xyz.push_back(Vec3{});
    const int passes = g.integer(kComplex) != 0 ? 2 : 1;
    // The second pass is looked at only when the first is zero within tolerance; the first pass
    // with a load decides the direction.
    for (int pass = 0; pass < passes; ++pass) {
        // Starting below zero lets the first position be taken even when its load is zero.
        float best = -1.0F;
        Vec3 chosen{};
        for (const Vec3& x : xyz) {
            Vec3 v{};
            for (int j = 0; j < 3; ++j) {
                const int source = 6 * pass + j;
                float value = 0.0F;
                if (expressions) {
                    if (!value_at(g.ref(source), g.real(source), x, value)) value = 0.0F;
                } else if (g.ref(source) == NONE()) {
                    value = g.real(source);
                }
                v[static_cast<std::size_t>(j)] = value;
            }
            // This is the squared length, and the tolerance test below compares the square. For
            // (3,4,0) it is 25, the norm is 5 and the direction becomes (0.6,0.8,0).
            const float length = dot(v, v);
            if (length > best) {
                best = length;
                chosen = v;
            }
        }
        if (best > TOLZER()) {
            const float norm = std::sqrt(best);
            for (float& c : chosen) c /= norm;
            LODTRN(g.code, g.a, g.b, xyz.back(), 3, chosen);
            direction = chosen;
            return true;
        }
    }
    MSGPUT("LINE LOAD IS IDENTICALLY EQUAL TO ZERO.");
    MSGPUT("THE LOAD IS IGNORED");
    MSGUSE(-1);
    return false;
}

// Picks the mesh chain on LINE whose elements are to carry the load, or NONE. Outside kind 5 the
// first fitting chain that already has elements wins; kind 5 compares the surfaces behind all
// fitting chains. A chosen chain that is still empty is filled through LINELM, but it can stay
// empty, so callers must cope with a count of zero.
int line_load_chain(int line, int kind, const Vec3* direction, bool solids) {
    int owner = 0;
    const std::span<const int> types = types_of(kind, owner, solids);
    if (types.empty()) return NONE();
    std::vector<int> fitting;
    int record = NONE();
    for (GMCLIN(line, NONE(), record); record != NONE(); GMCLIN(line, record, record)) {
        const ChainRecord c = chain_record(record);
        if (c.kown != owner || std::find(types.begin(), types.end(), c.type) == types.end()) continue;
        // Membranes do not stop at the first chain, because the line may border several surfaces
        // and the load must lie in the plane of the chosen one.
        if (kind != 5 && c.count > 0) return record;
        fitting.push_back(record);
    }
    if (fitting.empty()) return NONE();
    int chosen = fitting.back();
    if (kind == 5 && direction != nullptr) {
        int start = NONE(), end = NONE();
        GEPLIN(line, start, end);
        // The absolute product of two unit vectors is at most about 1, so 1.1 lets the first
        // surface replace the default.
        float smallest = 1.1F;
        for (const int r : fitting) {
            const ChainRecord c = chain_record(r);
            if (c.kown != kSurface) {
                MSGPUT("MEMBRANE ELEMENTS NOT OWNED BY A SURFACE");
                SYSERR("XLLLEX");
            }
            Vec3 normal{};
            NRMSUR(c.owner, start, normal);
            const float square = dot(normal, normal);
            if (square > TOLZER()) {
                const float norm = std::sqrt(square);
                for (float& x : normal) x /= norm;
            }
            // Zero means that the load lies in the surface's plane. For the direction (0.6,0.8,0)
            // a normal (0,0,1) gives 0 and fits, while a normal (0,1,0) gives 0.8.
            const float d = std::fabs(dot(normal, *direction));
            if (d < smallest) {
                smallest = d;
                chosen = r;
            }
        }
        // This only warns; the chain closest to the load's plane is still returned.
        if (smallest > TOLREL()) {
            MSGPUT("LINE LOAD OUT OF PLANE ON MEMBRANE ELEMENT");
            MSGUSE(1);
        }
    }
    if (chain_record(chosen).count < 1) LINELM(line, chosen);
    return chosen;
}

// Finds which edge of ELEMENT lies on the line, starting from the element's node that comes first
// along it. The mesh must be current, as element and node records are read. False means that no
// table edge fits; the messages are then already given and M's edge must not be used.
bool match_edge(int line, const LineNodes& ln, int element, const char* routine, MatchedEdge& m) {
    std::array<int, kMostNodes> nodes{};
    int nn = 0;
    GELBIP(element, kMostNodes, nodes, nn);
    nn = std::clamp(nn, 0, kMostNodes);
    m.element = element;
    GELIDT(element, kElementType, m.type);
    // K becomes the lowest line place among the element's nodes. On line nodes 11 to 15 an element
    // edge holding 15, 14, 13 gives place 2, so the pair looked for is 13 and 14.
    int k = -1;
    for (int i = 0; i < nn; ++i) {
        const int at = ln.place(nodes[static_cast<std::size_t>(i)]);
        if (at >= 0 && (k < 0 || at < k)) k = at;
    }
    if (k < 0) {
        MSGPUT("ELEMENT HOLDS NONE OF THE LINE'S NODES");
        SYSERR(routine);
    }
    const auto node_at = [&](int local) {
        // Local numbers count from 1; a zero or one beyond the element's nodes gives NONE.
        return local >= 1 && local <= nn ? nodes[static_cast<std::size_t>(local - 1)] : NONE();
    };
    const std::size_t kk = static_cast<std::size_t>(k);
    if (kk + 1 < ln.nodes.size()) {
        const int here = ln.nodes[kk], next = ln.nodes[kk + 1];
        for (const Edge& e : edges_of(m.type)) {
            // Two neighbouring nodes are enough to identify an edge. It may run with the line or
            // against it, so the pair is compared with the edge's first two nodes and, reversed,
            // with its last two.
            const bool forward = node_at(e.nodes[0]) == here && node_at(e.nodes[1]) == next;
            const bool backward = node_at(e.nodes[static_cast<std::size_t>(e.count - 1)]) == here &&
                                  node_at(e.nodes[static_cast<std::size_t>(e.count - 2)]) == next;
            if (!forward && !backward) continue;
            m.edge = e.number;
            m.nodes.clear();
            // The nodes keep the table's order even when the edge runs against the line, so that
            // the load values follow the element's own edge numbering.
            for (int i = 0; i < e.count; ++i) m.nodes.push_back(node_at(e.nodes[static_cast<std::size_t>(i)]));
            return true;
        }
    }
    int number = 0;
    GELIDT(element, kElementNumber, number);
    // Both start at zero, so the message shows 0 for the second node when the line has none after
    // K.
    std::array<int, 3> first{}, second{};
    GNODEX(ln.nodes[kk], first);
    if (kk + 1 < ln.nodes.size()) GNODEX(ln.nodes[kk + 1], second);
    MSGPUT("Line $$$$$$$$ have inconsistency in nodes:");
    MSGTXT(line_name(line, 8));
    MSGPUT("From element $$$$$$$ uses nodes $$$$$$$ and $$$$$$$");
    MSGINT(number);
    MSGINT(first[2]);
    MSGINT(second[2]);
    MSGUSE(2);
    return false;
}

// Kind 5 is recorded as 2. On types 34 and 35 kinds 8 to 10 become 1 to 3 together with the load's
// layer, so kind 9 is stored as 2; on other types they stay as they are with layer 0.
void edge_record_kind(int type, const GeometryLoad& g, int& kind, int& layer) {
    kind = g.integer(kElementKind);
    layer = 0;
    if (kind == 5) kind = 2;
    if ((type == 34 || type == 35) && kind >= 8 && kind <= 10) {
        kind -= 7;
        layer = g.integer(kLayer);
    }
}

void no_line_elements(const char* first, int line) {
    MSGPUT(first);
    MSGPUT("NO ELEMENTS OF CORRECT TYPE / NO MESH ON LINE AVAIABLE");
    MSGPUT("LOAD APPLIED TO LINE $$$$$$$$$$$$$$$$");
    MSGTXT(line_name(line, 16));
    MSGUSE(0);
}

}  // namespace load_xfer

// --- Line loads ------------------------------------------------------------------------------------

void XLLLEX(int LINE, int LOAD, int LC, int& MASSED) {
    const GeometryLoad g = read_load(LOAD, 8, 12, 12);
    const LineNodes ln = line_nodes(LINE);
    const int kind = g.integer(kElementKind);
    Vec3 direction{};
    // The direction is needed before the chain can be chosen, and a membrane load that is zero
    // everywhere ends here.
    if (kind == 5 && !membrane_direction(g, ln, true, direction)) return;
    const int chain = line_load_chain(LINE, kind, kind == 5 ? &direction : nullptr, true);
    if (chain == NONE()) {
        no_line_elements("LINE LOAD IGNORED", LINE);
        return;
    }
    const ChainRecord c = chain_record(chain);
    const std::vector<int> elements = geometry_words::array_items(c.array, c.count);
    const int passes = g.integer(kComplex) != 0 ? 2 : 1;
    const bool converting = g.integer(kMassState) == 1 && g.integer(kConversionCase) == LC;

    std::vector<float> values;
    std::vector<Vec3> xyz;
    for (const int element : elements) {
        if (element == NONE()) continue;
        if (!to_mesh()) break;
        MatchedEdge m;
        if (!match_edge(LINE, ln, element, "XLLLEX", m)) continue;
        xyz.assign(m.nodes.size(), Vec3{});
        // Positions are collected while the mesh is current; the expressions are evaluated after
        // the return to the geometry directory.
        for (std::size_t k = 0; k < m.nodes.size(); ++k) GNODXZ(m.nodes[k], xyz[k]);
        if (!to_geometry()) break;
        if (m.type == kBeam2) {
            // A failing expression leaves the element (the rest of it) without load.
            beam_form(g, LC, element, xyz.front(), xyz.back(), passes, MASSED);
            continue;
        }
        if (!edge_values(g, xyz, passes, values)) continue;
        int record_kind_word = 0, layer = 0;
        edge_record_kind(m.type, g, record_kind_word, layer);
        // Three components per edge node: 9 for a three-node edge, 6 for a two-node one.
        const int per_pass = 3 * static_cast<int>(m.nodes.size());
        const std::array<int, 8> ints{g.integer(kComplex), g.integer(kLoadType), per_pass, 0, m.edge,
                                      record_kind_word, layer, 0};
        if (!to_mesh()) break;
        const bool made = new_load(LC, kElementLoadKind, element, kEdgeKey, ints, values);
        if (!to_geometry() || !made) break;
    }
    // A failed match goes on with the mesh still current, so the geometry directory is restored
    // here before the load record is marked.
    to_geometry();
    if (converting) mark_converted(LOAD, kMassState);
}

// Fills an empty surface-owned chain of LINE with those elements of the surface that have a side
// on the line. A chain with another kind of owner, or one that already has elements, is left
// alone.
void LINELM(int LINE, int CHAIN) {
    const ChainRecord c = chain_record(CHAIN);
    if (c.kown != kSurface || c.count != 0) return;
    int own = NONE();
    for (GMCSUR(c.owner, NONE(), own); own != NONE(); GMCSUR(c.owner, own, own)) {
        const ChainRecord s = chain_record(own);
        // A surface's list also holds chains owned by others; the one wanted is owned by the
        // surface itself and lists its elements.
        if (s.kown == kSurface && s.owner == c.owner) break;
    }
    if (own == NONE()) return;
    const ChainRecord s = chain_record(own);
    const LineNodes ln = line_nodes(LINE);
    const std::vector<int> candidates = geometry_words::array_items(s.array, s.count);
    std::vector<int> taken;
    int status = 0;
    // Element records are read under the chain's own mesh key, so that mesh is made current until
    // the search is over.
    CURSEL(c.key, 0, status);
    if (status != 0) return;
    std::array<int, kMostNodes> nodes{};
    for (const int element : candidates) {
        if (element == NONE()) continue;
        int nn = 0;
        GELBIP(element, kMostNodes, nodes, nn);
        int pairs = 0;
        for (int i = 0; i < std::clamp(nn, 0, kMostNodes); ++i) pairs += ln.place(nodes[static_cast<std::size_t>(i)]) >= 0;
        // One shared node means that the element merely touches the line at a corner. Two or more
        // make a side, as with a three-node edge, which gives 3.
        if (pairs > 1) taken.push_back(element);
    }
    // When nothing was taken the chain record stays as it was, with count 0.
    if (!to_geometry() || taken.empty()) return;
    int array = c.array, slot = 0;
    FIXARR(geometry_words::kArrayType, array, slot, status);
    if (status != 0) return;
    for (std::size_t k = 0; k < taken.size() && status == 0; ++k)
        PUPARR(slot, static_cast<int>(k) + 1, taken[k], status);
    // The outcome is saved because RELARR overwrites STATUS; the array has to be released even
    // after a failed write.
    const bool ok = status == 0;
    RELARR(array, slot, status);
    if (!ok) return;
    // The record gets its count last, after the array is complete, so a failure on the way leaves
    // the chain marked as empty.
    PMCREC(CHAIN, array, c.key, c.kown, c.owner, c.type, static_cast<int>(taken.size()));
}

}  // namespace vantel

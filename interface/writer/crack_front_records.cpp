// The crack-front records of the interface file: one ACFD record per node of
// each crack front of a cracked superelement, with the neighbour nodes that
// the analysis needs there.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "interface/writer/interface_writer.h"
#include "interface/writer/write_walks.h"
#include "interface/writer/writer_internal.h"
#include "modeldb/crack_records.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

using writer::value_of;

constexpr int kNextFrontNode = 122;  // node item: the next node along the front
constexpr int kChainItem = 120;      // node item: the next coincident node
constexpr int kElementsItem = 22;    // node item: the k-th element of the node
constexpr int kElementCount = 202;   // node item: the number of elements at the node
constexpr int kTypeWord = 207;
constexpr int kMostAround = 128;     // neighbour and point nodes of one front node
constexpr int kMostElementNodes = 27;

int external_number(int node) {
    std::array<int, 3> ident{};
    GNODEX(node, ident);
    return ident[2];
}

// The nodes of the front that begins at FIRST, in order along it.
std::vector<int> front_nodes(int first) {
    std::vector<int> nodes;
    // A chain longer than the selection has nodes returns on itself.
    const int most = writer::nodes_of_write().count();
    for (int node = first; node != NONE(); GNODIP(node, 0, kNextFrontNode, node)) {
        if (static_cast<int>(nodes.size()) >= most) SYSERR("WACFD1");
        nodes.push_back(node);
    }
    return nodes;
}

// NODE and the nodes coincident with it: the chain of node item 120 walked to
// its end (or to where it would come round again).
std::vector<int> coincident(int node) {
    std::vector<int> chain{node};
    for (int next = NONE(); GNODIP(chain.back(), 0, kChainItem, next), next != NONE();) {
        if (std::find(chain.begin(), chain.end(), next) != chain.end()) break;
        chain.push_back(next);
    }
    return chain;
}

bool crack_tip_type(int type) { return type == 20 || type == 30 || (type >= 100 && type <= 163); }

// The element edges of a crack-tip type: the first of its drawing lines (the
// others cross its faces).
int edges_of(int type) { return type == 30 ? 9 : 12; }

std::vector<int> element_nodes(int element) {
    std::vector<int> nodes(kMostElementNodes);
    int nn = 0;
    GELBIP(element, kMostElementNodes, nodes, nn);
    nodes.resize(static_cast<std::size_t>(std::min(nn, kMostElementNodes)));
    return nodes;
}

bool holds_any(const std::vector<int>& nodes, const std::vector<int>& any) {
    return std::any_of(nodes.begin(), nodes.end(),
                       [&](int n) { return std::find(any.begin(), any.end(), n) != any.end(); });
}

using Point = std::array<float, 3>;

Point place_of(int node) {
    Point p{};
    GNODXZ(node, p);
    return p;
}

// The unit tangents of front LINE's curve at the front nodes at POSITIONS
// (in their order along the front), each turned along the front; empty for
// no line, and empty for a node that does not lie on the curve (within the
// coordinate tolerance). The working auxiliary is current.
std::vector<std::vector<float>> curve_tangents(int line, const std::vector<Point>& positions) {
    std::vector<std::vector<float>> tangents(positions.size());
    if (line == NONE() || positions.size() < 2) return tangents;
    std::array<int, 2> segment{};
    std::array<float, 4> range{};
    GLINSG(line, segment, range);
    const int curve = segment[0];
    if (curve == NONE()) return tangents;
    const float tol = 0.1f * GCOTOL();
    for (std::size_t k = 0; k < positions.size(); ++k) {
        float t = 0.0f, dist = 0.0f;
        int istat = 0;
        BSPLC2(curve, positions[k], std::min(range[0], range[2]), std::max(range[0], range[2]), tol, TOLZER(), t,
               dist, istat);
        if (istat != 0 || !(dist <= GCOTOL())) continue;
        Point d{};
        BSPVAL(curve, t, 1, d);
        // Along the front: towards the next node, at the last node away from the one before.
        const Point& from = positions[k + 1 < positions.size() ? k : k - 1];
        const Point& to = positions[k + 1 < positions.size() ? k + 1 : k];
        float along = 0.0f, length = 0.0f;
        for (std::size_t c = 0; c < 3; ++c) {
            along += d[c] * (to[c] - from[c]);
            length += d[c] * d[c];
        }
        length = std::sqrt(length);
        if (!(length > 0.0f)) continue;
        const float sense = along < 0.0f ? -1.0f : 1.0f;
        tangents[k] = {sense * d[0] / length, sense * d[1] / length, sense * d[2] / length};
    }
    return tangents;
}

}  // namespace

void FPTNDS(int NODE, int /*K*/, int E, std::span<int> NEIGHBOURS, int& NN, std::span<int> /*POINTS*/, int& NP,
            std::span<float> DIRECTION, int& ISTAT) {
    ISTAT = 0;
    NN = 0;
    NP = 0;
    // The crack-tip elements at the node and at its coincident nodes.
    const std::vector<int> here = coincident(NODE);
    std::vector<int> around;
    for (const int member : here) {
        int users = 0;
        GNODID(member, kElementCount, users);
        for (int k = 1; k <= users; ++k) {
            int element = NONE(), type = 0;
            GNODIP(member, k, kElementsItem, element);
            if (element == NONE() || std::find(around.begin(), around.end(), element) != around.end()) continue;
            GELIDT(element, kTypeWord, type);
            if (crack_tip_type(type)) around.push_back(element);
        }
    }
    // Those of one station: the one towards the next front node, or at the
    // front's end the only one there is.
    int next = NONE();
    GNODIP(NODE, 0, kNextFrontNode, next);
    const std::vector<int> ahead = next != NONE() ? coincident(next) : std::vector<int>{};
    std::vector<int> station;
    for (const int element : around)
        if (next == NONE() || holds_any(element_nodes(element), ahead)) station.push_back(element);
    if (static_cast<int>(station.size()) != E) SYSERR("FPTNDS");

    // Walk the element edges through the node: the nodes at their other ends
    // are the neighbours; the edge that every element of the station holds
    // (at the same places) is the front.
    struct Edge {
        std::array<int, 3> nodes{};
        int n = 0, at = 0, users = 0;
        std::array<Point, 2> ends{};
    };
    std::vector<Edge> edges;
    const auto neighbour = [&](int node) {
        if (std::find(here.begin(), here.end(), node) != here.end()) return;
        if (std::find(NEIGHBOURS.begin(), NEIGHBOURS.begin() + NN, node) != NEIGHBOURS.begin() + NN) return;
        if (NN >= static_cast<int>(NEIGHBOURS.size())) SYSERR("FPTNDS");
        NEIGHBOURS[static_cast<std::size_t>(NN++)] = node;
    };
    for (const int element : station) {
        int type = 0, lines = 0, status = 0;
        GELIDT(element, kTypeWord, type);
        DTDNCR(type, lines, status);
        lines = std::min(lines, edges_of(type));
        const std::vector<int> nodes = element_nodes(element);
        std::vector<std::size_t> counted;
        for (int line = 1; line <= lines; ++line) {
            std::array<int, 3> local{};
            int nl = 0;
            DTDSDN(type, line, nl, local, status);
            if (status != 0 || nl < 2 || nl > 3) continue;
            Edge e;
            e.n = nl;
            int at = -1;
            for (int k = 0; k < nl; ++k) {
                const int l = local[static_cast<std::size_t>(k)];
                if (l < 1 || l > static_cast<int>(nodes.size())) SYSERR("FPTNDS");
                e.nodes[static_cast<std::size_t>(k)] = nodes[static_cast<std::size_t>(l - 1)];
                if (std::find(here.begin(), here.end(), e.nodes[static_cast<std::size_t>(k)]) != here.end()) at = k;
            }
            const int first = e.nodes[0], last = e.nodes[static_cast<std::size_t>(nl - 1)];
            const bool collapsed = std::find(here.begin(), here.end(), first) != here.end() &&
                                   std::find(here.begin(), here.end(), last) != here.end();
            if (at < 0 || collapsed) continue;
            e.at = at;
            if (at == 0 || at == nl - 1) {
                neighbour(e.nodes[static_cast<std::size_t>(nl - 1 - at)]);
            } else {
                neighbour(first);
                neighbour(last);
            }
            // Edges at the same places are one edge of the mesh.
            e.ends = {place_of(first), place_of(last)};
            if (e.ends[1] < e.ends[0]) std::swap(e.ends[0], e.ends[1]);
            auto same = std::find_if(edges.begin(), edges.end(), [&](const Edge& o) { return o.ends == e.ends; });
            if (same == edges.end()) same = edges.insert(edges.end(), e);
            const auto index = static_cast<std::size_t>(same - edges.begin());
            if (std::find(counted.begin(), counted.end(), index) != counted.end()) continue;
            counted.push_back(index);
            ++same->users;
        }
    }

    std::fill(DIRECTION.begin(), DIRECTION.begin() + 3, 0.0f);
    const auto front = std::max_element(edges.begin(), edges.end(),
                                        [](const Edge& a, const Edge& b) { return a.users < b.users; });
    if (front == edges.end()) return;
    const Edge& f = *front;
    Point d{};
    const Point a = place_of(f.nodes[0]), b = place_of(f.nodes[static_cast<std::size_t>(f.n - 1)]);
    if (f.n == 3 && f.at == 1) {
        // A middle node: from the edge's end behind it to the one ahead.
        const bool forward = next == NONE() || std::find(ahead.begin(), ahead.end(), f.nodes[2]) != ahead.end();
        for (std::size_t k = 0; k < 3; ++k) d[k] = forward ? b[k] - a[k] : a[k] - b[k];
    } else {
        // An end node: the derivative of the edge's curve there, turned along
        // the front (at the front's last node the edge comes from behind).
        const Point p = f.at == 0 ? a : b, r = f.at == 0 ? b : a;
        const Point q = f.n == 3 ? place_of(f.nodes[1]) : Point{};
        for (std::size_t k = 0; k < 3; ++k) {
            const float t = f.n == 3 ? -3.0f * p[k] + 4.0f * q[k] - r[k] : r[k] - p[k];
            d[k] = next == NONE() ? -t : t;
        }
    }
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (length > 0.0f)
        for (std::size_t k = 0; k < 3; ++k) DIRECTION[k] = d[k] / length;
}

void WACFD2(int IPOS, int NODE, bool LAST, int I1, int I2, int I3, int K, int E, std::span<const float> TANGENT,
            std::span<float> VALUES, int IUNIT, int IFORM, int& NREC, int& ISTAT) {
    if ((I1 != -1 && I1 != 0) || (I2 != -1 && I2 != 1 && I2 != -3)) SYSERR("WACFD2");
    std::array<int, kMostAround> neighbours{}, points{};
    std::array<float, 3> direction{};
    int nn = 0, np = 0;
    if (I2 == -3 || I1 == 0 || I2 == 1) {
        FPTNDS(NODE, K, E, neighbours, nn, points, np, direction, ISTAT);
        if (ISTAT != 0) return;
    }
    if (TANGENT.size() == 3) std::copy(TANGENT.begin(), TANGENT.end(), direction.begin());
    std::vector<float> values{value_of(IPOS), value_of(external_number(NODE)), value_of(I1 == -1 ? -1 : nn),
                              value_of(I3)};
    values.push_back(I2 == -1 ? -1.0f : I2 == 1 ? value_of(np > 0 ? external_number(points[0]) : 0) : 0.0f);
    for (std::size_t j = 0; j < 3; ++j) values.push_back(I2 == -3 ? direction[j] : 0.0f);
    if (I1 == 0) {
        for (int k = 0; k < nn; ++k) values.push_back(value_of(external_number(neighbours[static_cast<std::size_t>(k)])));
    }
    if (np > 0) {
        values.push_back(value_of(LAST ? 0 : np));
        if (!LAST) {
            for (int k = 0; k < np; ++k) values.push_back(value_of(external_number(points[static_cast<std::size_t>(k)])));
        }
    }
    std::copy(values.begin(), values.end(), VALUES.begin());
    writer::put_record(IUNIT, IFORM, "ACFD", VALUES, static_cast<int>(values.size()), NREC, ISTAT);
}

void WACFD1(int ISUPNO, std::span<float> VALUES, int /*MAXVAL*/, int IUNIT, int IFORM, int& NREC, int& ISTAT) {
    int isutp = 0, isuin = 0, status = 0;
    WHCSEL(isutp, isuin, status);
    CURAUX(1, status);
    int crack = NONE();
    if (status == 0) FND500(ISUPNO, crack);
    int i1 = 0, i2 = 0, i3 = 0, kind = 0, elements = 0, fronts = 0;
    std::array<int, 2> first{NONE(), NONE()}, lines{NONE(), NONE()};
    if (crack != NONE()) {
        G500I3(crack, i1, i2, i3);
        float r1 = 0.0f, r2 = 0.0f, r3 = 0.0f;
        G500IR(crack, kind, elements, r1, r2, r3);
        float real = 0.0f;
        std::array<int, 2> refs16{}, refs18{};
        std::array<int, 4> refs48{};
        G500DT(crack, fronts, real, refs16, refs18, refs48);
        G500PP(crack, first[0], first[1]);
        lines = refs18;
    }
    CURSEL(isutp, isuin, status);
    if (crack == NONE() || kind <= 0) return;
    const bool even_count = elements >= 6 && elements <= 32 && elements % 2 == 0;
    if ((kind == 2 && elements != 4) || (kind != 2 && !even_count)) SYSERR("WACFD1");

    int position = 0;
    for (int f = 0; f < fronts && f < 2; ++f) {
        const std::vector<int> nodes = front_nodes(first[static_cast<std::size_t>(f)]);
        // The front direction is the tangent of the front line's curve, where
        // the nodes lie on it; the crack-tip elements give it elsewhere.
        std::vector<Point> positions;
        for (const int node : nodes) positions.push_back(place_of(node));
        CURAUX(1, status);
        const std::vector<std::vector<float>> tangents =
            status == 0 ? curve_tangents(lines[static_cast<std::size_t>(f)], positions)
                        : std::vector<std::vector<float>>(nodes.size());
        CURSEL(isutp, isuin, status);
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            ++position;
            WACFD2(position, nodes[k], k + 1 == nodes.size(), i1, i2, i3, kind, elements, tangents[k], VALUES, IUNIT,
                   IFORM, NREC, ISTAT);
            if (ISTAT != 0) return;
        }
    }
}

}  // namespace vantel

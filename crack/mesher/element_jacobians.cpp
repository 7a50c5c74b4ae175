// The Jacobian determinants of the solid elements of a crack mesh.
#include "crack/mesher/element_jacobians.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

constexpr int kTypeWord = 207;
constexpr int kMostNodes = 27;

using Vec = std::array<double, 3>;

// Natural coordinates of the twenty-node brick's nodes: round the bottom face
// from a corner (corners and edge midpoints), the vertical edge midpoints
// under the corners, round the top face.
constexpr std::array<std::array<int, 3>, 20> kBrick20{{{-1, -1, -1}, {0, -1, -1}, {1, -1, -1}, {1, 0, -1}, {1, 1, -1},
                                                       {0, 1, -1},   {-1, 1, -1}, {-1, 0, -1}, {-1, -1, 0}, {1, -1, 0},
                                                       {1, 1, 0},    {-1, 1, 0},  {-1, -1, 1}, {0, -1, 1},  {1, -1, 1},
                                                       {1, 0, 1},    {1, 1, 1},   {0, 1, 1},   {-1, 1, 1},  {-1, 0, 1}}};
constexpr std::array<std::array<int, 3>, 8> kBrick8{
    {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}};

int node_count(int type) {
    switch (type) {
        case 20: return 20;
        case 21: return 8;
        case 30: return 15;
        case 32: return 6;
        default: return 0;
    }
}

// The shape functions of TYPE at (r, s, t): bricks on [-1, 1]^3; prisms with
// the area coordinates 1 - r - s, r, s of the triangle's corners and t from
// the bottom face (-1) to the top (+1). None is more than quadratic in any
// one coordinate.
std::vector<double> shape(int type, double r, double s, double t) {
    std::vector<double> N;
    if (type == 20) {
        for (const auto& c : kBrick20) {
            // A product is 1 where the point has the node's own nonzero coordinate. Node 2 at its
            // place (0, -1, -1) has b = g = 1 and gives 0.25 * 1 * 2 * 2 = 1; the function of
            // corner node 1 there has a = 0, b = g = 1, and its last factor 0 + 1 + 1 - 2 makes it
            // 0.
            const double a = c[0] * r, b = c[1] * s, g = c[2] * t;
            if (c[0] == 0) N.push_back(0.25 * (1 - r * r) * (1 + b) * (1 + g));
            else if (c[1] == 0) N.push_back(0.25 * (1 - s * s) * (1 + a) * (1 + g));
            else if (c[2] == 0) N.push_back(0.25 * (1 - t * t) * (1 + a) * (1 + b));
            else N.push_back(0.125 * (1 + a) * (1 + b) * (1 + g) * (a + b + g - 2));
        }
    } else if (type == 21) {
        for (const auto& c : kBrick8) N.push_back(0.125 * (1 + c[0] * r) * (1 + c[1] * s) * (1 + c[2] * t));
    } else if (type == 30) {
        // Round the bottom triangle (corner, midpoint, ...), the vertical edge
        // midpoints at its corners, round the top.
        const std::array<double, 3> L{1 - r - s, r, s};
        N.assign(15, 0.0);
        for (std::size_t face = 0; face < 2; ++face) {
            const double z = face == 0 ? -1.0 : 1.0;
            const std::size_t base = face == 0 ? 0 : 9;
            for (std::size_t k = 0; k < 3; ++k) {
                const double Lk = L[k], Ln = L[(k + 1) % 3];
                // At its own corner (Lk = 1, z * t = 1) this is 0.5 * (1 * 2 - 0) = 1; at the
                // vertical edge midpoint above or below (Lk = 1, t = 0) it is 0.5 * (1 - 1) = 0.
                N[base + 2 * k] = 0.5 * Lk * ((2 * Lk - 1) * (1 + z * t) - (1 - t * t));
                N[base + 2 * k + 1] = 2 * Lk * Ln * (1 + z * t);
            }
        }
        for (std::size_t k = 0; k < 3; ++k) N[6 + k] = L[k] * (1 - t * t);
    } else if (type == 32) {
        const std::array<double, 3> L{1 - r - s, r, s};
        for (const double z : {-1.0, 1.0})
            for (const double l : L) N.push_back(0.5 * l * (1 + z * t));
    }
    return N;
}

Vec place(int type, const std::vector<Vec>& x, double r, double s, double t) {
    const std::vector<double> N = shape(type, r, s, t);
    Vec p{};
    for (std::size_t k = 0; k < N.size(); ++k)
        for (std::size_t j = 0; j < 3; ++j) p[j] += N[k] * x[k][j];
    return p;
}

// The determinant at (r, s, t). Central differences are exact for functions
// quadratic in the coordinate stepped, which every shape function is.
double determinant(int type, const std::vector<Vec>& x, double r, double s, double t) {
    // A step may leave the element: from the Gauss point 0.7746 the forward sample is at 1.0246.
    // That does no harm, because the shape functions are polynomials defined everywhere.
    constexpr double h = 0.25;
    std::array<Vec, 3> d{};
    const std::array<Vec, 3> step{{{h, 0, 0}, {0, h, 0}, {0, 0, h}}};
    for (std::size_t k = 0; k < 3; ++k) {
        const Vec a = place(type, x, r + step[k][0], s + step[k][1], t + step[k][2]);
        const Vec b = place(type, x, r - step[k][0], s - step[k][1], t - step[k][2]);
        // Row k holds the derivatives of x, y and z by natural coordinate k, so exchanging two
        // natural directions, as in a mirrored element, changes the determinant's sign.
        for (std::size_t j = 0; j < 3; ++j) d[k][j] = (a[j] - b[j]) / (2 * h);
    }
    return d[0][0] * (d[1][1] * d[2][2] - d[1][2] * d[2][1]) - d[0][1] * (d[1][0] * d[2][2] - d[1][2] * d[2][0]) +
           d[0][2] * (d[1][0] * d[2][1] - d[1][1] * d[2][0]);
}

constexpr std::array<double, 3> kGauss{-0.7745966692414834, 0.0, 0.7745966692414834};
struct TrianglePoint {
    double r, s;
};
// Only r and s are stored; the first corner's area coordinate is 1 - r - s. For the second point
// it is 1 - 0.0597 - 0.4701 = 0.4702.
constexpr std::array<TrianglePoint, 7> kTriangle{{{1.0 / 3, 1.0 / 3},
                                                  {0.0597158717, 0.4701420641},
                                                  {0.4701420641, 0.0597158717},
                                                  {0.4701420641, 0.4701420641},
                                                  {0.7974269853, 0.1012865073},
                                                  {0.1012865073, 0.7974269853},
                                                  {0.1012865073, 0.1012865073}}};

// Takes the minimum over 27 points for a brick (3 x 3 x 3) and 21 for a prism (7 x 3). The
// integration weights play no part, because only the sign and size of the determinant matter.
double smallest_determinant(int type, const std::vector<Vec>& x) {
    double least = 0.0;
    bool first = true;
    const auto take = [&](double d) {
        // The first value replaces the initial 0 whatever its sign; without the flag an element
        // with only positive determinants would report 0 and count as inverted.
        if (first || d < least) least = d;
        first = false;
    };
    for (const double t : kGauss) {
        if (type == 30 || type == 32) {
            for (const TrianglePoint& p : kTriangle) take(determinant(type, x, p.r, p.s, t));
        } else {
            for (const double r : kGauss)
                for (const double s : kGauss) take(determinant(type, x, r, s, t));
        }
    }
    return least;
}

// The edges of the quadratic elements: corner, middle node, corner (local numbers from 1).
using Edge = std::array<int, 3>;
constexpr std::array<Edge, 12> kBrickEdges{{{1, 2, 3},
                                            {3, 4, 5},
                                            {5, 6, 7},
                                            {7, 8, 1},
                                            {13, 14, 15},
                                            {15, 16, 17},
                                            {17, 18, 19},
                                            {19, 20, 13},
                                            {1, 9, 13},
                                            {3, 10, 15},
                                            {5, 11, 17},
                                            {7, 12, 19}}};
constexpr std::array<Edge, 9> kPrismEdges{
    {{1, 2, 3}, {3, 4, 5}, {5, 6, 1}, {10, 11, 12}, {12, 13, 14}, {14, 15, 10}, {1, 7, 10}, {3, 8, 12}, {5, 9, 14}}};

// The 8- and 6-node elements have no middle nodes and get an empty list, so
// straighten_inverted_edges judges them as neighbours but moves nothing on their account.
std::span<const Edge> edges_of(int type) {
    if (type == 20) return kBrickEdges;
    if (type == 30) return kPrismEdges;
    return {};
}

struct Solid {
    int type = 0;
    std::vector<int> nodes;
};

// The solid elements of the current selection with their nodes.
std::vector<Solid> solids() {
    std::vector<Solid> found;
    int element = NONE();
    for (GFSELM(element); element != NONE(); GNXELM(element, element)) {
        Solid e;
        GELIDT(element, kTypeWord, e.type);
        const int count = node_count(e.type);
        if (count == 0) continue;
        std::array<int, kMostNodes> nodes{};
        int nn = 0;
        GELBIP(element, kMostNodes, nodes, nn);
        // A list of another length would not line up with the shape functions, which pair with the
        // nodes by position.
        if (nn != count) continue;
        e.nodes.assign(nodes.begin(), nodes.begin() + count);
        found.push_back(std::move(e));
    }
    return found;
}

double distance(const Vec& a, const Vec& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

Vec between(const Vec& a, const Vec& b, double f) {
    return {a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2])};
}

}  // namespace

// Works on positions held in memory: finds the least determinant of each element, goes once
// through the elements that are not positive, tries their edges in turn, and writes nodes to the
// database only for an element that ends up positive. Moves kept for one element are the starting
// point for those after it.
void straighten_inverted_edges(float F) {
    const std::vector<Solid> elements = solids();
    std::unordered_map<int, Vec> at;
    std::unordered_map<int, std::vector<std::size_t>> users;
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (const int node : elements[i].nodes) {
            users[node].push_back(i);
            if (at.contains(node)) continue;
            std::array<float, 3> p{};
            GNODXZ(node, p);
            at[node] = {p[0], p[1], p[2]};
        }
    const auto coordinates = [&](const Solid& e) {
        std::vector<Vec> x;
        for (const int node : e.nodes) x.push_back(at[node]);
        return x;
    };
    std::vector<double> least;
    for (const Solid& e : elements) least.push_back(smallest_determinant(e.type, coordinates(e)));
    if (std::none_of(least.begin(), least.end(), [](double d) { return d <= 0.0; })) return;

    // Nodes that share their place with another (the two faces of the crack)
    // move only together, which a single edge cannot tell: they stay.
    std::vector<std::pair<Vec, int>> sorted;
    for (const auto& [node, x] : at) sorted.emplace_back(x, node);
    std::sort(sorted.begin(), sorted.end());
    double extent = 0.0;
    for (const auto& [x, node] : sorted) extent = std::max({extent, std::abs(x[0]), std::abs(x[1]), std::abs(x[2])});
    // The tolerance grows with the largest coordinate but does not fall below 1e-6: an extent of
    // 500 gives 0.0005, an extent of 0.2 still gives 0.000001.
    const double near = 1e-6 * std::max(extent, 1.0);
    std::unordered_map<int, bool> shared;
    // The list is sorted by x first, so the inner loop can stop at the first node whose x is more
    // than the tolerance away: no later one can be nearer.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        for (std::size_t j = i + 1; j < sorted.size() && sorted[j].first[0] - sorted[i].first[0] <= near; ++j)
            if (distance(sorted[i].first, sorted[j].first) <= near) shared[sorted[i].second] = shared[sorted[j].second] = true;

    // The moves tried for one element: kept only when together they mend it.
    struct Move {
        int node;
        Vec from;
        // Parallel to users[node]: entry k belongs to the element users[node][k].
        std::vector<double> before;  // the least determinants of the node's elements before
    };
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (least[i] > 0.0) continue;
        std::vector<Move> moves;
        for (const Edge& edge : edges_of(elements[i].type)) {
            if (least[i] > 0.0) break;
            const Solid& e = elements[i];
            const int a = e.nodes[static_cast<std::size_t>(edge[0] - 1)];
            const int m = e.nodes[static_cast<std::size_t>(edge[1] - 1)];
            const int b = e.nodes[static_cast<std::size_t>(edge[2] - 1)];
            // An edge collapsed to one node has no middle to move to. A node not yet entered in
            // shared reads as false.
            if (a == b || shared[m]) continue;
            const Vec xa = at[a], xb = at[b], xm = at[m];
            const double length = distance(xa, xb);
            if (length <= near) continue;
            const Vec middle = between(xa, xb, 0.5);
            if (distance(xm, middle) <= 1e-4 * length) continue;
            // Leaves a node at the fraction F from either corner alone. With F 0.25 on an edge of
            // length 8, a node within 0.008 of the places at 2 or 6 stays; with F 0.5 that place
            // is the middle itself, and the test is dropped.
            if (F != 0.5f && (distance(xm, between(xa, xb, F)) <= 1e-3 * length ||
                              distance(xm, between(xb, xa, F)) <= 1e-3 * length))
                continue;
            // The move is made in memory first because coordinates() reads at; a rejected move
            // puts xm back.
            at[m] = middle;
            std::vector<double> trial;
            bool better = true;
            for (const std::size_t k : users[m]) {
                trial.push_back(smallest_determinant(elements[k].type, coordinates(elements[k])));
                // A move may leave element i still inverted as long as it improves it: from -0.2
                // to -0.05 is accepted, from -0.2 to -0.2 is not. A neighbour vetoes the move only
                // by going from positive to zero or below.
                if ((least[k] > 0.0 && trial.back() <= 0.0) || (k == i && trial.back() <= least[k])) better = false;
            }
            if (!better) {
                at[m] = xm;
                continue;
            }
            Move move{m, xm, {}};
            // least is brought up to date for every element at the node, not just for element i,
            // so later edges and later elements are judged by the current positions.
            for (std::size_t k = 0; k < users[m].size(); ++k) {
                move.before.push_back(least[users[m][k]]);
                least[users[m][k]] = trial[k];
            }
            moves.push_back(std::move(move));
        }
        if (least[i] > 0.0) {
            // Only now do the moved nodes reach the database, rounded to single precision.
            for (const Move& move : moves) {
                const Vec& x = at[move.node];
                const std::array<float, 3> p{static_cast<float>(x[0]), static_cast<float>(x[1]),
                                             static_cast<float>(x[2])};
                int status = 0;
                PNODXZ(move.node, p, status);
            }
            continue;
        }
        // The element was not mended, so its moves are undone, newest first, because the values
        // saved by the oldest move must be the last ones written back.
        for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
            at[move->node] = move->from;
            for (std::size_t k = 0; k < users[move->node].size(); ++k) least[users[move->node][k]] = move->before[k];
        }
    }
}

// Reads the node coordinates from the database again, so after straighten_inverted_edges it judges
// the stored single-precision positions, not the double-precision ones used there.
void inverted_crack_element(int& ELEMENT, float& DETJ) {
    ELEMENT = NONE();
    DETJ = 0.0f;
    double worst = 0.0;
    int element = NONE();
    for (GFSELM(element); element != NONE(); GNXELM(element, element)) {
        int type = 0;
        GELIDT(element, kTypeWord, type);
        const int count = node_count(type);
        if (count == 0) continue;
        std::array<int, kMostNodes> nodes{};
        int nn = 0;
        GELBIP(element, kMostNodes, nodes, nn);
        if (nn != count) continue;
        std::vector<Vec> x;
        for (int k = 0; k < count; ++k) {
            std::array<float, 3> p{};
            GNODXZ(nodes[static_cast<std::size_t>(k)], p);
            x.push_back({p[0], p[1], p[2]});
        }
        const double least = smallest_determinant(type, x);
        // The test for NONE lets a determinant of exactly 0 be recorded, since 0 is not less than
        // the initial worst of 0.
        if (least <= 0.0 && (ELEMENT == NONE() || least < worst)) {
            ELEMENT = element;
            worst = least;
        }
    }
    DETJ = static_cast<float>(worst);
}

}  // namespace vantel

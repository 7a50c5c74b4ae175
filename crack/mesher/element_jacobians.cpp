// The Jacobian determinants of the solid elements of a crack mesh.
#include "crack/mesher/element_jacobians.h"

#include <array>
#include <cstddef>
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
    constexpr double h = 0.25;
    std::array<Vec, 3> d{};
    const std::array<Vec, 3> step{{{h, 0, 0}, {0, h, 0}, {0, 0, h}}};
    for (std::size_t k = 0; k < 3; ++k) {
        const Vec a = place(type, x, r + step[k][0], s + step[k][1], t + step[k][2]);
        const Vec b = place(type, x, r - step[k][0], s - step[k][1], t - step[k][2]);
        for (std::size_t j = 0; j < 3; ++j) d[k][j] = (a[j] - b[j]) / (2 * h);
    }
    return d[0][0] * (d[1][1] * d[2][2] - d[1][2] * d[2][1]) - d[0][1] * (d[1][0] * d[2][2] - d[1][2] * d[2][0]) +
           d[0][2] * (d[1][0] * d[2][1] - d[1][1] * d[2][0]);
}

constexpr std::array<double, 3> kGauss{-0.7745966692414834, 0.0, 0.7745966692414834};
struct TrianglePoint {
    double r, s;
};
constexpr std::array<TrianglePoint, 7> kTriangle{{{1.0 / 3, 1.0 / 3},
                                                  {0.0597158717, 0.4701420641},
                                                  {0.4701420641, 0.0597158717},
                                                  {0.4701420641, 0.4701420641},
                                                  {0.7974269853, 0.1012865073},
                                                  {0.1012865073, 0.7974269853},
                                                  {0.1012865073, 0.1012865073}}};

double smallest_determinant(int type, const std::vector<Vec>& x) {
    double least = 0.0;
    bool first = true;
    const auto take = [&](double d) {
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

}  // namespace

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
        if (least <= 0.0 && (ELEMENT == NONE() || least < worst)) {
            ELEMENT = element;
            worst = least;
        }
    }
    DETJ = static_cast<float>(worst);
}

}  // namespace vantel

// Checks the solid mesh of an interface file the way an analysis program would
// meet it, for the end-to-end cases of cracked and uncracked blocks.
//
// Usage: interface_mesh_check FILE CHECK...
//   jacobian   the Jacobian determinant of every solid element at its Gauss
//              points (3x3x3 in bricks, 7 triangle points x 3 in prisms):
//              prints the smallest; each element with one <= 0 is named and
//              the status is 1.
//   mirror PX PY PZ NX NY NZ [LIMIT]
//              the plane through P with normal N: for every node the distance
//              from its mirror image to the nearest node, the largest of them
//              relative to the largest dimension of the mesh's box; above
//              LIMIT (default 1e-4) the status is 1.
//   ratio [LIMIT]
//              the smallest Jacobian ratio (smallest over largest
//              determinant at the Gauss points) of the solids with no node at
//              a crack front record's node (outside the crack-tip ring);
//              below LIMIT (default 0) the status is 1.
//   faceratio [LIMIT]
//              the same of those solids outside the ring that have a node on
//              a crack face (a place two nodes share): the crack-face boxes
//              between the ring and the opening.
//   pressure   per load case the written normal pressures (BEUSLO) integrated
//              over the element faces they stand on: the resultant.
//   front      every crack-front record (ACFD): its position, node, the node's
//              coordinates and the front direction written with it.
// The file is read as formatted (lines A8,4E16.8) or as sequential unformatted
// records, whichever it is. Status 2 when the file cannot be read.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/file_contents.h"

namespace {

using Vec = std::array<double, 3>;

struct Record {
    std::string name;
    std::vector<double> values;
};

// --- Reading --------------------------------------------------------------------------------

// How many text lines follow a record line with this name and first values.
int text_lines(const std::string& name, const std::vector<double>& v) {
    if (v.size() < 4) return 0;
    if (name == "TEXT" || name == "DATE") return static_cast<int>(std::lround(v[2]));
    if (name.rfind("TD", 0) == 0) return static_cast<int>(std::lround(v[2])) / 100 + static_cast<int>(std::lround(v[3])) / 100;
    return 0;
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0' || s.back() == '\r')) s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

// One line of a record: its name (blank for a continuation) and four values.
struct Line {
    std::string name;
    std::array<double, 4> values{};
    int count = 0;
};

bool read_lines(const std::string& path, std::vector<Line>& lines, std::vector<bool>& text) {
    if (!std::ifstream(path, std::ios::binary)) return false;
    const std::string bytes = vantel::testing_support::file_bytes(path);
    std::uint32_t first = 0;
    if (bytes.size() >= 4) std::memcpy(&first, bytes.data(), 4);
    const bool unformatted = first == 24;
    if (unformatted) {
        std::size_t at = 0;
        while (at + 4 <= bytes.size()) {
            std::uint32_t n = 0;
            std::memcpy(&n, bytes.data() + at, 4);
            if (at + 8 + n > bytes.size()) return false;
            const char* p = bytes.data() + at + 4;
            Line line;
            if (n == 24) {
                line.name = trimmed(std::string(p, 8));
                for (std::size_t k = 0; k < 4; ++k) {
                    float f = 0;
                    std::memcpy(&f, p + 8 + 4 * k, 4);
                    line.values[k] = f;
                }
                line.count = 4;
            }
            lines.push_back(line);
            text.push_back(n != 24);
            at += 8 + n;
        }
        return true;
    }
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        const std::string s = bytes.substr(at, end - at);
        at = end + 1;
        Line line;
        line.name = trimmed(s.substr(0, std::min<std::size_t>(8, s.size())));
        for (std::size_t k = 0; k < 4 && 8 + 16 * k < s.size(); ++k) {
            const std::string field = trimmed(s.substr(8 + 16 * k, 16));
            if (field.empty()) break;
            line.values[k] = std::strtod(field.c_str(), nullptr);
            line.count = static_cast<int>(k) + 1;
        }
        lines.push_back(line);
        text.push_back(false);
    }
    return true;
}

// The records of the file: a named line with the blank-named lines after it;
// the text lines of TEXT, DATE and TD records are skipped.
bool read_records(const std::string& path, std::vector<Record>& records) {
    std::vector<Line> lines;
    std::vector<bool> text;
    if (!read_lines(path, lines, text)) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (text[i]) continue;
        if (line.name.empty()) {
            if (line.count == 0) continue;
            if (records.empty()) return false;
            records.back().values.insert(records.back().values.end(), line.values.begin(),
                                         line.values.begin() + line.count);
            continue;
        }
        records.push_back({line.name, std::vector<double>(line.values.begin(), line.values.begin() + line.count)});
        i += static_cast<std::size_t>(text_lines(line.name, records.back().values));
    }
    return true;
}

// --- The mesh -------------------------------------------------------------------------------

struct Element {
    int external = 0, type = 0;
    std::vector<int> nodes;  // internal node numbers
};

struct Mesh {
    std::map<int, Vec> xyz;               // internal node number -> coordinates
    std::map<int, int> internal_of;       // external node number -> internal
    std::map<int, int> external_of;       // internal node number -> external
    std::map<int, Element> elements;      // internal element number -> element
};

int node_count(int type) {
    switch (type) {
    case 20: return 20;  // twenty-node brick
    case 21: return 8;   // eight-node brick
    case 30: return 15;  // fifteen-node prism
    case 32: return 6;   // six-node prism
    default: return 0;
    }
}

Mesh mesh_of(const std::vector<Record>& records) {
    Mesh m;
    for (const Record& r : records) {
        const auto& v = r.values;
        if (r.name == "GCOORD" && v.size() >= 4) {
            m.xyz[static_cast<int>(v[0])] = {v[1], v[2], v[3]};
        } else if (r.name == "GNODE" && v.size() >= 2) {
            m.internal_of[static_cast<int>(v[0])] = static_cast<int>(v[1]);
            m.external_of[static_cast<int>(v[1])] = static_cast<int>(v[0]);
        } else if (r.name == "GELMNT1" && v.size() >= 4) {
            Element e;
            e.external = static_cast<int>(v[0]);
            e.type = static_cast<int>(v[2]);
            const std::size_t n = static_cast<std::size_t>(node_count(e.type));
            for (std::size_t k = 0; k < n && 4 + k < v.size(); ++k) e.nodes.push_back(static_cast<int>(v[4 + k]));
            m.elements[static_cast<int>(v[1])] = e;
        }
    }
    return m;
}

// --- Shape functions ------------------------------------------------------------------------

// Natural coordinates of the nodes of the twenty-node brick: corners and
// edge midpoints round the bottom face, the vertical edge midpoints, then
// round the top face.
constexpr std::array<std::array<int, 3>, 20> kBrick20{{{-1, -1, -1}, {0, -1, -1}, {1, -1, -1}, {1, 0, -1}, {1, 1, -1},
                                                       {0, 1, -1},   {-1, 1, -1}, {-1, 0, -1}, {-1, -1, 0}, {1, -1, 0},
                                                       {1, 1, 0},    {-1, 1, 0},  {-1, -1, 1}, {0, -1, 1},  {1, -1, 1},
                                                       {1, 0, 1},    {1, 1, 1},   {0, 1, 1},   {-1, 1, 1},  {-1, 0, 1}}};
constexpr std::array<std::array<int, 3>, 8> kBrick8{
    {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}};

// The shape function values of an element type at natural point (r, s, t):
// bricks on [-1, 1]^3, prisms with area coordinates 1 - r - s, r, s of the
// triangle's corners 1, 3 and 5 (in the six-node prism 1, 2 and 3) and t
// from the bottom face (-1) to the top (+1).
std::vector<double> shape(int type, double r, double s, double t) {
    std::vector<double> N;
    if (type == 20) {
        for (const auto& c : kBrick20) {
            const double a = c[0] * r, b = c[1] * s, g = c[2] * t;
            if (c[0] == 0) {
                N.push_back(0.25 * (1 - r * r) * (1 + b) * (1 + g));
            } else if (c[1] == 0) {
                N.push_back(0.25 * (1 - s * s) * (1 + a) * (1 + g));
            } else if (c[2] == 0) {
                N.push_back(0.25 * (1 - t * t) * (1 + a) * (1 + b));
            } else {
                N.push_back(0.125 * (1 + a) * (1 + b) * (1 + g) * (a + b + g - 2));
            }
        }
    } else if (type == 21) {
        for (const auto& c : kBrick8) N.push_back(0.125 * (1 + c[0] * r) * (1 + c[1] * s) * (1 + c[2] * t));
    } else if (type == 30) {
        const std::array<double, 3> L{1 - r - s, r, s};
        // Nodes 1-6 round the bottom triangle (corner, midpoint, ...), 7-9 the
        // vertical edge midpoints at corners 1, 3, 5, then 10-15 round the top.
        N.assign(15, 0.0);
        for (int face = 0; face < 2; ++face) {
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
        for (int face = 0; face < 2; ++face) {
            for (std::size_t k = 0; k < 3; ++k) N.push_back(0.5 * L[k] * (1 + (face == 0 ? -t : t)));
        }
    }
    return N;
}

Vec place(const Mesh& m, const Element& e, double r, double s, double t) {
    const std::vector<double> N = shape(e.type, r, s, t);
    Vec x{};
    for (std::size_t k = 0; k < N.size() && k < e.nodes.size(); ++k) {
        const auto it = m.xyz.find(e.nodes[k]);
        if (it == m.xyz.end()) continue;
        for (std::size_t j = 0; j < 3; ++j) x[j] += N[k] * it->second[j];
    }
    return x;
}

// The Jacobian determinant at (r, s, t), its columns by central differences
// (the geometry is at most cubic in each coordinate: exact but for rounding).
double jacobian(const Mesh& m, const Element& e, double r, double s, double t) {
    constexpr double h = 1e-4;
    std::array<Vec, 3> d{};
    const std::array<Vec, 3> step{{{h, 0, 0}, {0, h, 0}, {0, 0, h}}};
    for (std::size_t k = 0; k < 3; ++k) {
        const Vec a = place(m, e, r + step[k][0], s + step[k][1], t + step[k][2]);
        const Vec b = place(m, e, r - step[k][0], s - step[k][1], t - step[k][2]);
        for (std::size_t j = 0; j < 3; ++j) d[k][j] = (a[j] - b[j]) / (2 * h);
    }
    return d[0][0] * (d[1][1] * d[2][2] - d[1][2] * d[2][1]) - d[0][1] * (d[1][0] * d[2][2] - d[1][2] * d[2][0]) +
           d[0][2] * (d[1][0] * d[2][1] - d[1][1] * d[2][0]);
}

// Integration points: 3 Gauss-Legendre points on [-1, 1]; the 7-point rule of
// the triangle (area coordinates r, s).
const std::array<double, 3> kGauss{-0.7745966692414834, 0.0, 0.7745966692414834};
const std::array<double, 3> kGaussWeight{5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
struct TrianglePoint {
    double r, s, w;
};
const std::array<TrianglePoint, 7> kTriangle{{{1.0 / 3, 1.0 / 3, 0.225},
                                              {0.0597158717, 0.4701420641, 0.1323941527},
                                              {0.4701420641, 0.0597158717, 0.1323941527},
                                              {0.4701420641, 0.4701420641, 0.1323941527},
                                              {0.7974269853, 0.1012865073, 0.1259391805},
                                              {0.1012865073, 0.7974269853, 0.1259391805},
                                              {0.1012865073, 0.1012865073, 0.1259391805}}};

bool is_prism(int type) { return type == 30 || type == 32; }

// --- Checks ---------------------------------------------------------------------------------

// The smallest and the largest Jacobian determinant of solid E at its Gauss points.
std::pair<double, double> determinant_range(const Mesh& m, const Element& e) {
    double least = HUGE_VAL, most = -HUGE_VAL;
    const auto take = [&](double d) {
        least = std::min(least, d);
        most = std::max(most, d);
    };
    for (const double t : kGauss) {
        if (is_prism(e.type)) {
            for (const TrianglePoint& p : kTriangle) take(jacobian(m, e, p.r, p.s, t));
        } else {
            for (const double r : kGauss)
                for (const double s : kGauss) take(jacobian(m, e, r, s, t));
        }
    }
    return {least, most};
}

int check_jacobians(const Mesh& m) {
    int solids = 0, bad = 0, worst_element = 0;
    double worst = HUGE_VAL;
    for (const auto& [internal, e] : m.elements) {
        if (node_count(e.type) == 0) continue;
        ++solids;
        const double least = determinant_range(m, e).first;
        if (least <= 0) {
            std::printf("NONPOSITIVE JACOBIAN DETERMINANT %.6g IN ELEMENT %d (type %d)\n", least, e.external, e.type);
            ++bad;
        }
        if (least < worst) {
            worst = least;
            worst_element = e.external;
        }
    }
    std::printf("jacobian: %d solid elements, smallest determinant %.6g in element %d, %d not positive\n", solids,
                solids ? worst : 0.0, worst_element, bad);
    return bad == 0 ? 0 : 1;
}

double distance(const Vec& a, const Vec& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

int check_mirror(const Mesh& m, const Vec& p, Vec n, double limit) {
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length == 0 || m.xyz.empty()) {
        std::printf("mirror: no plane or no nodes\n");
        return 1;
    }
    for (double& c : n) c /= length;
    Vec lo{HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const auto& [node, x] : m.xyz)
        for (std::size_t j = 0; j < 3; ++j) {
            lo[j] = std::min(lo[j], x[j]);
            hi[j] = std::max(hi[j], x[j]);
        }
    const double size = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
    // The nodes in cells of a grid, so that the nearest is found among few.
    const double cell = std::max(size / 64, 1e-30);
    std::map<std::array<long, 3>, std::vector<int>> cells;
    const auto cell_of = [&](const Vec& x) {
        return std::array<long, 3>{std::lround(std::floor(x[0] / cell)), std::lround(std::floor(x[1] / cell)),
                                   std::lround(std::floor(x[2] / cell))};
    };
    for (const auto& [node, x] : m.xyz) cells[cell_of(x)].push_back(node);
    double largest = 0;
    int worst = 0;
    for (const auto& [node, x] : m.xyz) {
        const double d = (x[0] - p[0]) * n[0] + (x[1] - p[1]) * n[1] + (x[2] - p[2]) * n[2];
        const Vec image{x[0] - 2 * d * n[0], x[1] - 2 * d * n[1], x[2] - 2 * d * n[2]};
        double nearest = HUGE_VAL;
        const std::array<long, 3> c = cell_of(image);
        for (long i = -1; i <= 1; ++i)
            for (long j = -1; j <= 1; ++j)
                for (long k = -1; k <= 1; ++k) {
                    const auto it = cells.find({c[0] + i, c[1] + j, c[2] + k});
                    if (it == cells.end()) continue;
                    for (const int other : it->second) nearest = std::min(nearest, distance(image, m.xyz.at(other)));
                }
        if (nearest == HUGE_VAL) {
            for (const auto& [other, y] : m.xyz) nearest = std::min(nearest, distance(image, y));
        }
        if (nearest > largest || worst == 0) {
            largest = nearest;
            worst = node;
        }
    }
    const auto ext = m.external_of.find(worst);
    const double relative = size > 0 ? largest / size : 0;
    const Vec& at = m.xyz.at(worst);
    std::printf("mirror: largest mirror distance %.6g at node %d (%.6g %.6g %.6g), %.3g of the largest dimension %.6g\n",
                largest, ext != m.external_of.end() ? ext->second : worst, at[0], at[1], at[2], relative, size);
    if (relative > limit) {
        std::printf("MIRROR DISTANCE %.3g OF THE LARGEST DIMENSION EXCEEDS %.3g\n", relative, limit);
        return 1;
    }
    return 0;
}

// The faces of the solid element types, each as its nodes (local, from 1)
// round the face, corners and midpoints in turn.
std::vector<std::vector<int>> faces_of(int type) {
    switch (type) {
    case 20:
        return {{7, 8, 1, 9, 13, 20, 19, 12}, {5, 11, 17, 16, 15, 10, 3, 4}, {1, 2, 3, 10, 15, 14, 13, 9},
                {7, 12, 19, 18, 17, 11, 5, 6}, {7, 6, 5, 4, 3, 2, 1, 8},       {19, 20, 13, 14, 15, 16, 17, 18}};
    case 21: return {{5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}, {1, 4, 3, 2}};
    case 30:
        return {{3, 4, 5, 9, 14, 13, 12, 8}, {5, 6, 1, 7, 10, 15, 14, 9}, {1, 2, 3, 8, 12, 11, 10, 7},
                {1, 2, 3, 4, 5, 6},          {14, 13, 12, 11, 10, 15}};
    case 32: return {{2, 3, 6, 5}, {3, 1, 4, 6}, {1, 2, 5, 4}, {1, 2, 3}, {6, 5, 4}};
    default: return {};
    }
}

// Shape functions of a face at (u, v): the quadrilaterals on [-1, 1]^2 with
// their nodes round the face from corner (-1, -1), the triangles in area
// coordinates 1 - u - v, u, v of their corners.
std::vector<double> face_shape(std::size_t count, double u, double v) {
    switch (count) {
    case 8: {
        constexpr std::array<std::array<int, 2>, 8> c{{{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};
        std::vector<double> N;
        for (const auto& k : c) {
            if (k[0] == 0) {
                N.push_back(0.5 * (1 - u * u) * (1 + k[1] * v));
            } else if (k[1] == 0) {
                N.push_back(0.5 * (1 - v * v) * (1 + k[0] * u));
            } else {
                N.push_back(0.25 * (1 + k[0] * u) * (1 + k[1] * v) * (k[0] * u + k[1] * v - 1));
            }
        }
        return N;
    }
    case 4: return {0.25 * (1 - u) * (1 - v), 0.25 * (1 + u) * (1 - v), 0.25 * (1 + u) * (1 + v), 0.25 * (1 - u) * (1 + v)};
    case 6: {
        const double L1 = 1 - u - v, L2 = u, L3 = v;
        return {L1 * (2 * L1 - 1), 4 * L1 * L2, L2 * (2 * L2 - 1), 4 * L2 * L3, L3 * (2 * L3 - 1), 4 * L3 * L1};
    }
    case 3: return {1 - u - v, u, v};
    default: return {};
    }
}

// The integral over the face of the pressure interpolated from its node values.
double face_integral(const std::vector<Vec>& x, const std::vector<double>& p) {
    const std::size_t n = x.size();
    const auto point = [&](double u, double v, Vec& at, double& value) {
        const std::vector<double> N = face_shape(n, u, v);
        at = {};
        value = 0;
        for (std::size_t k = 0; k < n; ++k) {
            for (std::size_t j = 0; j < 3; ++j) at[j] += N[k] * x[k][j];
            value += N[k] * p[k];
        }
    };
    const auto area_and_value = [&](double u, double v, double& value) {
        constexpr double h = 1e-4;
        Vec a, b, c, d, here;
        double ignore = 0;
        point(u + h, v, a, ignore);
        point(u - h, v, b, ignore);
        point(u, v + h, c, ignore);
        point(u, v - h, d, ignore);
        point(u, v, here, value);
        Vec du{}, dv{};
        for (std::size_t j = 0; j < 3; ++j) {
            du[j] = (a[j] - b[j]) / (2 * h);
            dv[j] = (c[j] - d[j]) / (2 * h);
        }
        const Vec cross{du[1] * dv[2] - du[2] * dv[1], du[2] * dv[0] - du[0] * dv[2], du[0] * dv[1] - du[1] * dv[0]};
        return std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
    };
    double sum = 0, value = 0;
    if (n == 8 || n == 4) {
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j) {
                const double area = area_and_value(kGauss[i], kGauss[j], value);
                sum += kGaussWeight[i] * kGaussWeight[j] * area * value;
            }
    } else {
        for (const TrianglePoint& q : kTriangle) {
            const double area = area_and_value(q.r, q.s, value);
            sum += 0.5 * q.w * area * value;
        }
    }
    return sum;
}

// The face of a solid's side code: one decimal digit per face of six, face 1
// the leftmost (100000 face 1 ... 1 face 6, a prism's five faces the first
// five), the loaded face's digit 1. 0 for a code that names no single face.
int face_of_code(int code, std::size_t faces) {
    int face = 0;
    for (std::size_t k = faces; k >= 1; --k, code /= 10) {
        const int digit = code % 10;
        if (digit > 1 || (digit == 1 && face != 0)) return 0;
        if (digit == 1) face = static_cast<int>(k);
    }
    return code == 0 ? face : 0;
}

// BEUSLO: load case, load type, complex, layer, element, value count, an
// integration-point word, the side code, then the pressures at the face's
// nodes.
int sum_pressures(const std::vector<Record>& records, const Mesh& m) {
    std::map<int, std::pair<int, double>> cases;
    int unplaced = 0;
    for (const Record& r : records) {
        if (r.name != "BEUSLO" || r.values.size() < 8) continue;
        const auto& v = r.values;
        const int lc = static_cast<int>(v[0]);
        const auto it = m.elements.find(static_cast<int>(v[4]));
        const std::size_t count = static_cast<std::size_t>(v[5]);
        const std::vector<std::vector<int>> faces = it != m.elements.end() ? faces_of(it->second.type)
                                                                            : std::vector<std::vector<int>>{};
        const int face = face_of_code(static_cast<int>(v[7]), 6);
        if (face < 1 || face > static_cast<int>(faces.size()) ||
            faces[static_cast<std::size_t>(face - 1)].size() != count || v.size() < 8 + count) {
            std::printf("PRESSURE NOT ON A FACE: load case %d element %d side code %d, %zu values\n", lc,
                        it != m.elements.end() ? it->second.external : 0, static_cast<int>(v[7]), count);
            ++unplaced;
            continue;
        }
        std::vector<Vec> x;
        for (const int local : faces[static_cast<std::size_t>(face - 1)])
            x.push_back(m.xyz.at(it->second.nodes[static_cast<std::size_t>(local - 1)]));
        const std::vector<double> p(v.begin() + 8, v.begin() + 8 + static_cast<long>(count));
        auto& [faces_loaded, sum] = cases[lc];
        ++faces_loaded;
        sum += face_integral(x, p);
    }
    for (const auto& [lc, c] : cases)
        std::printf("pressure: load case %d, %d faces, resultant %.6g\n", lc, c.first, c.second);
    if (cases.empty()) std::printf("pressure: no pressures\n");
    return unplaced == 0 ? 0 : 1;
}

// The nodes that share their place with another node (the two faces of a crack).
std::set<int> shared_nodes(const Mesh& m) {
    std::vector<std::pair<Vec, int>> sorted;
    for (const auto& [node, x] : m.xyz) sorted.emplace_back(x, node);
    std::sort(sorted.begin(), sorted.end());
    std::set<int> shared;
    for (std::size_t i = 0; i < sorted.size(); ++i)
        for (std::size_t j = i + 1; j < sorted.size() && sorted[j].first[0] - sorted[i].first[0] <= 1e-6; ++j)
            if (distance(sorted[i].first, sorted[j].first) <= 1e-6) {
                shared.insert(sorted[i].second);
                shared.insert(sorted[j].second);
            }
    return shared;
}

// The smallest Jacobian ratio (smallest over largest determinant at the
// Gauss points) of the solids outside the crack-tip ring, those with no node
// at a crack-front node's place (either crack face's copy of it); with FACES
// only those of them with a node on a crack face. Below LIMIT the status is 1.
int check_ratio(const std::vector<Record>& records, const Mesh& m, double limit, bool faces) {
    std::vector<Vec> front;
    for (const Record& r : records) {
        if (r.name != "ACFD" || r.values.size() < 8) continue;
        const auto in = m.internal_of.find(static_cast<int>(r.values[1]));
        if (in != m.internal_of.end() && m.xyz.contains(in->second)) front.push_back(m.xyz.at(in->second));
    }
    const auto at_front = [&](const Element& e) {
        for (const int node : e.nodes)
            for (const Vec& f : front)
                if (distance(m.xyz.at(node), f) <= 1e-6) return true;
        return false;
    };
    const std::set<int> shared = faces ? shared_nodes(m) : std::set<int>();
    const auto on_face = [&](const Element& e) {
        return std::any_of(e.nodes.begin(), e.nodes.end(), [&](int node) { return shared.contains(node); });
    };
    int counted = 0, worst_element = 0;
    double worst = HUGE_VAL;
    for (const auto& [internal, e] : m.elements) {
        if (node_count(e.type) == 0 || at_front(e) || (faces && !on_face(e))) continue;
        ++counted;
        const auto [least, most] = determinant_range(m, e);
        const double ratio = most > 0 ? least / most : 0.0;
        if (ratio < worst) {
            worst = ratio;
            worst_element = e.external;
        }
    }
    std::printf("%s: %d solids outside the crack-tip ring%s (%zu front nodes), smallest Jacobian ratio %.4g in "
                "element %d\n", faces ? "faceratio" : "ratio", counted, faces ? " on the crack faces" : "",
                front.size(), counted ? worst : 0.0, worst_element);
    if (counted > 0 && worst < limit) {
        std::printf("JACOBIAN RATIO %.4g IS BELOW %.4g\n", worst, limit);
        return 1;
    }
    return 0;
}

void print_front(const std::vector<Record>& records, const Mesh& m) {
    for (const Record& r : records) {
        if (r.name != "ACFD" || r.values.size() < 8) continue;
        const auto& v = r.values;
        const int external = static_cast<int>(v[1]);
        const auto in = m.internal_of.find(external);
        const auto at = in != m.internal_of.end() ? m.xyz.find(in->second) : m.xyz.end();
        const Vec x = at != m.xyz.end() ? at->second : Vec{};
        std::printf("front %d node %d at %.7g %.7g %.7g direction %.7g %.7g %.7g\n", static_cast<int>(v[0]), external,
                    x[0], x[1], x[2], v[5], v[6], v[7]);
    }
}

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s FILE [jacobian] [mirror PX PY PZ NX NY NZ [LIMIT]] [ratio [LIMIT]] [faceratio [LIMIT]] [pressure] [front]\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage(argv[0]);
    std::vector<Record> records;
    if (!read_records(argv[1], records)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const Mesh m = mesh_of(records);
    int status = 0;
    for (int k = 2; k < argc; ++k) {
        const std::string check = argv[k];
        if (check == "jacobian") {
            status |= check_jacobians(m);
        } else if (check == "mirror") {
            if (k + 6 >= argc) return usage(argv[0]);
            Vec p{}, n{};
            for (std::size_t j = 0; j < 3; ++j) p[j] = std::strtod(argv[k + 1 + static_cast<int>(j)], nullptr);
            for (std::size_t j = 0; j < 3; ++j) n[j] = std::strtod(argv[k + 4 + static_cast<int>(j)], nullptr);
            k += 6;
            double limit = 1e-4;
            char* end = nullptr;
            if (k + 1 < argc) {
                const double given = std::strtod(argv[k + 1], &end);
                if (end != argv[k + 1] && *end == '\0') {
                    limit = given;
                    ++k;
                }
            }
            status |= check_mirror(m, p, n, limit);
        } else if (check == "ratio" || check == "faceratio") {
            double limit = 0.0;
            char* end = nullptr;
            if (k + 1 < argc) {
                const double given = std::strtod(argv[k + 1], &end);
                if (end != argv[k + 1] && *end == '\0') {
                    limit = given;
                    ++k;
                }
            }
            status |= check_ratio(records, m, limit, check == "faceratio");
        } else if (check == "pressure") {
            status |= sum_pressures(records, m);
        } else if (check == "front") {
            print_front(records, m);
        } else {
            return usage(argv[0]);
        }
    }
    return status;
}

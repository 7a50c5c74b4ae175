// What the hidden-line module draws of polygons and lines that hide each
// other, seen through a recording driver: the area each polygon's visible
// pieces fill, and the length of each line that is drawn. And the cube on
// the virtual display, drawn as lines only and with its faces.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/drivers/device_table.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/hidden/hidden_store.h"
#include "graphics/kernel/hidden_lines.h"
#include "graphics/kernel/kernel_state.h"
#include "platform/virtual_display.h"
#include "platform/windows.h"
#include "tests/graphics/kernel/graphics_fixture.h"
#include "tests/support/run_log_fixture.h"
#include "tests/support/scratch_directory.h"

namespace vantel {
namespace {

using testing_support::driver_record;
using testing_support::DriverCall;

constexpr int kScreenSlot = 57;  // device type 72

struct P {
    float x, y, z = 0.0f;
};

// POLY3 of points given in hidden-line units (the default window: window x 1000), in colour COLOUR.
void polygon(const std::vector<P>& points, int colour) {
    std::vector<float> x, y, z;
    for (const P& p : points) {
        x.push_back(p.x / 1000.0f);
        y.push_back(p.y / 1000.0f);
        z.push_back(p.z / 1000.0f);
    }
    COTIND(colour);
    POLY3(x, y, z, static_cast<int>(points.size()), 1);
}

void segment(P a, P b, int colour) {
    COTIND(colour);
    LINE3(a.x / 1000.0f, a.y / 1000.0f, a.z / 1000.0f, 0);
    LINE3(b.x / 1000.0f, b.y / 1000.0f, b.z / 1000.0f, 1);
}

std::vector<P> square(float x, float y, float d, float z = 0.0f) {
    return {{x, y, z}, {x + d, y, z}, {x + d, y + d, z}, {x, y + d, z}};
}

using Vec = std::array<float, 3>;

// Corner P of the unit cube seen along (1, 1.3, 1.7), scaled by SCALE about CENTRE.
Vec cube_view(const Vec& p, float scale, float centre) {
    const auto unit = [](const Vec& a) {
        const float l = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        return Vec{a[0] / l, a[1] / l, a[2] / l};
    };
    const auto cross = [](const Vec& a, const Vec& b) {
        return Vec{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    const auto dot = [](const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    const Vec w = unit({1.0f, 1.3f, 1.7f});
    const Vec u = unit(cross({0.0f, 0.0f, 1.0f}, w));
    const Vec v = cross(w, u);
    const Vec q{p[0] - 0.5f, p[1] - 0.5f, p[2] - 0.5f};
    return Vec{centre + scale * dot(q, u), centre + scale * dot(q, v), centre + scale * dot(q, w)};
}
// Whether a face of the unit cube with outward NORMAL is turned to that viewer.
bool turned_to_viewer(const Vec& normal) { return 1.0f * normal[0] + 1.3f * normal[1] + 1.7f * normal[2] > 0.0f; }

class HiddenResolution : public testing_support::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        testing_support::record_slot(kScreenSlot);
        driver_record().open_answer = {4, 0, 1};
        NITDEV(72);
        BGNPIC(1);
        NITHID();
    }
    void TearDown() override {
        CLSALL();
        GraphicsFixture::TearDown();
    }
    // Runs INSHID with first option OPTION and gathers what was drawn: per
    // colour the area of the filled outlines (hidden-line units) and the
    // length of the lines.
    void run(int option) {
        COTIND(1);
        calls().clear();
        const std::array<int, 2> options{option, 0};
        INSHID(options, 2);
        areas.clear();
        lengths.clear();
        draws.clear();
        pieces.clear();
        int colour = 1;
        std::vector<std::array<float, 2>> outline;
        std::array<float, 2> at{};
        const auto close_outline = [&] {
            if (outline.size() >= 3) {
                double a = 0.0;
                for (std::size_t i = 0; i < outline.size(); ++i) {
                    const auto& p = outline[i];
                    const auto& q = outline[(i + 1) % outline.size()];
                    a += static_cast<double>(p[0]) * q[1] - static_cast<double>(q[0]) * p[1];
                }
                areas[colour] += static_cast<float>(std::fabs(a) / 2.0) * 1e6f;
                ++pieces[colour];
            }
            outline.clear();
        };
        for (const DriverCall& c : driver_record().calls) {
            if (c.is_order(11, 0)) colour = c.params[0];
            const bool move = c.is_order(5, 1), draw = c.is_order(5, 3);
            if (!move && !draw) {
                if (c.function == 2 && !outline.empty() && polygons) close_outline();
                continue;
            }
            const std::array<float, 2> p{std::bit_cast<float>(c.params[0]), std::bit_cast<float>(c.params[1])};
            if (polygons) {
                if (move) close_outline();
                outline.push_back(p);
            } else if (draw) {
                lengths[colour] += std::hypot(p[0] - at[0], p[1] - at[1]) * 1000.0f;
                ++draws[colour];
            }
            at = p;
        }
        if (polygons) close_outline();
    }
    bool polygons = true;  // what run() gathers: filled outlines or line lengths
    std::map<int, float> areas;
    std::map<int, int> pieces;
    std::map<int, float> lengths;
    std::map<int, int> draws;
};

// --- Polygons against polygons ----------------------------------------------------------------

TEST_F(HiddenResolution, PolygonsShowWhatNoNearerPolygonCovers) {
    struct Case {
        std::string name;
        std::vector<std::vector<P>> polygons;  // colours 2, 3, ...
        std::map<int, float> areas;
        std::map<int, int> pieces;
    };
    const auto tilted = [](float x, float y, float d, float shift) {
        // The plane z = 2/3 (x - 100) - SHIFT.
        std::vector<P> out = square(x, y, d);
        for (P& p : out) p.z = 2.0f / 3.0f * (p.x - 100.0f) - shift;
        return out;
    };
    const std::vector<Case> cases{
        {"disjoint boxes", {square(100, 100, 200, 0), square(500, 500, 200, 100)}, {{2, 40000}, {3, 40000}}, {{2, 1}, {3, 1}}},
        {"one wholly behind the other's plane", {tilted(100, 100, 300, 0), tilted(200, 200, 300, 50)},
         {{2, 90000}, {3, 50000}}, {{2, 1}, {3, 1}}},
        {"coplanar: the higher number hides", {square(100, 100, 200), square(200, 200, 200)}, {{2, 30000}, {3, 40000}},
         {{2, 1}, {3, 1}}},
        {"passing through each other", {square(100, 100, 200),
                                        {{150, 150, -100}, {350, 150, 100}, {350, 250, 100}, {150, 250, -100}}},
         {{2, 35000}, {3, 10000}}, {{2, 1}, {3, 1}}},
        {"a small one in front leaves a hole", {square(100, 100, 400, 0), square(200, 200, 100, 100)},
         {{2, 150000}, {3, 10000}}, {{2, 2}, {3, 1}}},
        {"a sliver is not drawn", {square(100, 100, 200, 0), {{100.02f, 50, 100}, {400, 50, 100}, {400, 400, 100}, {100.02f, 400, 100}}},
         {{3, 350 * 299.98f}}, {{3, 1}}},
    };
    for (const Case& c : cases) {
        NITHID();
        for (std::size_t i = 0; i < c.polygons.size(); ++i) polygon(c.polygons[i], static_cast<int>(i) + 2);
        ASSERT_EQ(HIDSTO().polygon_count, static_cast<int>(c.polygons.size())) << c.name;
        run(0);
        EXPECT_EQ(pieces, c.pieces) << c.name;
        for (const auto& [colour, area] : c.areas) EXPECT_NEAR(areas[colour], area, 2.0f) << c.name << ", colour " << colour;
        EXPECT_TRUE(errors().empty()) << c.name;
    }
}

TEST_F(HiddenResolution, AFullyCoveredPolygonIsMarkedAndNoLongerACandidate) {
    polygon(square(100, 100, 400, 100), 2);  // in front of everything
    polygon(square(200, 200, 100, 50), 3);   // covered by 1
    polygon(square(150, 150, 300, 0), 4);    // behind both
    run(0);
    EXPECT_EQ(pieces.count(3), 0u);
    EXPECT_EQ(pieces[4], 0);
    EXPECT_EQ(HIDSTO().orders[2].exclusion, -1);
    std::vector<int> list(3);
    int count = 0;
    HIDCND(3, list, count);
    list.resize(static_cast<std::size_t>(count));
    EXPECT_EQ(std::count(list.begin(), list.end(), 2), 0);
}

// --- Lines against polygons ---------------------------------------------------------------------

TEST_F(HiddenResolution, LinesAreDrawnWhereNoPolygonLiesInFront) {
    struct Case {
        std::string name;
        P a, b;
        float drawn;  // length
        bool any;     // anything drawn
    };
    const std::vector<Case> cases{
        {"in front of the plane", {50, 200, 10}, {450, 200, 10}, 400, true},
        {"in the plane", {50, 200, 0}, {450, 200, 0}, 400, true},
        {"an edge of the polygon", {100, 100, 0}, {300, 100, 0}, 200, true},
        {"through the polygon", {50, 200, -100}, {450, 200, 100}, 250, true},
        {"behind, across", {50, 200, -10}, {450, 200, -10}, 200, true},
        {"along the outline, behind", {100, 100, -10}, {300, 100, -10}, 0, false},
        {"through a vertex without entering", {250, 50, -10}, {350, 150, -10}, 100 * std::sqrt(2.0f), true},
        {"seen end on behind", {200, 200, -50}, {200, 200, -10}, 0, false},
        {"seen end on beside", {500, 500, -50}, {500, 500, -10}, 0, true},
        {"in a cell without polygons", {700, 700, -10}, {900, 800, -10}, std::hypot(200.0f, 100.0f), true},
    };
    polygons = false;
    for (const Case& c : cases) {
        NITHID();
        polygon(square(100, 100, 200), 2);
        segment(c.a, c.b, 3);
        run(99);
        EXPECT_NEAR(lengths[3], c.drawn, 0.5f) << c.name;
        EXPECT_EQ(draws[3] > 0, c.any) << c.name;
        EXPECT_EQ(lengths.count(2), 0u) << c.name;
    }
}

// --- A closed solid -------------------------------------------------------------------------------

// A cube whose sides are divided into 3 x 3 squares, seen obliquely: the faces
// turned to the viewer tile its outline exactly and hide every face turned
// away, although all of them meet at shared edges and corners.
TEST_F(HiddenResolution, ASubdividedCubeShowsExactlyItsFrontFaces) {
    const auto view = [](const Vec& p) {
        const Vec q = cube_view(p, 300.0f, 500.0f);
        return P{q[0], q[1], q[2]};
    };
    // The squares, counter-clockwise seen from outside; front ones in colour 2, back ones in 3.
    struct Square {
        std::vector<P> corners;
        bool front;
    };
    std::vector<Square> squares;
    constexpr int k = 3;
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            Vec normal{};
            normal[static_cast<std::size_t>(axis)] = side == 0 ? -1.0f : 1.0f;
            const std::size_t a1 = static_cast<std::size_t>((axis + 1) % 3), a2 = static_cast<std::size_t>((axis + 2) % 3);
            for (int i = 0; i < k; ++i) {
                for (int j = 0; j < k; ++j) {
                    std::array<Vec, 4> c{};
                    const std::array<std::array<int, 2>, 4> steps{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
                    for (std::size_t n = 0; n < 4; ++n) {
                        c[n][static_cast<std::size_t>(axis)] = static_cast<float>(side);
                        c[n][a1] = static_cast<float>(i + steps[n][0]) / k;
                        c[n][a2] = static_cast<float>(j + steps[n][1]) / k;
                    }
                    // (a1, a2, axis) is right-handed: counter-clockwise seen from the + side.
                    if (side == 0) std::swap(c[1], c[3]);
                    Square s;
                    for (const Vec& p : c) s.corners.push_back(view(p));
                    s.front = turned_to_viewer(normal);
                    squares.push_back(s);
                }
            }
        }
    }
    const auto area_of = [](const std::vector<P>& c) {
        float a = 0.0f;
        for (std::size_t i = 0; i < c.size(); ++i) a += c[i].x * c[(i + 1) % c.size()].y - c[(i + 1) % c.size()].x * c[i].y;
        return std::fabs(a) / 2.0f;
    };
    float front_area = 0.0f, front_edges = 0.0f;
    for (const Square& s : squares) {
        if (!s.front) continue;
        front_area += area_of(s.corners);
        for (std::size_t i = 0; i < 4; ++i) {
            front_edges += std::hypot(s.corners[(i + 1) % 4].x - s.corners[i].x, s.corners[(i + 1) % 4].y - s.corners[i].y);
        }
    }
    BFACEV(1);
    for (const Square& s : squares) polygon(s.corners, s.front ? 2 : 3);
    ASSERT_EQ(HIDSTO().polygon_count, 6 * k * k);
    run(0);
    EXPECT_NEAR(areas[2], front_area, 0.001f * front_area);
    EXPECT_LT(areas[3], 1.0f);

    // The edges of every square, drawn as lines: those of the squares turned away are hidden.
    NITHID();
    BFACEV(1);
    for (const Square& s : squares) {
        polygon(s.corners, s.front ? 2 : 3);
        for (std::size_t i = 0; i < 4; ++i) segment(s.corners[i], s.corners[(i + 1) % 4], s.front ? 4 : 5);
    }
    polygons = false;
    run(99);
    EXPECT_NEAR(lengths[4], front_edges, 0.001f * front_edges);
    // Edges of back squares show only where they are edges of front squares too (the outline).
    float outline = 0.0f;
    const auto same = [](const P& a, const P& b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) < 0.01f; };
    for (const Square& b : squares) {
        if (b.front) continue;
        for (std::size_t i = 0; i < 4; ++i) {
            const P& p0 = b.corners[i];
            const P& p1 = b.corners[(i + 1) % 4];
            const bool shared = std::any_of(squares.begin(), squares.end(), [&](const Square& f) {
                if (!f.front) return false;
                for (std::size_t j = 0; j < 4; ++j) {
                    if (same(f.corners[j], p1) && same(f.corners[(j + 1) % 4], p0)) return true;
                }
                return false;
            });
            if (shared) outline += std::hypot(p1.x - p0.x, p1.y - p0.y);
        }
    }
    EXPECT_GT(outline, 0.0f);
    EXPECT_NEAR(lengths[5], outline, 0.001f * front_edges);
}

// --- The cube on the virtual display -----------------------------------------------------------

class HiddenCube : public testing_support::RunLogFixture {
protected:
    void SetUp() override {
        RunLogFixture::SetUp();
        reset_window_system();
        reset_virtual_display();
        reset_driver_entries();
        reset_device_table();
        set_screen_output_directory(scratch.dir().string());
        TAVO();
    }
    void TearDown() override {
        CLSALL();
        set_screen_output_directory(std::nullopt);
        TAVO();
        reset_virtual_display();
        reset_window_system();
        RunLogFixture::TearDown();
    }

    static Vec view(const Vec& p) { return cube_view(p, 0.3f, 0.5f); }
    struct Face {
        std::array<Vec, 4> corners;
        int colour;
    };
    // Counter-clockwise seen from outside, colours 2 to 7; the first three face the viewer.
    const std::vector<Face> faces{
        {{{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}}, 2},
        {{{{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}}, 3},
        {{{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}}, 4},
        {{{{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}}, 5},
        {{{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}}, 6},
        {{{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}}, 7},
    };
    // The twelve edges: three at the nearest corner, three at the farthest, six around.
    static std::vector<std::array<Vec, 2>> edges() {
        std::vector<std::array<Vec, 2>> out;
        for (int axis = 0; axis < 3; ++axis) {
            for (int a = 0; a < 2; ++a) {
                for (int b = 0; b < 2; ++b) {
                    Vec p{}, q{};
                    p[static_cast<std::size_t>((axis + 1) % 3)] = q[static_cast<std::size_t>((axis + 1) % 3)] = static_cast<float>(a);
                    p[static_cast<std::size_t>((axis + 2) % 3)] = q[static_cast<std::size_t>((axis + 2) % 3)] = static_cast<float>(b);
                    q[static_cast<std::size_t>(axis)] = 1.0f;
                    out.push_back({p, q});
                }
            }
        }
        return out;
    }

    // Captures the cube on the dummy device and draws it with first option OPTION on the screen.
    void draw(int option) {
        NITDEV(1);
        BGNPIC(1);
        NITHID();
        BFACEV(1);
        for (const Face& f : faces) {
            std::array<float, 4> x{}, y{}, z{};
            for (std::size_t i = 0; i < 4; ++i) {
                const Vec p = view(f.corners[i]);
                x[i] = p[0];
                y[i] = p[1];
                z[i] = p[2];
            }
            COTIND(f.colour);
            POLY3(x, y, z, 4, 1);
        }
        COTIND(8);
        for (const auto& e : edges()) {
            const Vec a = view(e[0]), b = view(e[1]);
            LINE3(a[0], a[1], a[2], 0);
            LINE3(b[0], b[1], b[2], 1);
        }
        ENDPIC();
        ASSERT_EQ(HIDSTO().polygon_count, 6);

        NITDEV(72);
        const std::array<float, 7> r{1, 0, 0, 1, 1, 0, 0.5f}, g{0, 1, 0, 1, 0, 1, 0.5f}, b{0, 0, 1, 0, 1, 1, 0.5f};
        COTRGB(2, r, g, b, 7);
        BGNPIC(2);
        const std::array<int, 2> options{option, 0};
        INSHID(options, 2);
        ENDPIC();
        ASSERT_TRUE(read_png((scratch.dir() / "window-01.png").string(), width, height, rgb));
    }
    // The colour of the pixel at window point P (612 pixels to the unit, rows from the top).
    Rgb pixel(const Vec& p, int dx = 0, int dy = 0) const {
        const int column = static_cast<int>(p[0] * 612.0f + 0.5f) + dx;
        const int row = 612 - static_cast<int>(p[1] * 612.0f + 0.5f) + dy;
        const std::size_t at =
            3 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column));
        return {static_cast<std::uint8_t>(rgb[at]), static_cast<std::uint8_t>(rgb[at + 1]),
                static_cast<std::uint8_t>(rgb[at + 2])};
    }
    // Whether a pixel of the edge colour lies within a pixel of window point P.
    bool edge_at(const Vec& p) const {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (pixel(p, dx, dy) == Rgb{127, 127, 127}) return true;
            }
        }
        return false;
    }
    static Vec middle(const std::array<Vec, 2>& e) {
        const Vec a = view(e[0]), b = view(e[1]);
        return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
    }
    int count_of(const Rgb& colour) const {
        int n = 0;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
            if (Rgb{static_cast<std::uint8_t>(rgb[i]), static_cast<std::uint8_t>(rgb[i + 1]),
                    static_cast<std::uint8_t>(rgb[i + 2])} == colour) {
                ++n;
            }
        }
        return n;
    }
    testing_support::ScratchDirectory scratch;
    int width = 0, height = 0;
    std::string rgb;
};

TEST_F(HiddenCube, LinesOnlyShowTheOutlineAndTheNearestCorner) {
    draw(99);
    for (const auto& e : edges()) {
        const bool farthest = e[0] == Vec{0, 0, 0};
        const bool nearest = e[1] == Vec{1, 1, 1};
        const Vec m = middle(e);
        EXPECT_EQ(edge_at(m), !farthest) << "edge through (" << m[0] << ", " << m[1] << ")" << (nearest ? " at the nearest corner" : "");
    }
    for (const Rgb& face : {Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255}}) EXPECT_EQ(count_of(face), 0);
}

TEST_F(HiddenCube, FacesShowOnlyTheThreeNearFaces) {
    draw(0);
    const std::array<Rgb, 6> colours{Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255},
                                     Rgb{255, 255, 0}, Rgb{255, 0, 255}, Rgb{0, 255, 255}};
    for (std::size_t i = 0; i < 3; ++i) {
        Vec centre{};
        for (const Vec& c : faces[i].corners) {
            const Vec p = view(c);
            for (std::size_t j = 0; j < 3; ++j) centre[j] += p[j] / 4.0f;
        }
        EXPECT_EQ(pixel(centre), colours[i]) << "face of colour " << faces[i].colour;
        EXPECT_GT(count_of(colours[i]), 1000) << "face of colour " << faces[i].colour;
    }
    for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(count_of(colours[i]), 0) << "back face of colour " << faces[i].colour;
    for (const auto& e : edges()) EXPECT_EQ(edge_at(middle(e)), (e[0] != Vec{0, 0, 0}));
}

}  // namespace
}  // namespace vantel

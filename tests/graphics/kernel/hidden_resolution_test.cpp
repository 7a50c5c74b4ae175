// What the hidden-line module draws of polygons and lines that hide each
// other, seen through a recording driver: the area each polygon's visible
// pieces fill, and the length of each line that is drawn. And the cube on
// the virtual display, drawn as lines only and with its faces, and a meshed
// ellipsoid whose edges show over its faces.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/hidden/hidden_store.h"
#include "graphics/kernel/hidden_lines.h"
#include "graphics/kernel/kernel_state.h"
#include "tests/graphics/kernel/graphics_fixture.h"
#include "tests/graphics/kernel/hidden_screen_fixture.h"

namespace vantel::hidden_resolution_test {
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

using testing_support::cube_view;
using testing_support::Vec;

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
        shortest.clear();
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
                const float length = std::hypot(p[0] - at[0], p[1] - at[1]) * 1000.0f;
                lengths[colour] += length;
                ++draws[colour];
                shortest[colour] = std::min(shortest.count(colour) != 0 ? shortest[colour] : length, length);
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
    std::map<int, float> shortest;  // the shortest line drawn, per colour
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
        {"in front but for a sliver at its start", {150, 150, -0.06f}, {250, 250, 100}, 100 * std::sqrt(2.0f), true},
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

// A flat mesh of 10 x 10 squares 40 wide, in the plane z = 200 + SX x + SY
// y, with each square's outline drawn LIFT in front of it (behind where
// LIFT is negative), and with COVER a square in front of part of it. With
// SPREAD each square's own plane is turned about the line through its
// middle by SPREAD along y, one way and the other in turn, as rounding
// turns the planes of small faces: no bound over all the planes holds the
// lines in front, but each line lies in the planes of the squares near it.
// Where no polygon can hide a line (lines_in_front), drawing every piece
// whole gives what the clipping gives, piece for piece; elsewhere the
// clipping is needed, and leaves some line out.
TEST_F(HiddenResolution, LinesNoPolygonCanHideAreDrawnAsTheClippingDrawsThem) {
    struct Case {
        std::string name;
        float sx, sy, lift;
        bool cover;
        bool in_front;
        float spread = 0.0f;
    };
    const std::vector<Case> cases{
        {"face on, outlines in the mesh", 0.0f, 0.0f, 0.0f, false, true},
        {"tilted, outlines in the mesh", 0.3f, -0.2f, 0.0f, false, true},
        // Each square's side at its least x runs level in depth, at its
        // farthest; face on, every outline lies level with its square's back.
        {"tilted along x alone, outlines in the mesh", 0.3f, 0.0f, 0.0f, false, true},
        {"face on, outlines behind within the margin of the plane", 0.0f, 0.0f, -0.02f, false, true},
        {"tilted, outlines in front", 0.3f, -0.2f, 5.0f, false, true},
        {"tilted, outlines behind within the margin of the plane", 0.3f, -0.2f, -0.02f, false, true},
        {"tilted, outlines behind", 0.3f, -0.2f, -1.0f, false, false},
        {"face on, a square in front", 0.0f, 0.0f, 0.0f, true, false},
        {"tilted, the squares' planes spread", 0.3f, -0.2f, 0.0f, false, true, 5.0e-4f},
        {"tilted, the planes spread, outlines behind", 0.3f, -0.2f, -0.5f, false, false, 5.0e-4f},
        {"face on, the planes spread, a square in front", 0.0f, 0.0f, 0.0f, true, false, 5.0e-4f},
    };
    for (const Case& c : cases) {
        NITHID();
        const auto at = [&c](float x, float y, float lift) { return P{x, y, 200.0f + c.sx * x + c.sy * y + lift}; };
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 10; ++j) {
                const float x = 100.0f + 40.0f * static_cast<float>(i), y = 100.0f + 40.0f * static_cast<float>(j);
                const float turn = (i + j) % 2 == 0 ? c.spread : -c.spread;
                const auto corner = [&](float cx, float cy) {
                    P p = at(cx, cy, 0.0f);
                    p.z += turn * (cy - y - 20.0f);
                    return p;
                };
                polygon({corner(x, y), corner(x + 40.0f, y), corner(x + 40.0f, y + 40.0f), corner(x, y + 40.0f)}, 2);
                const std::array<P, 5> outline{at(x, y, c.lift), at(x + 40.0f, y, c.lift),
                                               at(x + 40.0f, y + 40.0f, c.lift), at(x, y + 40.0f, c.lift),
                                               at(x, y, c.lift)};
                for (std::size_t k = 0; k < 4; ++k) segment(outline[k], outline[k + 1], 3);
            }
        }
        if (c.cover) polygon(square(300, 300, 100, 400), 4);
        EXPECT_EQ(lines_in_front(), c.in_front) << c.name;
        HIDCTL(0);
        HIDPRE();
        // The moves and draws sent, in order.
        const auto sent = [this](void (*draw)()) {
            calls().clear();
            draw();
            std::vector<std::vector<std::int32_t>> points;
            for (const DriverCall& d : driver_record().calls) {
                if (d.is_order(5, 1) || d.is_order(5, 3)) points.push_back(d.params);
            }
            return points;
        };
        const auto clipped = sent(HIDLNS);
        const auto whole = sent(draw_line_pieces);
        EXPECT_EQ(whole.size(), 2u * static_cast<std::size_t>(HIDSTO().line_count)) << c.name;
        if (c.in_front) {
            EXPECT_EQ(clipped, whole) << c.name;
        } else {
            EXPECT_LT(clipped.size(), whole.size()) << c.name;
        }
    }
}

// Where one polygon covers a line on the screen: the cuts HIDLNX gives for
// a line against the square 100..300, its outline closed, with crossings
// near the line's ends not counted.
TEST_F(HiddenResolution, AnOutlineCoversALineWhereItRunsInsideOrAlongIt) {
    struct Case {
        std::string name;
        std::array<float, 2> a, b;
        bool covered;
        std::vector<float> cuts;  // negative count: starting covered
        int count;
    };
    const std::vector<Case> cases{
        {"across", {50, 200}, {350, 200}, false, {1.0f / 6, 5.0f / 6}, 2},
        {"out from inside", {200, 200}, {350, 200}, false, {2.0f / 3}, -1},
        {"inside", {150, 150}, {250, 250}, true, {}, 0},
        {"along an edge", {100, 100}, {300, 100}, true, {}, 0},
        {"along an edge and beyond", {50, 100}, {350, 100}, false, {1.0f / 6, 5.0f / 6}, 2},
        {"within a hundredth beside an edge", {50, 99.995f}, {350, 99.995f}, false, {1.0f / 6, 5.0f / 6}, 2},
        {"corner to corner", {50, 50}, {350, 350}, false, {1.0f / 6, 5.0f / 6}, 2},
        {"through a corner without entering", {250, 50}, {350, 150}, false, {}, 0},
        {"out of a corner", {300, 300}, {400, 400}, false, {}, 0},
        {"in from a corner", {300, 300}, {200, 200}, true, {}, 0},
        {"up to an edge", {50, 200}, {100, 200}, false, {}, 0},
        {"in a hair after its start", {99.99f, 200}, {350, 200}, false, {200.01f / 250.01f}, -1},
        {"five thousandths long across an edge", {99.998f, 200}, {100.003f, 200}, true, {}, 0},
    };
    polygon(square(100, 100, 200), 2);
    HIDPRE(false);
    HiddenLineStore& s = HIDSTO();
    ASSERT_EQ(s.polygon_count, 1);
    HiddenSlot& line = s.slots[static_cast<std::size_t>(s.polygon_count + 1)];
    line.count = 2;
    for (const Case& c : cases) {
        const std::size_t at = static_cast<std::size_t>(line.first);
        s.x[at] = c.a[0];
        s.y[at] = c.a[1];
        s.x[at + 1] = c.b[0];
        s.y[at + 1] = c.b[1];
        s.z[at] = s.z[at + 1] = -10.0f;
        std::vector<float> cuts;
        int count = 0;
        bool covered = false;
        HIDLNX(1, cuts, count, covered);
        EXPECT_EQ(covered, c.covered) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
        ASSERT_EQ(cuts.size(), c.cuts.size()) << c.name;
        for (std::size_t i = 0; i < cuts.size(); ++i) EXPECT_NEAR(cuts[i], c.cuts[i], 1e-5f) << c.name;
    }
}

// Lines behind polygons that meet them exactly at corners and along edges,
// as the back edges of a mesh meet the faces in front of it: polygons that
// tile a region hide a line behind it as one polygon would, with no speck of
// the line left where it passes from one polygon into the next.
TEST_F(HiddenResolution, LinesThroughCornersAndAlongSeamsAreHiddenByTheUnion) {
    const float d = std::hypot(50.0f, 50.0f);
    struct Case {
        std::string name;
        std::vector<std::vector<P>> polygons;
        P a, b;
        float drawn;  // length
    };
    const std::vector<Case> cases{
        {"along the seam of two squares", {square(100, 100, 100), square(200, 100, 100)}, {200, 50, -10}, {200, 250, -10}, 100},
        {"across the seam of two squares", {square(100, 100, 100), square(200, 100, 100)}, {50, 150, -10}, {350, 150, -10}, 100},
        {"through the shared corner of four squares",
         {square(100, 100, 100), square(200, 100, 100), square(100, 200, 100), square(200, 200, 100)},
         {50, 50, -10}, {350, 350, -10}, 2 * d},
        {"through the corner where two squares touch", {square(100, 100, 100), square(200, 200, 100)}, {50, 50, -10},
         {350, 350, -10}, 2 * d},
        {"from the shared corner of four squares outwards",
         {square(100, 100, 100), square(200, 100, 100), square(100, 200, 100), square(200, 200, 100)},
         {200, 200, -10}, {350, 350, -10}, d},
        {"along the diagonal two triangles share", {{{100, 100, 0}, {300, 100, 0}, {300, 300, 0}}, {{100, 100, 0}, {300, 300, 0}, {100, 300, 0}}},
         {50, 50, -10}, {350, 350, -10}, 2 * d},
        {"in at one corner and out at the opposite one", {{{200, 100, 0}, {300, 200, 0}, {200, 300, 0}, {100, 200, 0}}},
         {50, 200, -10}, {350, 200, -10}, 100},
        {"along the edges of a notch", {{{100, 100, 0}, {300, 100, 0}, {300, 200, 0}, {200, 200, 0}, {200, 300, 0}, {100, 300, 0}}},
         {50, 200, -10}, {350, 200, -10}, 100},
        {"ending at a corner from outside", {square(100, 100, 100)}, {50, 50, -10}, {100, 100, -10}, d},
        {"along a seam whose corners differ by a ten-thousandth",
         {square(100, 100, 100.0001f), square(200, 100, 100)}, {200, 50, -10}, {200, 250, -10}, 100},
    };
    polygons = false;
    for (const Case& c : cases) {
        NITHID();
        for (const std::vector<P>& p : c.polygons) polygon(p, 2);
        segment(c.a, c.b, 3);
        run(99);
        EXPECT_NEAR(lengths[3], c.drawn, 0.5f) << c.name;
        // No speck: every piece drawn is a visible stretch of its own.
        if (draws[3] > 0) {
            EXPECT_GT(shortest[3], 1.0f) << c.name;
        }
        EXPECT_TRUE(errors().empty()) << c.name;
    }
}

// A block of 20 x 20 x 20 cells seen exactly along its diagonal: every back
// edge falls on the corners and seams of the cells in front of it, each cell
// a pair of triangles as a mesh face is drawn. No back edge shows, and every
// edge of the faces in front is drawn whole.
TEST_F(HiddenResolution, ABlockSeenAlongItsDiagonalShowsNoBackEdge) {
    constexpr int k = 20;
    const auto view = [](const Vec& p) {
        const float r2 = std::sqrt(2.0f), r3 = std::sqrt(3.0f), r6 = std::sqrt(6.0f);
        const Vec q{p[0] - k / 2.0f, p[1] - k / 2.0f, p[2] - k / 2.0f};
        return P{500.0f + 20.0f * (q[1] - q[0]) / r2, 500.0f + 20.0f * (2.0f * q[2] - q[0] - q[1]) / r6,
                 500.0f + 20.0f * (q[0] + q[1] + q[2]) / r3};
    };
    // The front faces (x, y or z = k), counter-clockwise seen from outside.
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const std::size_t a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
        for (int i = 0; i < k; ++i) {
            for (int j = 0; j < k; ++j) {
                std::array<Vec, 4> c{};
                const std::array<std::array<int, 2>, 4> steps{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
                for (std::size_t n = 0; n < 4; ++n) {
                    c[n][axis] = static_cast<float>(k);
                    c[n][a1] = static_cast<float>(i + steps[n][0]);
                    c[n][a2] = static_cast<float>(j + steps[n][1]);
                }
                polygon({view(c[0]), view(c[1]), view(c[2])}, 2);
                polygon({view(c[0]), view(c[2]), view(c[3])}, 2);
            }
        }
    }
    // Every cell edge on the block's surface: in colour 4 on a front face, else 3.
    float front_edges = 0.0f;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const std::size_t a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
        for (int i = 0; i <= k; ++i) {
            for (int j = 0; j <= k; ++j) {
                if (i != 0 && i != k && j != 0 && j != k) continue;
                for (int n = 0; n < k; ++n) {
                    Vec a{}, b{};
                    a[a1] = b[a1] = static_cast<float>(i);
                    a[a2] = b[a2] = static_cast<float>(j);
                    a[axis] = static_cast<float>(n);
                    b[axis] = static_cast<float>(n + 1);
                    const bool front = i == k || j == k;
                    const P pa = view(a), pb = view(b);
                    segment(pa, pb, front ? 4 : 3);
                    if (front) front_edges += std::hypot(pb.x - pa.x, pb.y - pa.y);
                }
            }
        }
    }
    polygons = false;
    run(99);
    EXPECT_EQ(draws.count(3), 0u) << lengths[3];
    EXPECT_NEAR(lengths[4], front_edges, 0.5f);
    EXPECT_TRUE(errors().empty());
}

// Each line is drawn as wide as it was when it was captured, and the run
// leaves the width as it found it.
TEST_F(HiddenResolution, LinesKeepTheWidthTheyWereCapturedWith) {
    LINWID(3.0f);
    segment({100, 100, 0}, {400, 100, 0}, 3);
    LINWID(1.0f);
    segment({100, 300, 0}, {400, 300, 0}, 4);
    LINWID(2.0f);
    calls().clear();
    const std::array<int, 2> options{99, 0};
    INSHID(options, 2);
    std::map<int, std::vector<int>> widths;  // per colour, the width of each line drawn
    int colour = 1, width = 20;
    for (const DriverCall& c : driver_record().calls) {
        if (c.is_order(11, 0)) colour = c.params[0];
        if (c.is_order(12, 2)) width = c.argument();
        if (c.is_order(5, 3)) widths[colour].push_back(width);
    }
    // Each line is stored cut at the cells it crosses: four pieces.
    EXPECT_EQ(widths[3], std::vector<int>(4, 30));
    EXPECT_EQ(widths[4], std::vector<int>(4, 10));
    EXPECT_EQ(width, 20);
    EXPECT_EQ(GKSTAT().line_width, 20);
}

// What is seen of a line is drawn the way the line was drawn: the outline of
// a square drawn counter-clockwise as one chain comes out counter-clockwise,
// its top edge from right to left, each piece starting where the one before
// ended when nothing hides any of it. With a strip in front of the square's
// middle, the pieces either side of it keep their direction.
TEST_F(HiddenResolution, SeenPiecesKeepTheDirectionTheLineWasDrawnIn) {
    struct Case {
        const char* name;
        bool strip;  // a strip in front, over x 40..60
    };
    for (const Case& c : {Case{"nothing in front", false}, Case{"a strip in front", true}}) {
        SCOPED_TRACE(c.name);
        if (c.strip) polygon({{40, 0, 10}, {60, 0, 10}, {60, 120, 10}, {40, 120, 10}}, 2);
        // One chain inside the first cell of the grid.
        const std::vector<P> corners{{20, 20}, {100, 20}, {100, 100}, {20, 100}, {20, 20}};
        COTIND(3);
        for (std::size_t i = 0; i < corners.size(); ++i) {
            LINE3(corners[i].x / 1000.0f, corners[i].y / 1000.0f, 0.0f, i == 0 ? 0 : 1);
        }
        COTIND(1);
        calls().clear();
        const std::array<int, 2> options{99, 0};
        INSHID(options, 2);

        // Each draw, in hidden-line units, and whether its move went to where the draw before ended.
        struct Draw {
            std::array<float, 2> from, to;
        };
        std::vector<Draw> draws;
        int moves_elsewhere = 0;
        std::array<float, 2> at{-1.0f, -1.0f}, end{-1.0f, -1.0f};
        for (const DriverCall& call : driver_record().calls) {
            if (!call.is_order(5, 1) && !call.is_order(5, 3)) continue;
            const std::array<float, 2> p{std::bit_cast<float>(call.params[0]) * 1000.0f,
                                         std::bit_cast<float>(call.params[1]) * 1000.0f};
            if (call.is_order(5, 1)) {
                if (!draws.empty() && std::hypot(p[0] - end[0], p[1] - end[1]) > 0.01f) ++moves_elsewhere;
            } else {
                draws.push_back({at, p});
                end = p;
            }
            at = p;
        }
        ASSERT_FALSE(draws.empty());
        for (const Draw& d : draws) {
            const float dx = d.to[0] - d.from[0], dy = d.to[1] - d.from[1];
            // Counter-clockwise: rightward along the bottom, up the right side, leftward along the top, down the left side.
            if (std::fabs(d.from[1] - 20.0f) < 0.01f && std::fabs(d.to[1] - 20.0f) < 0.01f) {
                EXPECT_GT(dx, 0.0f) << d.from[0];
            } else if (std::fabs(d.from[1] - 100.0f) < 0.01f && std::fabs(d.to[1] - 100.0f) < 0.01f) {
                EXPECT_LT(dx, 0.0f) << d.from[0];
            } else if (std::fabs(d.from[0] - 100.0f) < 0.01f) {
                EXPECT_GT(dy, 0.0f);
            } else {
                EXPECT_LT(dy, 0.0f);
            }
            // Nothing drawn where the strip is.
            if (c.strip) {
                EXPECT_FALSE(std::min(d.from[0], d.to[0]) < 59.9f && std::max(d.from[0], d.to[0]) > 40.1f);
            }
        }
        if (c.strip) {
            EXPECT_EQ(draws.size(), 6u);
        } else {
            EXPECT_EQ(draws.size(), 4u);
            EXPECT_EQ(moves_elsewhere, 0);
        }
        NITHID();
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

// Area of a polygon, positive counter-clockwise.
double area_of(const std::vector<P>& polygon) {
    double a = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const P& p = polygon[i];
        const P& q = polygon[(i + 1) % polygon.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return a / 2.0;
}

// The part of POLYGON inside the convex counter-clockwise polygon CONVEX.
std::vector<P> inside_of(std::vector<P> polygon, const std::vector<P>& convex) {
    for (std::size_t i = 0; i < convex.size() && !polygon.empty(); ++i) {
        const P& a = convex[i];
        const P& b = convex[(i + 1) % convex.size()];
        const auto side = [&](const P& p) {
            return static_cast<double>(b.x - a.x) * (p.y - a.y) - static_cast<double>(b.y - a.y) * (p.x - a.x);
        };
        std::vector<P> kept;
        for (std::size_t k = 0; k < polygon.size(); ++k) {
            const P& u = polygon[k];
            const P& v = polygon[(k + 1) % polygon.size()];
            const double su = side(u), sv = side(v);
            if (su >= 0.0) kept.push_back(u);
            if ((su >= 0.0) != (sv >= 0.0)) {
                const double t = su / (su - sv);
                kept.push_back({static_cast<float>(u.x + t * (v.x - u.x)), static_cast<float>(u.y + t * (v.y - u.y))});
            }
        }
        polygon = std::move(kept);
    }
    return polygon;
}

TEST_F(HiddenResolution, WhatANearerPolygonLeavesAgreesWithExactClipping) {
    // Every rectangle and triangle with corners on a grid of 100 units, in
    // front of polygons with corners on the same grid: corners on corners,
    // corners on edges and edges along edges in every combination.
    std::vector<std::vector<P>> nearer;
    for (int x0 = 0; x0 <= 400; x0 += 100) {
        for (int x1 = x0 + 100; x1 <= 400; x1 += 100) {
            for (int y0 = 0; y0 <= 400; y0 += 100) {
                for (int y1 = y0 + 100; y1 <= 400; y1 += 100) {
                    const float a = static_cast<float>(x0), b = static_cast<float>(x1), c = static_cast<float>(y0),
                                d = static_cast<float>(y1);
                    nearer.push_back({{a, c}, {b, c}, {b, d}, {a, d}});
                }
            }
        }
    }
    std::vector<P> grid;
    for (int x = 0; x <= 400; x += 100) {
        for (int y = 0; y <= 400; y += 100) grid.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    for (std::size_t i = 0; i < grid.size(); ++i) {
        for (std::size_t j = i + 1; j < grid.size(); ++j) {
            for (std::size_t k = j + 1; k < grid.size(); ++k) {
                const double turn = area_of({grid[i], grid[j], grid[k]});
                if (turn > 0.0) nearer.push_back({grid[i], grid[j], grid[k]});
                if (turn < 0.0) nearer.push_back({grid[i], grid[k], grid[j]});
            }
        }
    }
    // Behind them: an L-shape, a square larger than all of them (holes) and
    // a sloped quadrilateral, and the L-shape once more with everything
    // turned, so that points that coincide do so only within rounding.
    struct Behind {
        std::vector<P> polygon;
        float angle;
    };
    const std::vector<P> l_shape{{100, 100}, {300, 100}, {300, 200}, {200, 200}, {200, 300}, {100, 300}};
    const std::vector<Behind> behind{{l_shape, 0.0f},
                                     {square(0, 0, 400), 0.0f},
                                     {{{0, 0}, {400, 100}, {300, 400}, {100, 300}}, 0.0f},
                                     {l_shape, 1.0f}};
    int wrong = 0;
    for (const Behind& b : behind) {
        const auto turned = [&b](std::vector<P> polygon) {
            const float c = std::cos(b.angle), s = std::sin(b.angle);
            for (P& p : polygon) {
                p = {450 + c * (p.x - 200) - s * (p.y - 200), 450 + s * (p.x - 200) + c * (p.y - 200), p.z};
            }
            return polygon;
        };
        const std::vector<P> c = turned(b.polygon);
        for (const std::vector<P>& corners : nearer) {
            std::vector<P> q = turned(corners);
            const double want = area_of(c) - std::max(0.0, area_of(inside_of(c, q)));
            for (P& p : q) p.z = 100;
            NITHID();
            polygon(c, 2);
            polygon(q, 3);
            run(0);
            if (std::fabs(areas[2] - want) > 5.0 && ++wrong <= 10) {
                std::string text;
                for (const P& p : q) text += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
                ADD_FAILURE() << "in front of a polygon of " << c.size() << " corners turned by " << b.angle << ":"
                              << text << " leaves " << areas[2] << ", not " << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// --- The cube on the virtual display -----------------------------------------------------------

class HiddenCube : public testing_support::HiddenScreenFixture {};

TEST_F(HiddenCube, LinesOnlyShowTheOutlineAndTheNearestCorner) {
    draw_cube(99);
    for (const auto& e : edges()) {
        const bool farthest = e[0] == Vec{0, 0, 0};
        const bool nearest = e[1] == Vec{1, 1, 1};
        const Vec m = middle(e);
        EXPECT_EQ(edge_at(m), !farthest) << "edge through (" << m[0] << ", " << m[1] << ")" << (nearest ? " at the nearest corner" : "");
    }
    for (int face = 2; face <= 4; ++face) EXPECT_EQ(count_of(colour(face)), 0);
}

TEST_F(HiddenCube, FacesShowOnlyTheThreeNearFaces) {
    draw_cube(0);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pixel(centre_of(i)), colour(faces[i].colour)) << "face of colour " << faces[i].colour;
        EXPECT_GT(count_of(colour(faces[i].colour)), 1000) << "face of colour " << faces[i].colour;
    }
    for (std::size_t i = 3; i < 6; ++i) {
        EXPECT_EQ(count_of(colour(faces[i].colour)), 0) << "back face of colour " << faces[i].colour;
    }
    for (const auto& e : edges()) EXPECT_EQ(edge_at(middle(e)), (e[0] != Vec{0, 0, 0}));
}

TEST_F(HiddenCube, EveryEdgeOfAMeshShowsOverItsFaces) {
    // A closed meshed ellipsoid of 128 quadrilaterals in six colours, with its
    // edges in grey, seen obliquely. The edges lie in the faces and are drawn
    // after all of them, so each pixel that the edges alone give (option 99)
    // keeps their colour when the faces are filled as well (option 0).
    constexpr int kRings = 8, kMeridians = 16;
    std::vector<Vec> points;
    const float ca = std::cos(0.5f), sa = std::sin(0.5f), cb = std::cos(0.8f), sb = std::sin(0.8f);
    for (int r = 0; r <= kRings; ++r) {
        const float phi = -1.5707963f + 3.1415927f * static_cast<float>(r) / kRings;
        for (int k = 0; k < kMeridians; ++k) {
            const float theta = 6.2831853f * static_cast<float>(k) / kMeridians;
            const float x = 0.4f * std::cos(phi) * std::cos(theta), y = 0.3f * std::cos(phi) * std::sin(theta);
            const float z = 0.25f * std::sin(phi);
            const float y1 = ca * y - sa * z, z1 = sa * y + ca * z;
            points.push_back({0.5f + cb * x + sb * z1, 0.5f + y1, 0.5f - sb * x + cb * z1});
        }
    }
    const auto at = [&](int r, int k) { return points[static_cast<std::size_t>(r * kMeridians + k % kMeridians)]; };
    begin_capture();
    for (int r = 0; r < kRings; ++r) {
        for (int k = 0; k < kMeridians; ++k) {
            const std::array<Vec, 4> q{at(r, k), at(r, k + 1), at(r + 1, k + 1), at(r + 1, k)};
            std::array<float, 4> x{}, y{}, z{};
            for (std::size_t i = 0; i < 4; ++i) {
                x[i] = q[i][0];
                y[i] = q[i][1];
                z[i] = q[i][2];
            }
            COTIND(2 + (r + k) % 6);
            POLY3(x, y, z, 4, 1);
            COTIND(8);
            LINE3(q[3][0], q[3][1], q[3][2], 0);
            LINE3(q[0][0], q[0][1], q[0][2], 1);
            LINE3(q[1][0], q[1][1], q[1][2], 1);
        }
    }
    draw_on_screen(99);
    const std::string lines_only = rgb;
    draw_again(0);
    int edge_pixels = 0, covered = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        if (lines_only.compare(i, 3, "\x7f\x7f\x7f") != 0) continue;
        ++edge_pixels;
        if (rgb.compare(i, 3, "\x7f\x7f\x7f") != 0) ++covered;
    }
    EXPECT_GT(edge_pixels, 2000);
    EXPECT_EQ(covered, 0) << "of " << edge_pixels << " edge pixels";
    EXPECT_EQ(count_of(colour(8)), edge_pixels);
    for (int face = 2; face <= 7; ++face) EXPECT_GT(count_of(colour(face)), 1000) << "faces of colour " << face;
}

}  // namespace
}  // namespace vantel::hidden_resolution_test

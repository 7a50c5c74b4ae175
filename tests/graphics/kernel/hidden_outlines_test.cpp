// Outlines against outlines in the hidden-line module: point location, the
// intersections of two outlines with their clean-up at vertices, and what is
// left of a piece when a nearer polygon's area is taken away from it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/kernel/hidden/hidden_store.h"
#include "graphics/kernel/hidden_lines.h"
#include "tests/graphics/kernel/graphics_fixture.h"

namespace vantel::hidden_outlines_test {
namespace {

constexpr int kScreenSlot = 57;  // device type 72

struct P {
    float x, y, z = 0.0f;
};

// Stores a polygon given in hidden-line units (the default window: window x 1000).
void capture(const std::vector<P>& points) {
    std::vector<float> x, y, z;
    for (const P& p : points) {
        x.push_back(p.x / 1000.0f);
        y.push_back(p.y / 1000.0f);
        z.push_back(p.z / 1000.0f);
    }
    HIDPOL(x, y, z, static_cast<int>(points.size()), 1);
}

std::vector<P> square(float x, float y, float d, float z = 0.0f) {
    return {{x, y, z}, {x + d, y, z}, {x + d, y + d, z}, {x, y + d, z}};
}

// Area of slot K by its distinct vertices (positive counter-clockwise).
float area(int k) {
    const HiddenLineStore& s = HIDSTO();
    const HiddenSlot& slot = s.slots[static_cast<std::size_t>(k)];
    double a = 0.0;
    for (int v = slot.first; v < slot.first + slot.count - 1; ++v) {
        const std::size_t i = static_cast<std::size_t>(v);
        a += static_cast<double>(s.x[i]) * s.y[i + 1] - static_cast<double>(s.x[i + 1]) * s.y[i];
    }
    return static_cast<float>(a / 2.0);
}

// The edges of slot K that are not drawn, as (start x, start y, code).
std::vector<std::array<float, 3>> invisible_edges(int k) {
    const HiddenLineStore& s = HIDSTO();
    const HiddenSlot& slot = s.slots[static_cast<std::size_t>(k)];
    std::vector<std::array<float, 3>> out;
    for (int v = slot.first; v < slot.first + slot.count - 1; ++v) {
        const std::size_t i = static_cast<std::size_t>(v);
        if (s.code[i] < 0) out.push_back({s.x[i], s.y[i], static_cast<float>(s.code[i])});
    }
    return out;
}

std::vector<int> all_edges(int k) {
    const HiddenSlot& slot = HIDSTO().slots[static_cast<std::size_t>(k)];
    std::vector<int> out;
    for (int v = slot.first; v < slot.first + slot.count - 1; ++v) out.push_back(v);
    return out;
}

class HiddenOutlines : public testing_support::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        testing_support::record_slot(kScreenSlot);
        NITDEV(72);
        BGNPIC(1);
        NITHID();
    }
    void TearDown() override {
        CLSALL();
        GraphicsFixture::TearDown();
    }
    // Stores C then Q, prepares the work area and intersects them.
    HiddenCrossings intersect(const std::vector<P>& c, const std::vector<P>& q) {
        capture(c);
        capture(q);
        EXPECT_EQ(HIDSTO().polygon_count, 2);
        HIDPRE();
        HIDSTO().orders_stale = 0;
        empty_piece_stack();
        HiddenCrossings x;
        HIDXSC(1, 2, all_edges(1), all_edges(2), x);
        return x;
    }
    static int out() { return HIDSTO().polygon_count + 1; }
    static int stacked() { return HIDSTO().stack_top - (HIDSTO().polygon_count + 3); }
};

TEST_F(HiddenOutlines, PointsAreInsideOnTheOutlineOrOutside) {
    capture({{100, 100}, {500, 100}, {300, 400}});  // sloped sides
    capture(square(600, 100, 200));
    struct Case {
        float x, y;
        int polygon, want;
    };
    const std::vector<Case> cases{
        {300, 200, 1, 1},     {300, 99.96f, 1, 0},  {300, 99.9f, 1, -1}, {200, 250, 1, 0},
        {199.97f, 250, 1, 0},  {150, 250, 1, -1},    {300, 400.04f, 1, 0}, {301, 398, 1, 1},
        {700, 200, 2, 1},     {600.04f, 200, 2, 0}, {599.9f, 200, 2, -1}, {800, 300, 2, 0},
        {700, 300.1f, 2, -1}, {650, 150, 2, 1},
    };
    for (const Case& c : cases) {
        int r = 9;
        HIDPIP(c.x, c.y, c.polygon, r);
        EXPECT_EQ(r, c.want) << "(" << c.x << ", " << c.y << ") against polygon " << c.polygon;
    }
    float x = 0.0f, y = 0.0f;
    int found = 0;
    HIDINP(1, x, y, found);
    ASSERT_EQ(found, 1);
    int r = 0;
    HIDPIP(x, y, 1, r);
    EXPECT_EQ(r, 1);
}

TEST_F(HiddenOutlines, TurnsFollowTheDirectionCodes) {
    capture({{100, 100}, {300, 100}, {400, 200}, {400, 300}, {200, 400}, {100, 300}});
    const int f = HIDSTO().slots[1].first;
    // Edges: east, north-east, north, north-west (slope -1/2), south-west... and south.
    struct Case {
        int a, b, want;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 1}, {1, 0, -1}, {0, 2, 1}, {2, 4, 1}, {1, 3, 1}, {0, 0, 0}, {1, 4, 0}}) {
        int t = 9;
        HIDTUR(f + c.a, f + c.b, t);
        EXPECT_EQ(t, c.want) << "edge " << c.a << " to edge " << c.b;
    }
}

// Each case: c, q, the intersections expected, and what c minus q leaves.
struct ClipCase {
    std::string name;
    std::vector<P> c, q;
    int crossings;
    int pieces;            // 0: no clipping
    float area;            // of all pieces together
    int invisible;         // edges along q's outline in all pieces
};

TEST_F(HiddenOutlines, ClippingTakesTheNearerAreaAway) {
    // A comb of 15 teeth under a bar that crosses every tooth twice on each side.
    std::vector<P> comb{{100, 100}, {700, 100}, {700, 200}};
    for (int k = 14; k >= 0; --k) {
        const float x = 100.0f + 40.0f * static_cast<float>(k);
        comb.push_back({x + 20, 200});
        comb.push_back({x + 20, 400});
        comb.push_back({x, 400});
        if (k > 0) comb.push_back({x, 200});
    }
    // A square with a square hole, reached along a slit from the bottom edge:
    // once starting on the outer outline, once on the hole.
    const std::vector<P> slit_square{{300, 100}, {500, 100}, {500, 500}, {100, 500}, {100, 100}, {300, 100},
                                     {300, 250}, {250, 250}, {250, 350}, {350, 350}, {350, 250}, {300, 250}};
    std::vector<P> slit_square_from_hole(slit_square.begin() + 6, slit_square.end());
    slit_square_from_hole.insert(slit_square_from_hole.end(), slit_square.begin(), slit_square.begin() + 6);
    const std::vector<ClipCase> cases{
        {"squares overlapping at a corner", square(100, 100, 200), square(200, 200, 200), 2, 1, 30000, 2},
        {"a sloped square over a corner", square(100, 100, 200), {{250, 130}, {350, 230}, {250, 330}, {150, 230}}, 4, 2,
         23400, 4},
        {"a corner touching the middle of an edge", square(100, 100, 200),
         {{200, 300}, {300, 400}, {200, 500}, {100, 400}}, 0, 0, 0, 0},
        {"a whole edge in common", square(100, 100, 200), square(300, 100, 200), 0, 0, 0, 0},
        {"a whole edge in common, sloped", {{100, 100}, {300, 100}, {200, 300}}, {{300, 100}, {400, 300}, {200, 300}}, 0,
         0, 0, 0},
        {"a corner meeting a corner from outside", square(100, 100, 200), square(300, 300, 100), 0, 0, 0, 0},
        {"a vertex of q on an edge of c, q entering", square(100, 100, 200), {{150, 300}, {250, 200}, {250, 400}}, 2, 1,
         35000, 2},
        {"a vertex of c on an edge of q, from outside", square(100, 100, 200), {{200, 400}, {400, 200}, {400, 400}}, 0, 0,
         0, 0},
        {"a vertex of c on an edge of q, q covering it", square(100, 100, 200), {{200, 400}, {250, 250}, {400, 200}}, 2,
         1, 40000 - 10000.0f / 3.0f, 2},
        {"a corner of q touching the middle of c's edge from inside", square(100, 100, 200),
         {{0, 0}, {200, 300}, {0, 100}}, 4, 2, 37500, 2},
        {"c's edge across a slit of q, which has a hole", {{200, 50}, {400, 50}, {400, 200}, {200, 200}}, slit_square,
         4, 1, 10000, 4},
        {"c's edge across a slit of q, with a corner of c on q's outline",
         {{200, 50}, {400, 50}, {400, 100}, {400, 200}, {200, 200}}, slit_square, 4, 1, 10000, 4},
        {"q's edge across a slit of c, which has a hole", slit_square_from_hole,
         {{200, 200}, {400, 200}, {400, 600}, {200, 600}}, 4, 2, 100000, 4},
        {"two outlines crossing in 60 points", comb, {{50, 250}, {750, 250}, {750, 350}, {50, 350}}, 60, 16,
         120000 - 30000, 30},
    };
    for (const ClipCase& c : cases) {
        NITHID();
        const HiddenCrossings x = intersect(c.c, c.q);
        EXPECT_EQ(x.count(), c.crossings) << c.name;
        if (x.count() == 0) continue;
        int pushed = 0;
        HIDCLP(0, x, out(), pushed);
        EXPECT_EQ(1 + stacked(), c.pieces) << c.name;
        EXPECT_EQ(pushed, c.pieces > 1 ? 1 : 0) << c.name;
        float total = area(out());
        std::size_t invisible = invisible_edges(out()).size();
        for (int k = HIDSTO().polygon_count + 4; k <= HIDSTO().stack_top; ++k) {
            total += area(k);
            invisible += invisible_edges(k).size();
        }
        EXPECT_NEAR(total, c.area, 1.0f) << c.name;
        EXPECT_EQ(static_cast<int>(invisible), c.invisible) << c.name;
    }
}

TEST_F(HiddenOutlines, AnInnerPolygonIsCutOutAlongTwoHorizontalBridges) {
    const HiddenCrossings x = intersect(square(100, 100, 400), {{200, 250}, {400, 200}, {300, 400}});
    EXPECT_EQ(x.count(), 0);
    HIDHOL(7, 1, 2, out());
    ASSERT_EQ(stacked(), 1);
    const int lower = HIDSTO().stack_top;
    EXPECT_EQ(HIDSTO().slots[static_cast<std::size_t>(lower)].resume, 7);
    // The upper piece reaches the top of the square, the lower its bottom.
    EXPECT_FLOAT_EQ(HIDSTO().slots[static_cast<std::size_t>(out())].box[3], 500.0f);
    EXPECT_FLOAT_EQ(HIDSTO().slots[static_cast<std::size_t>(out())].box[2], 200.0f);
    EXPECT_FLOAT_EQ(HIDSTO().slots[static_cast<std::size_t>(lower)].box[2], 100.0f);
    EXPECT_FLOAT_EQ(HIDSTO().slots[static_cast<std::size_t>(lower)].box[3], 250.0f);
    EXPECT_NEAR(area(out()) + area(lower), 160000.0f - 17500.0f, 1.0f);
    EXPECT_GT(area(out()), 0.0f);
    EXPECT_GT(area(lower), 0.0f);
    // Bridges: east in the upper piece, west in the lower, at the heights of L and R.
    const auto bridges = [](int k, float code) {
        std::vector<float> heights;
        for (const auto& e : invisible_edges(k)) {
            if (e[2] == code) heights.push_back(e[1]);
        }
        std::sort(heights.begin(), heights.end());
        return heights;
    };
    EXPECT_EQ(bridges(out(), -1), (std::vector<float>{200, 250}));
    EXPECT_EQ(bridges(lower, -5), (std::vector<float>{200, 250}));
    // Each piece carries one chain of the triangle, not drawn.
    EXPECT_EQ(invisible_edges(out()).size(), 4u);
    EXPECT_EQ(invisible_edges(lower).size(), 3u);
}

TEST_F(HiddenOutlines, PiecesLargerThanTheWorkSlotsWidenThem) {
    // A 100-gon c clipped by a 100-gon q: the piece holds vertices of both.
    std::vector<P> c, q;
    for (int k = 0; k < 100; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 100.0f;
        c.push_back({400 + 200 * std::cos(a), 400 + 200 * std::sin(a)});
        q.push_back({400 + 200 * std::cos(a), 550 + 200 * std::sin(a)});
    }
    const HiddenCrossings x = intersect(c, q);
    ASSERT_EQ(x.count(), 2);
    int pushed = 0;
    HIDCLP(0, x, out(), pushed);
    const HiddenLineStore& s = HIDSTO();
    const HiddenSlot& piece = s.slots[static_cast<std::size_t>(out())];
    EXPECT_GT(piece.count, 101);
    EXPECT_LE(piece.first + piece.count, s.slots[static_cast<std::size_t>(out() + 1)].first);
    EXPECT_GT(area(out()), 0.0f);
    EXPECT_LT(area(out()), area(1));
}

}  // namespace
}  // namespace vantel::hidden_outlines_test

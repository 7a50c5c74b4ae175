// Window, viewport, transformation stack and conversions; the matrix
// helpers; and the segment, polygon and box clippers.
#include <array>
#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/kernel/kernel_geometry.h"
#include "graphics/kernel/kernel_state.h"
#include "tests/graphics/kernel/graphics_fixture.h"

namespace vantel::coordinates_clipping_test {
namespace {

using testing_support::driver_record;
using testing_support::DriverCall;
using testing_support::GraphicsFixture;
using Trace = std::vector<std::string>;
using P3 = std::array<float, 3>;

// Checks the geometry of the kernel in three groups that share the state behind GKSTAT. The
// coordinate tests set window, viewport and matrix, then compare converted points, the mapping
// orders in the trace and the error reports. The matrix helpers are tested on plain arrays without
// a fixture. The clipping tests go from segments to polygons, where points are fed one at a time
// and the clipper keeps its place between calls, so the order of those calls matters.
constexpr int kScreenSlot = 57;  // device type 72

class Coordinates : public GraphicsFixture {
protected:
    void open_screen() {
        testing_support::record_slot(kScreenSlot);
        NITDEV(72);
        // The calls made while opening the device are dropped, so a trace starts with the test's
        // own.
        calls().clear();
    }
};

TEST_F(Coordinates, DefaultsMapWindowOntoItselfAndSendNoMapping) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    WINNDC(0.3f, 0.7f, 0.2f, x, y, z);
    EXPECT_EQ((P3{x, y, z}), (P3{0.3f, 0.7f, 0.2f}));
    open_screen();
    BGNPIC(1);
    // The mapping orders o4/9 and o4/11, which the next test expects, are absent while window and
    // viewport have their defaults.
    EXPECT_EQ(trace(), (Trace{"c66", "o10/1"}));
}

TEST_F(Coordinates, WindowAndViewportGoOutWithThePicture) {
    open_screen();
    WINDW(-2.0f, 2.0f, 0.0f, 10.0f);
    VPORT(0.0f, 0.5f, 0.5f, 1.0f);
    BGNPIC(1);
    ASSERT_EQ(trace(), (Trace{"o4/9", "o4/11", "c66", "o10/1"}));
    // The order words are integers that hold the bit patterns of floats, so they are
    // reinterpreted, not converted.
    const auto reals = [](const DriverCall& c) {
        std::vector<float> r;
        for (std::int32_t w : c.params) r.push_back(std::bit_cast<float>(w));
        return r;
    };
    // Each axis is sent as extent and centre: the viewport 0 to 0.5 in x becomes 0.5 and 0.25, and
    // 0.5 to 1 in y becomes 0.5 and 0.75.
    EXPECT_EQ(reals(calls()[0]), (std::vector<float>{0.5f, 0.25f, 0.5f, 0.75f, 1.0f, 0.5f}));
    // The same pairs for the window: -2 to 2 has extent 4 and centre 0, 0 to 10 has extent 10 and
    // centre 5.
    EXPECT_EQ(reals(calls()[1]), (std::vector<float>{4.0f, 0.0f, 10.0f, 5.0f, 1.0f, 0.5f}));
    EXPECT_EQ(calls()[1].argument(), 6);
    // A millionth of 4, the smaller of the x and y extents.
    EXPECT_FLOAT_EQ(GKSTAT().smallest_length, 4.0e-6f);

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // x = 2 is the right edge of the window and lands on the viewport's right edge, 0.5. y = 5 is
    // halfway up and lands halfway between 0.5 and 1.
    WINNDC(2.0f, 5.0f, 0.0f, x, y, z);
    EXPECT_EQ((P3{x, y, z}), (P3{0.5f, 0.75f, 0.0f}));
    // The same variables serve as input and output, so the way back is also tested with shared
    // storage.
    NDCWIN(x, y, z, x, y, z);
    EXPECT_EQ((P3{x, y, z}), (P3{2.0f, 5.0f, 0.0f}));
    std::array<float, 6> limits{};
    DATWIN(limits);
    EXPECT_EQ(limits, (std::array<float, 6>{-2.0f, 2.0f, 0.0f, 10.0f, 0.0f, 1.0f}));

    // Inside a picture a new window is sent at once.
    calls().clear();
    WINDW(0.0f, 1.0f, 0.0f, 1.0f);
    // Only the window order goes out, because the viewport has not changed.
    EXPECT_EQ(trace(), Trace{"o4/11"});
}

// A drawing that reads an unchanged window many times may read it once in
// place and note the other reads at once: the report words and the window
// must stand as the calls one by one leave them, also where the first call
// sets the library up (and the window back to its start).
TEST_F(Coordinates, WindowReadsNotedAtOnceLeaveWhatTheCallsLeave) {
    struct Case {
        const char* name;
        long reads;
        bool set_up;
    };
    const Case cases[] = {
        {"no read", 0, true}, {"one read", 1, true}, {"many reads", 1000, true},
        {"one read before the set-up", 1, false}, {"many reads before the set-up", 7, false},
    };
    for (const Case& c : cases) {
        WINDW(-2.0f, 2.0f, 0.0f, 10.0f);
        IDEN();  // another routine noted last
        GraphicsKernelState& k = GKSTAT();
        // Clearing this flag makes the library look unused, so the first DATWIN of the loop sets
        // it up again.
        if (!c.set_up) k.first_use[0] = 0;
        // A full copy of the state, so that both ways of reading start from the same point.
        const GraphicsKernelState start = k;
        std::array<float, 6> limits{};
        for (long i = 0; i < c.reads; ++i) DATWIN(limits);
        const GraphicsKernelState called = k;
        // k refers to the kernel's own state, so this assignment rewinds it before the second way
        // is tried.
        k = start;
        std::array<float, 4> window{};
        // Before the set-up there is no window to read in place and the answer is false. The note
        // that follows must then still leave what a first DATWIN would have left.
        EXPECT_EQ(window_in_place(window), c.set_up) << c.name;
        if (c.set_up) {
            EXPECT_EQ(window, (std::array<float, 4>{-2.0f, 2.0f, 0.0f, 10.0f})) << c.name;
        }
        note_window_reads(c.reads);
        EXPECT_EQ(k.report, called.report) << c.name;
        EXPECT_EQ(k.window_limits, called.window_limits) << c.name;
        EXPECT_EQ(k.first_use, called.first_use) << c.name;
    }
}

TEST_F(Coordinates, TooNarrowWindowIsReportedWithThePositionOfItsLowValue) {
    open_screen();
    BGNPIC(1);
    calls().clear();
    WINDW(1.0f, 1.0f, 0.0f, 2.0f);
    ASSERT_EQ(errors(), std::vector<int>{15});
    EXPECT_EQ(reports[0][5], 1);
    EXPECT_EQ(reports[0][3], 2);
    WINDW(3.0f, 5.0f, 2.0f, 2.0f);
    // This is a position among the arguments and not a value: the y limits are both 2, but the low
    // one is the third argument.
    EXPECT_EQ(reports[1][5], 3);
    EXPECT_EQ(order_count(), 0);
    std::array<float, 6> limits{};
    DATWIN(limits);
    EXPECT_EQ(limits[0], 3.0f);  // the x axis kept its new values
    // The y axis was refused in both calls, so its upper limit is still the default 1.
    EXPECT_EQ(limits[3], 1.0f);
    VPORT(0.0f, 1.0f, 0.5f, 0.5f);  // ends the picture first (state 3)
    // Calling VPORT inside a picture adds the 7; the viewport's own limits are checked after that
    // and add the last 15.
    EXPECT_EQ(errors(), (std::vector<int>{15, 15, 7, 15}));
    // The refused viewport is not taken over.
    EXPECT_EQ(GKSTAT().viewport_dimension, 0);
}

TEST_F(Coordinates, TransformationStackHoldsTenLevels) {
    GraphicsKernelState& k = GKSTAT();
    for (int i = 1; i <= 10; ++i) {
        // Each level gets its own number and an alternating composition flag, so a restored level
        // can be recognised by both.
        k.matrix[12] = static_cast<float>(i);
        k.composition = i % 2;
        BGNTRN();
    }
    EXPECT_TRUE(reports.empty());
    // The eleventh level is refused: the depth stays at 10 and the level saved last is not
    // overwritten.
    BGNTRN();
    ASSERT_EQ(errors(), std::vector<int>{16});
    EXPECT_EQ(reports[0][5], 10);
    EXPECT_EQ(k.stack_depth, 10);
    // Spoils the current matrix, so the 10 found after ENDTRN can only have come from the stack.
    k.matrix[12] = 99.0f;
    ENDTRN();
    EXPECT_EQ(k.matrix[12], 10.0f);
    EXPECT_EQ(k.composition, 0);
    ENDTRN();
    EXPECT_EQ(k.matrix[12], 9.0f);
    EXPECT_EQ(k.composition, 1);
    // Two levels are already off, so eight more empty the stack. One further ENDTRN gives the same
    // error 16, this time with depth 0.
    for (int i = 0; i < 8; ++i) ENDTRN();
    EXPECT_EQ(k.stack_depth, 0);
    ENDTRN();
    EXPECT_EQ(errors(), (std::vector<int>{16, 16}));
    EXPECT_EQ(reports[1][5], 0);
}

TEST_F(Coordinates, UserAndWindowCoordinatesThroughTheMatrix) {
    GraphicsKernelState& k = GKSTAT();
    // Points are row vectors, with the shift in elements 12 to 14. (1, 1, 1) becomes x = 1 * 2 + 1
    // = 3 and y = 1 * 4 + 1 = 5, while z stays 1.
    k.matrix = {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1};
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    USRWIN(1.0f, 1.0f, 1.0f, x, y, z);
    EXPECT_EQ((P3{x, y, z}), (P3{1.0f, 1.0f, 1.0f}));  // not active
    WINUSR(0, 3.0f, 5.0f, 1.0f, x, y, z);             // no inverse kept yet: identity
    EXPECT_EQ((P3{x, y, z}), (P3{3.0f, 5.0f, 1.0f}));
    k.matrix_active = 1;
    USRWIN(1.0f, 1.0f, 1.0f, x, y, z);
    EXPECT_EQ((P3{x, y, z}), (P3{3.0f, 5.0f, 1.0f}));
    // Mode 1 inverts the current matrix and keeps the inverse, which mode 0 uses again further
    // down.
    WINUSR(1, 3.0f, 5.0f, 1.0f, x, y, z);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_FLOAT_EQ(z, 1.0f);
    const int calls_before = k.report[kReportCall];
    IDEN();
    // IDEN counts as a single call, so it must not go through another routine that notes itself.
    EXPECT_EQ(k.report[kReportCall], calls_before + 1);
    WINUSR(0, 3.0f, 5.0f, 1.0f, x, y, z);  // the kept inverse, not the identity
    EXPECT_FLOAT_EQ(x, 1.0f);
    std::array<float, 16> saved{};
    SAVTRN(saved);
    EXPECT_EQ(saved[0], 1.0f);
    EXPECT_EQ(k.matrix_active, 0);

    // An all-zero matrix has no inverse, so mode 1 reports 50. Mode 2 does not exist and is
    // refused as an argument with 11.
    k.matrix.fill(0.0f);
    WINUSR(1, 3.0f, 5.0f, 1.0f, x, y, z);
    EXPECT_EQ(errors(), std::vector<int>{50});
    WINUSR(2, 3.0f, 5.0f, 1.0f, x, y, z);
    EXPECT_EQ(errors().back(), 11);
}

TEST(MatrixHelpers, InversionScalesRowsAndFindsSingularMatrices) {
    std::array<float, 16> m{};
    int status = 0;
    // Multiples of 5 are the diagonal. The determinant is about 1e-28, so a test of its bare size
    // would wrongly call this matrix singular.
    for (int i = 0; i < 4; ++i) m[static_cast<std::size_t>(5 * i)] = 1.0e-7f;
    INVMT4(m, status);
    EXPECT_EQ(status, 0);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(m[static_cast<std::size_t>(5 * i)], 1.0e7f);

    std::array<float, 16> zero_row{1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 1, 0, 0, 1};
    INVMT4(zero_row, status);
    EXPECT_EQ(status, -1);

    // A general matrix times its inverse is the identity.
    const std::array<float, 16> a{0, 2, 0, 0, 3, 0, 0, 1, 0, 0, 0.5f, 0, 1, 2, 3, 1};
    std::array<float, 16> inverse = a;
    INVMT4(inverse, status);
    ASSERT_EQ(status, 0);
    std::array<float, 16> product{};
    MT4MUL(inverse, a, product);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(product[static_cast<std::size_t>(i)], i % 5 == 0 ? 1.0f : 0.0f, 1e-6f) << i;
    }

    std::array<float, 4> v{1, 1, 0, 1};
    // Vector times matrix, with the result written over the input. The first element is 1 * 0 + 1
    // * 3 + 0 * 0 + 1 * 1 = 4, and using it too early would spoil the other three.
    VECMAT(v, a, v);
    EXPECT_EQ(v, (std::array<float, 4>{4, 4, 3, 2}));
}

class Clipping : public GraphicsFixture {};

TEST_F(Clipping, SegmentsAgainstLimits) {
    // Limits come in the order x min, x max, y min, y max.
    const std::array<float, 4> unit{0.0f, 1.0f, 0.0f, 1.0f};
    P3 p{-1.0f, 0.5f, 0.0f};
    P3 q{2.0f, 0.5f, 0.0f};
    // The result tells which ends were moved: 3 for both, 2 for the second only, 0 for neither,
    // and 4 when nothing of the segment is left.
    EXPECT_EQ(CLPSEG(p, q, unit), 3);
    EXPECT_EQ(p, (P3{0.0f, 0.5f, 0.0f}));
    EXPECT_EQ(q, (P3{1.0f, 0.5f, 0.0f}));

    P3 left1{-2.0f, 0.2f, 0.0f};
    P3 left2{-1.0f, 0.9f, 0.0f};
    // Both ends lie left of the window, so the segment is rejected at once and neither end is
    // changed.
    EXPECT_EQ(CLPSEG(left1, left2, unit), 4);
    EXPECT_EQ(left1, (P3{-2.0f, 0.2f, 0.0f}));
    EXPECT_EQ(left2, (P3{-1.0f, 0.9f, 0.0f}));

    // Through the corner region: no common bit, but no point of the window.
    P3 c1{-0.5f, 0.6f, 0.0f};
    P3 c2{0.4f, 1.5f, 0.0f};
    // Cut at x = 0, the first end moves to y = 1.1, and now both ends lie above the window. After
    // a 4 the ends may therefore already have been changed.
    EXPECT_EQ(CLPSEG(c1, c2, unit), 4);
    EXPECT_EQ(c1[0], 0.0f);  // rejected after its first move
    EXPECT_EQ(c2, (P3{0.4f, 1.5f, 0.0f}));

    P3 in1{0.2f, 0.2f, 0.0f};
    P3 in2{0.8f, 0.8f, 0.0f};
    EXPECT_EQ(CLPSEG(in1, in2, unit), 0);
    P3 out{0.5f, 2.0f, 3.0f};
    EXPECT_EQ(CLPSEG(in1, out, unit), 2);
    EXPECT_EQ(out[1], 1.0f);
    // z follows the cut although it has no limits here: y goes from 0.2 to 1 out of a rise of 1.8,
    // so z is the same share of 3.
    EXPECT_FLOAT_EQ(out[2], 3.0f * (0.8f / 1.8f));
}

class PolygonClipping : public Clipping {
protected:
    void SetUp() override {
        Clipping::SetUp();
        testing_support::record_slot(kScreenSlot);
        NITDEV(72);
        WINDW(0.0f, 1.0f, 0.0f, 1.0f);
        BGNPIC(1);
        // Leaves only what the clipper sends, without the orders for opening the device, window
        // and picture.
        calls().clear();
    }
    // Feeds the polygon (closing it) with MODE; the collected points.
    std::vector<P3> clip(const std::vector<P3>& polygon, int mode = 2) {
        xs.fill(0.0f);
        count = 0;
        // Runs one step past the last vertex, and the remainder below brings back the first one. A
        // triangle is thus fed with pens 0, 1, 1, -1.
        for (std::size_t i = 0; i <= polygon.size(); ++i) {
            const P3& v = polygon[i % polygon.size()];
            // CLPPOL takes the vertex from the kernel state, not from its arguments, so it must be
            // stored before each call.
            GKSTAT().point = {v[0], v[1], v[2], 1.0f};
            const int pen = i == 0 ? 0 : (i == polygon.size() ? -1 : 1);
            CLPPOL(pen, mode, xs, ys, zs, count);
        }
        std::vector<P3> out;
        for (int i = 0; i < count; ++i) {
            const std::size_t j = static_cast<std::size_t>(i);
            out.push_back({xs[j], ys[j], zs[j]});
        }
        return out;
    }
    // Twenty points is all that these arrays can take; CollectionStopsAtItsArrays goes beyond
    // that.
    std::array<float, 20> xs{};
    std::array<float, 20> ys{};
    std::array<float, 20> zs{};
    int count = 0;
};

TEST_F(PolygonClipping, InsidePassesAndIsClosed) {
    const std::vector<P3> square{{0.2f, 0.2f, 0}, {0.8f, 0.2f, 0}, {0.8f, 0.8f, 0}, {0.2f, 0.8f, 0}};
    std::vector<P3> closed = square;
    closed.push_back(square[0]);
    EXPECT_EQ(clip(square), closed);
    // A move to the first vertex, then four draws, the last of them closing the square.
    EXPECT_EQ(trace(), (Trace{"o5/1", "o5/3", "o5/3", "o5/3", "o5/3"}));
}

TEST_F(PolygonClipping, VertexBeyondXMaxBecomesTwoOnTheBoundary) {
    const std::vector<P3> out = clip({{0.2f, 0.2f, 0}, {1.5f, 0.5f, 0}, {0.2f, 0.8f, 0}});
    // The outer vertex is replaced by two cut points, so three vertices become four, and the
    // closing point makes five.
    ASSERT_EQ(out.size(), 5u);  // a quadrilateral, closed
    int on_boundary = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The comparison is exact, so a cut point must get the limit itself and not a value
        // rounded close to it.
        if (out[i][0] == 1.0f) ++on_boundary;
        EXPECT_LE(out[i][0], 1.0f);
    }
    EXPECT_EQ(on_boundary, 2);
    EXPECT_EQ(out[4], out[0]);

    // The same beyond x min, which needs the closing edge cut at the last plane.
    const std::vector<P3> left = clip({{-0.5f, 0.5f, 0}, {0.8f, 0.2f, 0}, {0.8f, 0.8f, 0}});
    ASSERT_EQ(left.size(), 5u);
    int on_left = 0;
    for (std::size_t i = 0; i < 4; ++i) on_left += left[i][0] == 0.0f ? 1 : 0;
    EXPECT_EQ(on_left, 2);
}

TEST_F(PolygonClipping, OutsideGivesNothing) {
    EXPECT_TRUE(clip({{1.5f, 0.2f, 0}, {2.5f, 0.2f, 0}, {2.0f, 0.8f, 0}}).empty());
    EXPECT_TRUE(calls().empty());
    // Collecting only sends nothing either.
    EXPECT_EQ(clip({{0.2f, 0.2f, 0}, {0.8f, 0.2f, 0}, {0.5f, 0.8f, 0}}, 1).size(), 4u);
    EXPECT_TRUE(calls().empty());
}

TEST_F(PolygonClipping, CollectionStopsAtItsArrays) {
    std::vector<P3> many;
    // All 30 points lie inside the window, with y from 0.1 to 0.68. Clipping therefore removes
    // none, and only the array size cuts the result to 20.
    for (int i = 0; i < 30; ++i) many.push_back({0.5f + 0.01f * static_cast<float>(i % 2), 0.1f + 0.02f * i, 0});
    EXPECT_EQ(clip(many, 1).size(), 20u);
}

// A polygon inside the window is output whole without the walk: the points
// collected and sent, and the clipper's plane left (which CLPSID tests),
// must be those of the walk; a polygon with a point outside (or not a
// number) must be left to the walk untouched.
TEST_F(PolygonClipping, APolygonInsideIsOutputAsTheWalkOutputsIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<P3> polygon;
        bool flat;  // a 2-D window: z is not clipped
        bool inside;
    };
    const std::vector<Case> cases{
        {"a square", {{0.2f, 0.2f, 0}, {0.8f, 0.2f, 0}, {0.8f, 0.8f, 0}, {0.2f, 0.8f, 0}}, true, true},
        {"on the edges", {{0.0f, 0.0f, 0}, {1.0f, 0.0f, 0}, {1.0f, 1.0f, 0}, {0.0f, 1.0f, 0}}, true, true},
        {"z beyond a 2-D window", {{0.2f, 0.2f, 5}, {0.8f, 0.2f, -5}, {0.5f, 0.8f, 0}}, true, true},
        {"z inside a 3-D window", {{0.2f, 0.2f, 0.5f}, {0.8f, 0.2f, 1}, {0.5f, 0.8f, 0}}, false, true},
        {"z beyond a 3-D window", {{0.2f, 0.2f, 0.5f}, {0.8f, 0.2f, 1.5f}, {0.5f, 0.8f, 0}}, false, false},
        {"x beyond", {{0.2f, 0.2f, 0}, {1.5f, 0.5f, 0}, {0.2f, 0.8f, 0}}, true, false},
        {"y below", {{0.2f, 0.2f, 0}, {0.8f, -0.1f, 0}, {0.2f, 0.8f, 0}}, true, false},
        {"a point not a number", {{0.2f, 0.2f, 0}, {nan, 0.5f, 0}, {0.2f, 0.8f, 0}}, true, false},
        {"z not a number in a 3-D window", {{0.2f, 0.2f, 0}, {0.5f, 0.5f, nan}, {0.2f, 0.8f, 0}}, false, false},
    };
    // Which plane the clipper stands at: the probe outside that plane alone.
    const auto plane = [] {
        // One probe for each plane, in the order x min, x max, y min, y max, z min, z max. Each
        // lies outside its own plane only, so the probe that CLPSID flags names the current plane,
        // counted from 1; 0 means none was flagged.
        const std::array<std::array<float, 3>, 6> probes{{{-1, 0.5f, 0.5f}, {2, 0.5f, 0.5f}, {0.5f, -1, 0.5f},
                                                          {0.5f, 2, 0.5f}, {0.5f, 0.5f, -1}, {0.5f, 0.5f, 2}}};
        int at = 0;
        for (std::size_t i = 0; i < probes.size(); ++i) {
            if (CLPSID(probes[i][0], probes[i][1], probes[i][2], 1.0f) != 0) at = static_cast<int>(i) + 1;
        }
        return at;
    };
    GraphicsKernelState& k = GKSTAT();
    for (const Case& c : cases) {
        // The dimension decides whether z counts, so z = 5 is inside with 2 while 1.5 is outside
        // with 3.
        k.window_dimension = c.flat ? 2 : 3;
        k.window_limits = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f};
        for (const int mode : {0, 1, 2}) {
            const std::string name = std::string(c.name) + ", mode " + std::to_string(mode);
            k.last_line_kind = 3;  // the first output sends line kind 1
            calls().clear();
            const std::vector<P3> walked = clip(c.polygon, mode);
            // A copy, because the recording is cleared before the second run.
            const std::vector<DriverCall> walk_calls = calls();
            const int walk_plane = plane();

            // The walk has changed the line kind, so it is set back; otherwise the two runs could
            // differ in their first order.
            k.last_line_kind = 3;
            calls().clear();
            // Wipes the points of the walk, so they cannot pass for output of the direct way.
            xs.fill(0.0f);
            count = 0;
            std::vector<float> x, y, z;
            for (const P3& v : c.polygon) {
                x.push_back(v[0]);
                y.push_back(v[1]);
                z.push_back(v[2]);
            }
            // The closing point is not passed in, yet the output must contain it, as the
            // comparison with the walk shows.
            const int n = static_cast<int>(c.polygon.size());
            ASSERT_EQ(clip_inside_polygon(x, y, z, 0.0f, n, mode, xs, ys, zs, count), c.inside) << name;
            if (!c.inside) {
                // A refusal must leave no points and no orders behind, since the walk then starts
                // from the beginning.
                EXPECT_EQ(count, 0) << name;
                EXPECT_TRUE(calls().empty()) << name;
                continue;
            }
            std::vector<P3> out;
            for (int i = 0; i < count; ++i) {
                const std::size_t j = static_cast<std::size_t>(i);
                out.push_back({xs[j], ys[j], zs[j]});
            }
            EXPECT_EQ(out, walked) << name;
            ASSERT_EQ(calls().size(), walk_calls.size()) << name;
            for (std::size_t i = 0; i < walk_calls.size(); ++i) {
                EXPECT_EQ(calls()[i].word, walk_calls[i].word) << name;
                EXPECT_EQ(calls()[i].params, walk_calls[i].params) << name;
            }
            EXPECT_EQ(plane(), walk_plane) << name;
            // The next polygon walks from the state this one left.
            EXPECT_EQ(clip({{0.5f, 0.5f, 0.5f}, {1.5f, 0.5f, 0.5f}, {0.5f, 0.9f, 0.5f}}, 1).size(), 5u) << name;
        }
    }
}

TEST_F(Clipping, BoxCornersInsideOutsideOrAcross) {
    WINDW(0.0f, 1.0f, 0.0f, 1.0f);
    const std::array<float, 6> inside{0.1f, 0.1f, 0, 0.9f, 0.9f, 0};
    const std::array<float, 6> across{0.5f, 0.5f, 0, 1.5f, 0.5f, 0};
    const std::array<float, 6> right{1.5f, 0.1f, 0, 1.6f, 0.9f, 0};
    // Both corners are outside, but on opposite sides of the window, so the box still crosses it
    // and must give 1. Only the box lying wholly to the right gives 4.
    const std::array<float, 6> around{-0.5f, 0.5f, 0, 1.5f, 0.5f, 0};
    EXPECT_EQ(BOXTST(inside, 2), 0);
    EXPECT_EQ(BOXTST(across, 2), 1);
    EXPECT_EQ(BOXTST(right, 2), 4);
    EXPECT_EQ(BOXTST(around, 2), 1);
}

}  // namespace
}  // namespace vantel::coordinates_clipping_test

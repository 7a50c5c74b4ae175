// Polygons through a recording driver: the fill code and the orders of a
// device fill, the outline, hatch lines and pattern rows made by the kernel,
// the definitions sent once per device, and clipping of what is collected.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/kernel/kernel_geometry.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/polygon_fill.h"
#include "tests/graphics/kernel/graphics_fixture.h"

namespace vantel::polygon_fill_test {
namespace {

using testing_support::driver_record;
using testing_support::DriverCall;
using testing_support::GraphicsFixture;
using Trace = std::vector<std::string>;

constexpr int kScreenSlot = 57;  // device type 72

// Second capability words: colour table, pattern pixels, pixel spans, device
// hatching, patterns preferred (8 is device patterns, which no case sets).
constexpr int kTable = 1, kPixels = 2, kSpans = 4, kHatching = 16, kPrefersPatterns = 32;

// A segment sent as a move and a draw.
struct Segment {
    std::array<float, 3> from;
    std::array<float, 3> to;
};

class Polygons : public GraphicsFixture {
protected:
    // Opens the device with CAPABILITIES and begins a picture on the window 0..1.
    void open(int capabilities) {
        testing_support::record_slot(kScreenSlot);
        driver_record().open_answer = {4, 0, capabilities};
        NITDEV(72);
        WINDW(0.0f, 1.0f, 0.0f, 1.0f);
        BGNPIC(1);
        calls().clear();
    }
    void SetUp() override {
        GraphicsFixture::SetUp();
        driver_record().pixel = 0.01f;  // 100 pixels to the unit
        open(kTable);
    }
    static std::array<float, 3> point_of(const DriverCall& c) {
        return {std::bit_cast<float>(c.params[0]), std::bit_cast<float>(c.params[1]),
                std::bit_cast<float>(c.params[2])};
    }
    // The calls that are order CLS/SUB.
    std::vector<DriverCall> orders(int cls, int sub) const {
        std::vector<DriverCall> out;
        for (const DriverCall& c : driver_record().calls) {
            if (c.is_order(cls, sub)) out.push_back(c);
        }
        return out;
    }
    // Each move followed by a draw, in order.
    std::vector<Segment> segments() const {
        std::vector<Segment> out;
        const std::vector<DriverCall>& all = driver_record().calls;
        for (std::size_t i = 0; i + 1 < all.size(); ++i) {
            if (all[i].is_order(5, 1) && all[i + 1].is_order(5, 3)) out.push_back({point_of(all[i]), point_of(all[i + 1])});
        }
        return out;
    }
    // The unit square (or X0..X1 by Y0..Y1) as a 2-D polygon with CODE.
    static void square(int code, float x0 = 0.0f, float x1 = 1.0f, float y0 = 0.0f, float y1 = 1.0f) {
        const std::array<float, 4> x{x0, x1, x1, x0};
        const std::array<float, 4> y{y0, y0, y1, y1};
        POLY(x, y, 4, code);
    }
    static std::array<float, 3> xyz(float x, float y, float z = 0.0f) { return {x, y, z}; }
};

// --- Fill codes and device fills --------------------------------------------------------------

TEST_F(Polygons, DeviceFillSendsTheVerticesBetweenBeginAndEndThenTheOutlineInItsColour) {
    GKSTAT().fill_mode = 0;
    GKSTAT().outline_colour = 5;
    square(1, 0.2f, 0.6f, 0.3f, 0.7f);
    const Trace fill{"o8/11", "o5/1", "o5/3", "o5/3", "o5/3", "o5/3", "o8/11"};
    const Trace outline{"o11/0", "o5/1", "o5/3", "o5/3", "o5/3", "o5/3", "o11/0"};
    Trace expected = fill;
    expected.insert(expected.end(), outline.begin(), outline.end());
    ASSERT_EQ(trace(), expected);
    const std::vector<DriverCall>& c = calls();
    EXPECT_EQ(c[0].argument(), 1);
    EXPECT_EQ(point_of(c[1]), xyz(0.2f, 0.3f));
    EXPECT_EQ(point_of(c[5]), xyz(0.2f, 0.3f));  // the last draw goes back to vertex 0
    EXPECT_EQ(c[6].argument(), 0);
    EXPECT_EQ(c[7].params, std::vector<std::int32_t>{5});
    EXPECT_EQ(c[13].params, std::vector<std::int32_t>{1});  // back to the current colour
    EXPECT_EQ(point_of(c[8]), point_of(c[12]));             // the outline is closed

    // Hollow: the device gets the vertices, and no outline follows.
    calls().clear();
    square(2);
    EXPECT_EQ(trace(), fill);
    EXPECT_EQ(calls()[0].argument(), 2);
    EXPECT_TRUE(errors().empty());
}

TEST_F(Polygons, CodesAbove127CarryStyleAndVariant) {
    GKSTAT().fill_mode = 0;
    struct Case {
        int code, style, interior_kind;
    };
    for (const Case& c : {Case{135, 135, 1}, Case{300, 172, 1 + 4}, Case{8191, 255, 1 + 4 * 62}}) {
        calls().clear();
        square(c.code);
        ASSERT_GE(calls().size(), 2u) << c.code;
        EXPECT_TRUE(calls()[0].is_order(12, 1)) << c.code;
        EXPECT_EQ(calls()[0].argument(), c.interior_kind) << c.code;
        EXPECT_TRUE(calls()[1].is_order(8, 11)) << c.code;
        EXPECT_EQ(calls()[1].argument(), c.style) << c.code;
    }
    EXPECT_TRUE(errors().empty());
    // Such codes are refused while the kernel fills: codes 1 to 127 only.
    GKSTAT().fill_mode = 1;
    square(128);
    EXPECT_EQ(errors(), std::vector<int>{11});
    EXPECT_EQ(reports.back()[2], 4);
}

TEST_F(Polygons, CountsAndCodesOutOfRangeDrawNothing) {
    struct Case {
        int n, code, argument;
    };
    const std::array<float, 4> x{0.1f, 0.5f, 0.5f, 0.1f};
    for (const Case& c : {Case{2, 1, 3}, Case{10001, 1, 3}, Case{5, 1, 3}, Case{4, 0, 4}, Case{4, 128, 4}}) {
        reports.clear();
        calls().clear();
        POLY(x, x, c.n, c.code);  // five vertices would read past the arrays
        EXPECT_EQ(errors(), std::vector<int>{11}) << c.n << " " << c.code;
        EXPECT_EQ(reports.back()[2], c.argument) << c.n << " " << c.code;
        EXPECT_EQ(order_count(), 0) << c.n << " " << c.code;
    }
    reports.clear();
    POLY3(x, x, std::span<const float>(x).first(3), 4, 1);
    EXPECT_EQ(errors(), std::vector<int>{11});
    EXPECT_EQ(reports.back()[2], 4);
}

TEST_F(Polygons, TwoDimensionalPolygonTakesZFromTheCurrentPositionAndLeavesItAtTheFirstVertex) {
    GKSTAT().fill_mode = 0;
    LINE3(0.9f, 0.9f, 0.25f, 0);
    square(1, 0.2f, 0.6f, 0.3f, 0.7f);
    for (const DriverCall& c : calls()) {
        if (c.is_order(5, 1) || c.is_order(5, 3)) {
            EXPECT_EQ(point_of(c)[2], 0.25f);
        }
    }
    calls().clear();
    LINE(0.9f, 0.3f, 1);
    ASSERT_EQ(trace(), (Trace{"o5/1", "o5/3"}));
    EXPECT_EQ(point_of(calls()[0]), xyz(0.2f, 0.3f, 0.25f));
}

TEST_F(Polygons, InteriorOrderFollowsTheInteriorTypeOrTheDevicesPreference) {
    GKSTAT().fill_mode = 0;
    struct Case {
        int capabilities, type, kind;
    };
    for (const Case& c : {Case{kTable, 0, 1}, Case{kTable | kPrefersPatterns, 0, 2}, Case{kTable, 2, 2},
                          Case{kTable | kPrefersPatterns, 1, 1}}) {
        TAVO();
        open(c.capabilities);
        GKSTAT().fill_mode = 0;
        PITYP(c.type);
        calls().clear();
        square(12);
        ASSERT_FALSE(calls().empty());
        EXPECT_EQ(calls()[0].argument(), c.kind) << c.capabilities << " " << c.type;
    }
}

// --- Definitions sent once per device -----------------------------------------------------------

TEST_F(Polygons, HatchDefinitionGoesOnceToEachDeviceUntilHtcdefChangesTheAngle) {
    GKSTAT().fill_mode = 0;
    square(6);
    std::vector<DriverCall> defs = orders(11, 3);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0].argument(), 2);
    EXPECT_EQ(defs[0].params, (std::vector<std::int32_t>{6, 0}));
    square(6);
    square(4);  // 90 degrees
    defs = orders(11, 3);
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[1].params, (std::vector<std::int32_t>{4, 157}));

    HTCDEF(6, 0.5f);
    EXPECT_EQ(orders(11, 3).size(), 2u);  // kept, sent at the next use
    square(6);
    defs = orders(11, 3);
    ASSERT_EQ(defs.size(), 3u);
    EXPECT_EQ(defs[2].params, (std::vector<std::int32_t>{6, 50}));

    // A style above 10 is the device's: sent at once.
    HTCDEF(40, -1.234f);
    defs = orders(11, 3);
    ASSERT_EQ(defs.size(), 4u);
    EXPECT_EQ(defs[3].params, (std::vector<std::int32_t>{40, -123}));

    for (const int style : {2, 128}) {
        reports.clear();
        HTCDEF(style, 0.0f);
        EXPECT_EQ(errors(), std::vector<int>{11}) << style;
        EXPECT_EQ(reports.back()[2], 1);
    }
}

TEST_F(Polygons, PatternDefinitionCarriesSizeAndCellsRowByRow) {
    GKSTAT().fill_mode = 0;
    PITYP(2);
    square(6);
    square(6);
    square(3);
    const std::vector<DriverCall> defs = orders(11, 2);
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].argument(), 19);
    EXPECT_EQ(defs[0].params, (std::vector<std::int32_t>{6, 4, 4, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(defs[1].params, (std::vector<std::int32_t>{3, 2, 2, 0, 1, 1, 0}));

    // A pattern of more than 116 cells goes in pieces; all but the last carry style + 256.
    GKSTAT().patterns[6] = FillPattern{16, 16, {}};
    GKSTAT().patterns[6].cells[255] = 1;
    calls().clear();
    FILDEF(2, 7);
    const std::vector<DriverCall> pieces = orders(11, 2);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].params[0], 7 + 256);
    EXPECT_EQ(pieces[1].params[0], 7 + 256);
    EXPECT_EQ(pieces[2].params[0], 7);
    EXPECT_EQ(pieces[0].argument() + pieces[1].argument() + pieces[2].argument(), 3 * 3 + 256);
    EXPECT_EQ(pieces[2].params.back(), 1);
}

TEST_F(Polygons, DeviceThatHatchesGetsTheHatchFromTheKernelsFillRoutine) {
    TAVO();
    open(kTable | kHatching);
    square(7, 0.2f, 0.6f, 0.3f, 0.7f);
    EXPECT_EQ(trace(), (Trace{"o12/1", "o11/3", "o8/11", "o5/1", "o5/3", "o5/3", "o5/3", "o5/3", "o8/11"}));
    EXPECT_EQ(calls()[2].argument(), 7);
}

// --- Hatch lines made by the kernel ----------------------------------------------------------------

TEST_F(Polygons, HatchLinesRunFromTheTopEveryOtherOneBackwards) {
    square(7, 0.0f, 1.0f, 0.0f, 1.0f);  // style 7 on a device that does not hatch: the kernel does
    EXPECT_EQ(orders(8, 11).size(), 0u);
    PITYP(1);
    calls().clear();
    square(6, 0.2f, 0.6f, 0.3f, 0.7f);  // 0 degrees, spacing 0.01
    const std::vector<Segment> lines = segments();
    ASSERT_GE(lines.size(), 39u);
    EXPECT_LE(lines.size(), 41u);
    EXPECT_NEAR(lines[0].from[1], 0.7f, 1.0e-5f);  // the top line first
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Segment& s = lines[i];
        EXPECT_EQ(s.from[1], s.to[1]) << i;
        EXPECT_EQ(std::min(s.from[0], s.to[0]), 0.2f) << i;
        EXPECT_EQ(std::max(s.from[0], s.to[0]), 0.6f) << i;
        EXPECT_EQ(s.from[0] < s.to[0], i % 2 == 0) << i;
        if (i > 0) {
            EXPECT_NEAR(lines[i - 1].from[1] - s.from[1], 0.01f, 1.0e-5f) << i;
        }
        EXPECT_GT(s.from[1], 0.3f) << i;  // a line on the lower edge has no crossings
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(Polygons, VertexOnAScanLineCountsOnceWhereTheOutlinePassesOnTwiceAtAPeakNoneAtALowPoint) {
    PITYP(1);
    PISIZ(0.0f, 0.0f, 0.125f);
    // A peak at (0.25, 0.5) rising from the bottom edge, the outline passing
    // on at (1, 0.5), and a low point of a notch from the top at (0.625, 0.5).
    const std::array<float, 11> x{0.0f, 0.125f, 0.25f, 0.375f, 1.0f, 1.0f, 1.0f, 0.75f, 0.625f, 0.5f, 0.0f};
    const std::array<float, 11> y{0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.5f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f};
    POLY(x, y, 11, 6);
    std::vector<std::array<float, 2>> on_line;
    for (const Segment& s : segments()) {
        if (s.from[1] == 0.5f) on_line.push_back({std::min(s.from[0], s.to[0]), std::max(s.from[0], s.to[0])});
    }
    std::sort(on_line.begin(), on_line.end());
    EXPECT_EQ(on_line, (std::vector<std::array<float, 2>>{{0.0f, 0.25f}, {0.25f, 1.0f}}));
    EXPECT_TRUE(errors().empty());
}

TEST_F(Polygons, CombWithElevenTeethIsHatchedAcrossEveryTooth) {
    PITYP(1);
    PISIZ(0.0f, 0.0f, 0.125f);
    // Eleven teeth up from a base 0..0.25: the line at 0.5 crosses 22 edges.
    std::vector<float> x{0.0f, 0.9f}, y{0.0f, 0.0f};
    for (int t = 10; t >= 0; --t) {
        const float left = 0.02f + 0.08f * static_cast<float>(t);
        x.insert(x.end(), {left + 0.04f, left + 0.04f, left, left});
        y.insert(y.end(), {0.25f, 0.75f, 0.75f, 0.25f});
    }
    POLY(x, y, static_cast<int>(x.size()), 6);
    int at_half = 0;
    for (const Segment& s : segments()) {
        if (s.from[1] != 0.5f) continue;
        ++at_half;
        EXPECT_NEAR(std::fabs(s.to[0] - s.from[0]), 0.04f, 1.0e-5f);
    }
    EXPECT_EQ(at_half, 11);
    EXPECT_TRUE(errors().empty());
}

TEST_F(Polygons, StylesAbove10HatchLikeTheKernelsOwn) {
    PITYP(1);
    const auto hatch_of = [&](int code) {
        calls().clear();
        square(code, 0.2f, 0.6f, 0.3f, 0.7f);
        return segments();
    };
    const auto same = [](const std::vector<Segment>& a, const std::vector<Segment>& b) {
        if (a.size() != b.size() || a.empty()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].from != b[i].from || a[i].to != b[i].to) return false;
        }
        return true;
    };
    EXPECT_TRUE(same(hatch_of(11), hatch_of(3)));
    EXPECT_TRUE(same(hatch_of(18), hatch_of(10)));
    EXPECT_FALSE(same(hatch_of(18), hatch_of(3)));
}

TEST_F(Polygons, HatchFollowsTheMatrixAndStaysInsideTheWindowWhenClipped) {
    PITYP(1);
    CLICTL(1);
    // Scaled by 2 about the origin: the square 0.25..0.75 covers the window and beyond.
    GraphicsKernelState& k = GKSTAT();
    MATIDN(k.matrix);
    k.matrix[0] = 2.0f;
    k.matrix[5] = 2.0f;
    k.matrix_active = 1;
    square(6, 0.25f, 0.75f, 0.25f, 0.75f);
    const std::vector<Segment> lines = segments();
    ASSERT_GE(lines.size(), 49u);
    for (const Segment& s : lines) {
        for (const auto& p : {s.from, s.to}) {
            EXPECT_GE(p[0], 0.5f - 1.0e-5f);
            EXPECT_LE(p[0], 1.0f + 1.0e-5f);
            EXPECT_GE(p[1], 0.5f - 1.0e-5f);
            EXPECT_LE(p[1], 1.0f + 1.0e-5f);
        }
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(Polygons, InThePolygonsPlaneHatchLinesLieInATiltedFace) {
    PITYP(1);
    GKSTAT().fill_mode = 2;
    // The face z = x, from x 0.2 to 0.6.
    const std::array<float, 4> x{0.2f, 0.6f, 0.6f, 0.2f};
    const std::array<float, 4> y{0.3f, 0.3f, 0.7f, 0.7f};
    POLY3(x, y, x, 4, 6);
    const std::vector<Segment> lines = segments();
    ASSERT_GE(lines.size(), 20u);
    for (const Segment& s : lines) {
        EXPECT_NEAR(s.from[2], s.from[0], 1.0e-5f);
        EXPECT_NEAR(s.to[2], s.to[0], 1.0e-5f);
    }
    EXPECT_TRUE(errors().empty());

    // A face that is no face: its vertices on one line.
    const std::array<float, 4> line{0.1f, 0.2f, 0.3f, 0.4f};
    calls().clear();
    POLY3(line, line, line, 4, 6);
    EXPECT_EQ(errors(), std::vector<int>{52});
    EXPECT_TRUE(segments().empty());
}

// A clipped polygon that lies inside the window is output without the
// clipper's walk where no matrix is active. An identity matrix makes the
// polygon routine walk the same points: the device must get the same orders
// (the fill, the kernel's hatch lines, the outline) and the point under work
// must end the same, for 2-D and 3-D polygons and windows.
TEST_F(Polygons, AClippedPolygonInsideTheWindowDrawsAsTheWalkDrawsIt) {
    struct Case {
        const char* name;
        int code;
        int outline;     // outline colour, -1 none
        bool three_d;    // POLY3, with a 3-D window
        float right;     // the polygon's right edge
    };
    const std::vector<Case> cases{
        {"a device fill", 1, -1, false, 0.6f},
        {"a device fill with its outline", 1, 3, false, 0.6f},
        {"hollow", 2, -1, false, 1.0f},
        {"hatched by the kernel", 6, 3, false, 0.6f},
        {"in 3-D", 1, 3, true, 0.6f},
        {"hatched, in 3-D", 6, -1, true, 0.6f},
        {"across the right edge", 1, 3, false, 1.4f},
        {"across the right edge, in 3-D", 1, -1, true, 1.4f},
    };
    GraphicsKernelState& k = GKSTAT();
    const std::array<float, 5> y{0.3f, 0.3f, 0.7f, 0.8f, 0.7f};
    const std::array<float, 5> z{0.1f, 0.2f, 0.9f, 0.5f, 0.0f};
    const auto draw = [&](const Case& c) {
        const std::array<float, 5> x{0.2f, c.right, c.right, 0.4f, 0.2f};
        calls().clear();
        reports.clear();
        k.outline_colour = c.outline;
        k.last_line_kind = 3;
        if (c.three_d) {
            POLY3(x, y, z, 5, c.code);
        } else {
            POLY(x, y, 5, c.code);
        }
        std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> sent;
        for (const DriverCall& call : calls()) sent.emplace_back(call.word, call.params);
        return std::make_tuple(sent, errors(), k.point, k.position, k.last_line_kind, k.clipping);
    };
    PITYP(1);
    CLICTL(1);
    for (const Case& c : cases) {
        k.window_dimension = c.three_d ? 3 : 2;
        k.matrix_active = 0;
        const auto short_way = draw(c);
        EXPECT_FALSE(std::get<0>(short_way).empty()) << c.name;
        MATIDN(k.matrix);
        k.matrix_active = 1;
        EXPECT_TRUE(draw(c) == short_way) << c.name;
    }
}

TEST_F(Polygons, MoreThan10000ClippedVerticesAreReportedAndTheFillStillEnds) {
    GKSTAT().fill_mode = 0;
    GKSTAT().outline_colour = 3;
    CLICTL(1);
    // A saw across the right edge: every tooth beyond it adds a vertex.
    std::vector<float> x(10000), y(10000);
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = i % 2 == 0 ? 0.9f : 1.1f;
        y[i] = static_cast<float>(i) / 10000.0f;
    }
    x.back() = 0.0f;
    POLY(x, y, 10000, 1);
    EXPECT_EQ(errors(), std::vector<int>{51});
    EXPECT_EQ(reports.back()[3], 2);
    EXPECT_EQ(trace().front(), "o8/11");
    EXPECT_EQ(orders(8, 11).size(), 2u);
    EXPECT_EQ(orders(8, 11).back().argument(), 0);
    // The outline follows in its colour, cut like the polygon.
    EXPECT_EQ(orders(11, 0).size(), 2u);
}

// --- Pattern rows made by the kernel -----------------------------------------------------------------

TEST_F(Polygons, PatternRowsAreBracketedAndSpansGoToADeviceThatPaintsThem) {
    TAVO();
    open(kTable | kPixels);
    PITYP(2);
    square(6, 0.0f, 0.5f, 0.0f, 0.5f);
    std::vector<DriverCall> sent;
    for (const DriverCall& c : calls()) {
        if (c.function == 2) sent.push_back(c);
    }
    ASSERT_GE(sent.size(), 4u);
    EXPECT_TRUE(sent[0].is_order(12, 1));
    EXPECT_TRUE(sent[1].is_order(12, 0));
    EXPECT_EQ(sent[1].argument(), 1);
    EXPECT_TRUE(sent.back().is_order(12, 0));
    EXPECT_EQ(sent.back().argument(), 0);
    // The pixel rows of the square: 50 rows of 50 pixels at 100 pixels to the unit.
    const std::vector<DriverCall> rows = orders(11, 6);
    EXPECT_NEAR(static_cast<double>(rows.size()), 50.0, 1.0);
    for (const DriverCall& c : rows) EXPECT_NEAR(c.argument(), 2 + 50, 1);

    TAVO();
    open(kTable | kSpans | (4 << 7));  // six pattern styles
    PITYP(2);
    square(6, 0.0f, 0.5f, 0.0f, 0.5f);
    EXPECT_TRUE(orders(12, 0).empty());
    EXPECT_TRUE(orders(11, 6).empty());
    EXPECT_FALSE(orders(11, 8).empty());
    EXPECT_EQ(orders(11, 2).size(), 1u);  // the definition first
    for (const DriverCall& c : orders(11, 8)) EXPECT_EQ(c.argument(), 3);
}

TEST_F(Polygons, PatternWithoutAnyWayToPaintItFallsBackToAHollowPolygon) {
    PITYP(2);
    square(6);
    EXPECT_EQ(orders(8, 11).size(), 2u);
    EXPECT_EQ(orders(8, 11).front().argument(), 2);
    EXPECT_TRUE(orders(11, 6).empty());
}

TEST_F(Polygons, PatternSpanGoesInRowsOf117Cells) {
    GKSTAT().current_style = 6;
    PATSPN(0.0f, 5.0f, 299.0f, 0.0f, 0.0f);
    const std::vector<DriverCall> rows = orders(11, 6);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].argument(), 119);
    EXPECT_EQ(rows[1].argument(), 119);
    EXPECT_EQ(rows[2].argument(), 68);
    EXPECT_EQ(rows[0].params[0], 0);
    EXPECT_EQ(rows[1].params[0], 117);
    EXPECT_EQ(rows[2].params[0], 234);
    EXPECT_EQ(rows[0].params[1], 5);
}

TEST_F(Polygons, PatternCellsRepeatLeftOfAndBelowTheOrigin) {
    GKSTAT().current_style = 6;  // rows 1000, 0101, 0010, 0000 from the top
    const auto cells = [&](float x1, float y, float x2) {
        calls().clear();
        PATSPN(x1, y, x2, 0.0f, 0.0f);
        const std::vector<DriverCall> rows = orders(11, 6);
        return rows.empty() ? std::vector<std::int32_t>{} : std::vector<std::int32_t>(rows[0].params.begin() + 2, rows[0].params.end());
    };
    struct Case {
        float x1, y, x2;
        std::vector<std::int32_t> expected;
    };
    for (const Case& c : {Case{0, 3, 7, {1, 0, 0, 0, 1, 0, 0, 0}}, Case{-8, -1, -1, {1, 0, 0, 0, 1, 0, 0, 0}},
                          Case{-3, 2, 4, {1, 0, 1, 0, 1, 0, 1, 0}}, Case{-6, -6, -3, {0, 1, 0, 1}},
                          Case{-4000001, -4000001, -3999998, {0, 1, 0, 0}}}) {
        EXPECT_EQ(cells(c.x1, c.y, c.x2), c.expected) << c.x1 << " " << c.y;
    }
}

}  // namespace
}  // namespace vantel::polygon_fill_test

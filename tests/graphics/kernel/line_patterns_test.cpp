// Thick lines through a recording driver: the strokes across the width, the
// round caps and corners, the batches of the collector, the flush when the
// pen code changes, and the definition calls.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/kernel/kernel_state.h"
#include "tests/graphics/kernel/graphics_fixture.h"

namespace vantel::line_patterns_test {
namespace {

using testing_support::driver_record;
using testing_support::DriverCall;
using testing_support::GraphicsFixture;
using Trace = std::vector<std::string>;
using P3 = std::array<float, 3>;

constexpr int kScreenSlot = 57;  // device type 72

// One stroke as the device got it: a move and the draws after it.
using Stroke = std::vector<P3>;

class ThickLines : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        testing_support::record_slot(kScreenSlot);
        driver_record().open_answer = {4, 0, 1};
        NITDEV(72);
        WINDW(0.0f, 1.0f, 0.0f, 1.0f);
        BGNPIC(1);
        calls().clear();
    }
    static P3 point_of(const DriverCall& c) {
        return {std::bit_cast<float>(c.params[0]), std::bit_cast<float>(c.params[1]), std::bit_cast<float>(c.params[2])};
    }
    // The strokes drawn (a move that another move follows draws nothing).
    std::vector<Stroke> strokes() const {
        std::vector<Stroke> out;
        for (const DriverCall& c : driver_record().calls) {
            if (c.is_order(5, 1)) {
                if (!out.empty() && out.back().size() == 1) out.pop_back();
                out.push_back({point_of(c)});
            }
            if (c.is_order(5, 3) && !out.empty()) out.back().push_back(point_of(c));
        }
        if (!out.empty() && out.back().size() == 1) out.pop_back();
        return out;
    }
    // Draws the polyline POINTS with PEN and ends it with a pen-up point.
    static void polyline(const std::vector<std::array<float, 2>>& points, int pen) {
        LINE(points[0][0], points[0][1], 0);
        for (std::size_t i = 1; i < points.size(); ++i) LINE(points[i][0], points[i][1], pen);
        LINE(0.0f, 0.0f, 0);
    }
    // Distance of P from the polyline POINTS (from its nearest segment).
    static float distance(const P3& p, const std::vector<std::array<float, 2>>& points) {
        float best = 1.0e9f;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const float ax = points[i][0], ay = points[i][1];
            const float dx = points[i + 1][0] - ax, dy = points[i + 1][1] - ay;
            const float t = std::clamp(((p[0] - ax) * dx + (p[1] - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            best = std::min(best, std::hypot(p[0] - ax - t * dx, p[1] - ay - t * dy));
        }
        return best;
    }
    // The y values of the strokes that run along the x axis (more than 0.1 long).
    std::vector<float> levels() const {
        std::vector<float> out;
        for (const Stroke& s : strokes()) {
            for (std::size_t i = 0; i + 1 < s.size(); ++i) {
                if (std::fabs(s[i + 1][0] - s[i][0]) > 0.1f && s[i][1] == s[i + 1][1]) out.push_back(s[i][1]);
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end(), [](float a, float b) { return std::fabs(a - b) < 1.0e-6f; }),
                  out.end());
        return out;
    }
};

TEST_F(ThickLines, TwoStrokesWithRoundCapsCloseABandAroundThePolyline) {
    LPHOTD(7, 0.01f, 0.01f);
    const std::vector<std::array<float, 2>> line{{0.2f, 0.5f}, {0.8f, 0.5f}};
    polyline(line, 7);
    const std::vector<float> y = levels();
    ASSERT_EQ(y.size(), 2u);
    EXPECT_NEAR(y[0], 0.495f, 1.0e-6f);
    EXPECT_NEAR(y[1], 0.505f, 1.0e-6f);
    // Every point lies on the band's edge, the caps beyond the ends.
    int beyond_start = 0, beyond_end = 0;
    std::vector<P3> ends;
    for (const Stroke& s : strokes()) {
        ends.push_back(s.front());
        ends.push_back(s.back());
        for (const P3& p : s) {
            EXPECT_NEAR(distance(p, line), 0.005f, 2.0e-6f) << p[0] << " " << p[1];
            if (p[0] < 0.2f - 1.0e-3f) ++beyond_start;
            if (p[0] > 0.8f + 1.0e-3f) ++beyond_end;
        }
    }
    EXPECT_GE(beyond_start, 3);
    EXPECT_GE(beyond_end, 3);
    // Closed: every end of a piece meets the end of another piece.
    for (std::size_t i = 0; i < ends.size(); ++i) {
        int met = 0;
        for (std::size_t j = 0; j < ends.size(); ++j) {
            if (j != i && std::hypot(ends[i][0] - ends[j][0], ends[i][1] - ends[j][1]) < 1.0e-6f) ++met;
        }
        EXPECT_GE(met, 1) << ends[i][0] << " " << ends[i][1];
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(ThickLines, WidthThreeTimesTheSpacingGivesFourStrokes) {
    LPHOTD(7, 0.03f, 0.01f);
    polyline({{0.2f, 0.5f}, {0.8f, 0.5f}}, 7);
    const std::vector<float> y = levels();
    ASSERT_EQ(y.size(), 4u);
    const std::array<float, 4> expected{0.485f, 0.495f, 0.505f, 0.515f};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(y[i], expected[i], 1.0e-6f) << i;
}

TEST_F(ThickLines, WidthFarBelowTheSpacingDrawsThePolylineOnce) {
    LPHOTD(7, 0.00001f, 0.1f);
    polyline({{0.2f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.8f}}, 7);
    const std::vector<Stroke> s = strokes();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0], (Stroke{{0.2f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, 0.8f, 0.0f}}));
    EXPECT_TRUE(errors().empty());
}

TEST_F(ThickLines, LongPolylineGoesInOverlappingBatchesWithCapsOnlyAtItsEnds) {
    LPHOTD(7, 0.01f, 0.01f);
    std::vector<std::array<float, 2>> line;
    for (int i = 0; i < 50; ++i) line.push_back({0.1f + 0.016f * static_cast<float>(i), 0.5f});
    polyline(line, 7);
    const float x0 = line.front()[0], x1 = line.back()[0];
    // Along each edge of the band the strokes cover the whole polyline without a gap.
    for (const float edge : {0.495f, 0.505f}) {
        std::vector<std::array<float, 2>> covered;
        for (const Stroke& s : strokes()) {
            for (std::size_t i = 0; i + 1 < s.size(); ++i) {
                if (std::fabs(s[i][1] - edge) < 1.0e-6f && std::fabs(s[i + 1][1] - edge) < 1.0e-6f) {
                    covered.push_back({std::min(s[i][0], s[i + 1][0]), std::max(s[i][0], s[i + 1][0])});
                }
            }
        }
        std::sort(covered.begin(), covered.end());
        ASSERT_FALSE(covered.empty()) << edge;
        EXPECT_NEAR(covered.front()[0], x0, 1.0e-5f) << edge;
        float reach = covered.front()[1];
        for (const auto& c : covered) {
            EXPECT_LE(c[0], reach + 1.0e-5f) << edge;
            reach = std::max(reach, c[1]);
        }
        EXPECT_NEAR(reach, x1, 1.0e-5f) << edge;
    }
    // Points off both edges belong to the caps: only at the two ends.
    for (const Stroke& s : strokes()) {
        for (const P3& p : s) {
            if (std::fabs(std::fabs(p[1] - 0.5f) - 0.005f) < 1.0e-5f) continue;
            EXPECT_TRUE(p[0] < x0 || p[0] > x1) << p[0] << " " << p[1];
        }
    }
}

TEST_F(ThickLines, OuterCornersAreRoundedInnerCornersMeet) {
    LPHOTD(9, 0.02f, 0.02f);
    const std::vector<std::array<float, 2>> line{{0.2f, 0.2f}, {0.6f, 0.2f}, {0.6f, 0.6f}, {0.3f, 0.7f}};
    polyline(line, 9);
    int near_corner = 0;
    for (const Stroke& s : strokes()) {
        for (const P3& p : s) {
            EXPECT_NEAR(distance(p, line), 0.01f, 3.0e-6f) << p[0] << " " << p[1];
            if (std::hypot(p[0] - 0.6f, p[1] - 0.2f) < 0.0101f && p[0] > 0.6f && p[1] < 0.2f) ++near_corner;
        }
    }
    EXPECT_GE(near_corner, 2);  // the rounding goes round the outside of the first corner
    EXPECT_TRUE(errors().empty());
}

TEST_F(ThickLines, ChangeOfPenEndsTheBandAndThePlainLineStartsWhereThePolylineEnded) {
    LPHOTD(7, 0.01f, 0.01f);
    LINE(0.2f, 0.5f, 0);
    LINE(0.5f, 0.5f, 7);
    const std::size_t before = calls().size();
    EXPECT_EQ(before, 1u);  // the start's move: the point itself is held
    LINE(0.5f, 0.8f, 1);
    const Trace t = trace();
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[t.size() - 2], "o5/1");
    EXPECT_EQ(t.back(), "o5/3");
    EXPECT_EQ(point_of(calls()[calls().size() - 2]), (P3{0.5f, 0.5f, 0.0f}));
    EXPECT_EQ(point_of(calls().back()), (P3{0.5f, 0.8f, 0.0f}));
    EXPECT_EQ(GKSTAT().pattern_points, 0);

    // A colour index flushes as well; the next line then starts with a move.
    LINE(0.2f, 0.2f, 7);
    EXPECT_GT(GKSTAT().pattern_points, 0);
    COTIND(3);
    EXPECT_EQ(GKSTAT().pattern_points, 0);
    calls().clear();
    LINE(0.3f, 0.3f, 1);
    EXPECT_EQ(trace(), (Trace{"o5/1", "o5/3"}));
}

TEST_F(ThickLines, DefinitionCallsSwitchBackAndCheckTheirArguments) {
    LPHOTD(7, 0.01f, 0.01f);
    LPHOTD(7, 0.0f, 1.0f);
    LINE(0.2f, 0.5f, 0);
    LINE(0.8f, 0.5f, 7);
    EXPECT_EQ(trace(), (Trace{"o5/1", "o8/1", "o5/3"}));
    EXPECT_EQ(calls()[1].argument(), 7);

    struct Case {
        std::string option;
        float value;
        int error;  // 0 none
    };
    for (const Case& c : {Case{"AN", 0.2f, 0}, Case{"a", 0.4f, 0}, Case{"E", 3.0f, 0}, Case{"e", 2.0f, 0},
                          Case{"X", 1.0f, 11}, Case{"", 1.0f, 11}, Case{"A", 0.0f, 11}}) {
        reports.clear();
        LPSET(c.option, c.value);
        if (c.error == 0) {
            EXPECT_TRUE(reports.empty()) << c.option;
            continue;
        }
        ASSERT_EQ(errors(), std::vector<int>{c.error}) << c.option;
        EXPECT_EQ(reports.back()[3], 2) << c.option;
        EXPECT_EQ(reports.back()[5], -1) << c.option;
    }
    EXPECT_FLOAT_EQ(GKSTAT().line_patterns.step, 0.4f);
    EXPECT_FLOAT_EQ(GKSTAT().line_patterns.mitre, 2.0f);

    for (const int pen : {5, 16}) {
        reports.clear();
        LPHOTD(pen, 0.01f, 0.01f);
        EXPECT_EQ(errors(), std::vector<int>{11}) << pen;
        EXPECT_EQ(reports.back()[2], 1) << pen;
    }
}

}  // namespace
}  // namespace vantel::line_patterns_test

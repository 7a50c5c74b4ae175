// Circles and arcs through a recording driver: chord counts, the end
// position, pen 0, clipping, arcs in a tilted plane, and the exact chord
// count of an inserted picture.
#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/kernel/kernel_state.h"
#include "tests/graphics/kernel/graphics_fixture.h"

namespace vantel::arcs_test {
namespace {

using testing_support::DriverCall;
using testing_support::driver_record;
using testing_support::GraphicsFixture;

constexpr int kScreenSlot = 57;

class Arcs : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        testing_support::record_slot(kScreenSlot);
        driver_record().open_answer = {4, 0, 1};
        NITDEV(72);
        BGNPIC(1);
        WINDW(-5.0f, 5.0f, -5.0f, 5.0f);
        calls().clear();
    }
    // The points of the draw orders so far.
    std::vector<std::array<float, 3>> draws() const {
        std::vector<std::array<float, 3>> out;
        for (const DriverCall& c : driver_record().calls) {
            if (!c.is_order(5, 3)) continue;
            out.push_back({std::bit_cast<float>(c.params[0]), std::bit_cast<float>(c.params[1]),
                           std::bit_cast<float>(c.params[2])});
        }
        return out;
    }
    static void expect_position(float x, float y, float z) {
        const std::array<float, 3>& p = GKSTAT().position;
        EXPECT_NEAR(p[0], x, 1e-5f);
        EXPECT_NEAR(p[1], y, 1e-5f);
        EXPECT_NEAR(p[2], z, 1e-5f);
    }
};

TEST_F(Arcs, ChordCountFollowsTheArcsSizeInTheWindow) {
    struct Case {
        float radius, degrees;
        int chords;
    };
    const std::vector<Case> cases{
        {1.0f, 360.0f, 41},
        {1.0f, 90.0f, 11},
        {1.0f, -90.0f, 11},
        {0.001f, 360.0f, 7},  // below the chord height: 7 per turn
        {0.001f, 10.0f, 3},   // and 3 at least
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.radius << " " << c.degrees);
        calls().clear();
        LINE(c.radius, 0.0f, 0);
        CIRD3(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, c.degrees, 1);
        const std::vector<std::array<float, 3>> d = draws();
        ASSERT_EQ(static_cast<int>(d.size()), c.chords);
        const float a = c.degrees * 0.017453292f;
        const float ex = c.radius * std::cos(a), ey = c.radius * std::sin(a);
        EXPECT_NEAR(d.back()[0], ex, 1e-5f);
        EXPECT_NEAR(d.back()[1], ey, 1e-5f);
        expect_position(ex, ey, 0.0f);
        for (const auto& p : d) EXPECT_NEAR(std::hypot(p[0], p[1]), c.radius, 1e-5f);
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(Arcs, PenZeroAndArcsOutsideOnlyMoveThePosition) {
    LINE(1.0f, 0.0f, 0);
    CIRD3(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 90.0f, 0);
    EXPECT_EQ(order_count(), 0);
    expect_position(0.0f, 1.0f, 0.0f);

    CLICTL(1);
    LINE(21.0f, 20.0f, 0);
    CIRD3(20.0f, 20.0f, 0.0f, 20.0f, 21.0f, 0.0f, 180.0f, 1);
    EXPECT_EQ(order_count(), 0);
    expect_position(19.0f, 20.0f, 0.0f);
    LINE(0.0f, 0.0f, 1);  // the next line starts from the arc's end, clipped at the window
    ASSERT_EQ(draws().size(), 1u);

    // Partly inside: the chords are clipped, the drawing goes on.
    calls().clear();
    LINE(5.5f, 0.0f, 0);
    CIRD3(4.5f, 0.0f, 0.0f, 4.5f, 1.0f, 0.0f, 360.0f, 1);
    EXPECT_GT(draws().size(), 10u);
    for (const auto& p : draws()) EXPECT_LE(p[0], 5.0f);
    expect_position(5.5f, 0.0f, 0.0f);
}

TEST_F(Arcs, ArcLiesInThePlaneOfTheThirdPoint) {
    LINE3(1.0f, 0.0f, 0.0f, 0);
    CIRD3(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 90.0f, 1);
    const std::vector<std::array<float, 3>> d = draws();
    ASSERT_EQ(d.size(), 11u);
    for (const auto& p : d) EXPECT_NEAR(p[1], 0.0f, 1e-6f);
    EXPECT_NEAR(d.back()[2], 1.0f, 1e-5f);
    expect_position(0.0f, 0.0f, 1.0f);
    // The transformation is back as it was.
    EXPECT_EQ(GKSTAT().matrix_active, 0);
}

TEST_F(Arcs, InsertedPictureRepeatsItsChordCount) {
    GKSTAT().arc_mode = -5;
    LINE(1.0f, 0.0f, 0);
    CIRD3(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 360.0f, 1);
    EXPECT_EQ(draws().size(), 5u);
}

TEST_F(Arcs, CentreOnTheStartAndBadPenAreReported) {
    LINE(1.0f, 0.0f, 0);
    CIRD3(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 90.0f, 1);
    CIRD3(0.0f, 1.0f, 0.0f, 0.0f, 2.0f, 0.0f, 90.0f, 1);  // the position is at (0, 1)
    ASSERT_EQ(errors(), std::vector<int>{11});
    EXPECT_EQ(reports[0][3], 1);
    expect_position(0.0f, 1.0f, 0.0f);  // a radius of 0 ends where it starts
    calls().clear();
    CIRD3(0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 90.0f, 256);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1][2], 8);
    EXPECT_EQ(reports[1][3], 3);
    EXPECT_EQ(order_count(), 0);
}

}  // namespace
}  // namespace vantel::arcs_test

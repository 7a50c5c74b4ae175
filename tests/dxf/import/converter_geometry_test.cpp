// The coordinate routines of the converters: points on an arc and object
// coordinates into world coordinates.
#include <gtest/gtest.h>

#include <cmath>

#include "dxf/import/dxf_converters.h"

namespace vantel::converter_geometry_test {
namespace {

// Checks the coordinate routines on plain numbers, without a model. The tables give angles in
// degrees, and this factor turns them into the radians dxf_arc_point takes. For object
// coordinates, tg_ocs_matrices has to fill the DxfOcs first; dxf_ocs_to_world then applies it to
// one point at a time.
constexpr double kDegree = 0.017453292519943295;

TEST(DxfArcPoint, AnglesBeyondOneTurnAreReducedNegativeOnesKept) {
    struct Case {
        double degrees;
        double x, y;
    };
    const DxfPoint centre{1.0, 2.0, 3.0};
    const Case cases[] = {
        {0.0, 6.0, 2.0},
        {90.0, 1.0, 7.0},
        {370.0, 1.0 + 5.0 * std::cos(10.0 * kDegree), 2.0 + 5.0 * std::sin(10.0 * kDegree)},
        {-30.0, 1.0 + 5.0 * std::cos(-30.0 * kDegree), 2.0 + 5.0 * std::sin(-30.0 * kDegree)},
        {720.0, 6.0, 2.0},
        {1.0e12, 1.0 + 5.0 * std::cos(std::fmod(1.0e12 * kDegree, 6.283185307179586)),
         2.0 + 5.0 * std::sin(std::fmod(1.0e12 * kDegree, 6.283185307179586))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        DxfPoint p;
        dxf_arc_point(centre, 5.0, c.degrees * kDegree, p);
        // For 1e12 degrees, about 1.7e10 radians, neighbouring doubles lie some 4e-6 apart, far
        // more than this tolerance. The expected value is therefore reduced in radians too, so
        // that it carries the same rounding.
        EXPECT_NEAR(p.x, c.x, 1e-9);
        EXPECT_NEAR(p.y, c.y, 1e-9);
        EXPECT_EQ(p.z, 3.0);
    }
    // A coordinate within 1e-7 of 0 is exactly 0.
    DxfPoint p;
    dxf_arc_point({0.0, 0.0, 0.0}, 5.0, 90.0 * kDegree, p);
    // The cosine of 90 degrees comes out near 6e-17 in doubles, so this exact comparison holds
    // only because tiny coordinates are set to 0.
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 5.0);
}

TEST(DxfOcsToWorld, ReversedExtrusionMirrorsXAndZeroDirectionKeepsPoints) {
    DxfOcs ocs;
    ASSERT_EQ(tg_ocs_matrices({0.0, 0.0, 0.0}, {0.0, 0.0, -1.0}, ocs), 0);
    DxfPoint centre{10.0, 0.0, 0.0}, start, end, world;
    dxf_arc_point(centre, 5.0, 0.0, start);
    dxf_arc_point(centre, 5.0, 90.0 * kDegree, end);
    dxf_ocs_to_world(ocs, centre, world);
    EXPECT_NEAR(world.x, -10.0, 1e-9);
    EXPECT_NEAR(world.y, 0.0, 1e-9);
    dxf_ocs_to_world(ocs, start, world);
    EXPECT_NEAR(world.x, -15.0, 1e-9);
    dxf_ocs_to_world(ocs, end, world);
    EXPECT_NEAR(world.x, -10.0, 1e-9);
    EXPECT_NEAR(world.y, 5.0, 1e-9);
    EXPECT_NEAR(world.z, 0.0, 1e-9);

    DxfOcs identity;
    ASSERT_EQ(tg_ocs_matrices({0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, identity), 0);
    dxf_ocs_to_world(identity, {1.5, -2.5, 3.5}, world);
    // Compared exactly: a zero direction must return the very same numbers.
    EXPECT_EQ(world.x, 1.5);
    EXPECT_EQ(world.y, -2.5);
    EXPECT_EQ(world.z, 3.5);
}

TEST(DxfNotSupported, AnswersThree) {
    DxfEntity entity;
    EXPECT_EQ(dxf_not_supported(entity), 3);
}

}  // namespace
}  // namespace vantel::converter_geometry_test

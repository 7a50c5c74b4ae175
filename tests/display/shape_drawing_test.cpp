// Tests of the shape drawing: the plane's triangle, the sphere's three great
// circles through its top, the generators of a cylinder seen along its axis
// and across it, and a cone that ends in a point.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "display/drawing/geometry_drawers.h"
#include "modeldb/record_files.h"
#include "picture/core/picture_core.h"
#include "tests/display/geometry_drawing_fixture.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

float distance(const Vec& a, const Vec& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

class ShapeDrawing : public testing_support::GeometryDrawingFixture {
protected:
    // The segments parallel to the z axis, from z = Z0 to z = Z1 (the generators).
    static std::vector<std::array<Vec, 2>> generators(float z0, float z1) {
        std::vector<std::array<Vec, 2>> out;
        for (const auto& s : segments()) {
            if (std::fabs(s[0][2] - z0) < 1e-4f && std::fabs(s[1][2] - z1) < 1e-4f) out.push_back(s);
        }
        return out;
    }
    static bool has_point(const std::vector<std::array<Vec, 2>>& segs, const Vec& p) {
        return std::any_of(segs.begin(), segs.end(), [&](const auto& s) { return distance(s[0], p) < 1e-4f; });
    }
};

TEST_F(ShapeDrawing, PlaneIsTheClosedTriangleOfItsPoints) {
    const int s = shape(1, {point(0, 0, 0), point(1, 0, 0), point(0, 1, 0)}, 0.0f);
    DRWSHP(s);
    const auto segs = segments();
    ASSERT_EQ(segs.size(), 3u);
    const Vec corners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(distance(segs[k][0], corners[k]), 0.0f, 1e-6f) << k;
        EXPECT_NEAR(distance(segs[k][1], corners[(k + 1) % 3]), 0.0f, 1e-6f) << k;
    }
    // NONE draws nothing.
    drawn().clear();
    DRWSHP(NONE());
    EXPECT_TRUE(drawn().empty());
}

TEST_F(ShapeDrawing, SphereIsThreeGreatCirclesThroughItsTop) {
    const Vec c{1, 2, 3};
    const int s = shape(2, {point(c[0], c[1], c[2])}, 2.0f);
    DRWSHP(s);
    int moves = 0;
    for (const auto& d : drawn()) {
        // Every point lies on the sphere; every circle starts at its top.
        EXPECT_NEAR(distance(d.point, c), 2.0f, 1e-3f);
        if (d.kind == "M") {
            ++moves;
            EXPECT_NEAR(distance(d.point, {1, 2, 5}), 0.0f, 1e-4f);
        }
    }
    EXPECT_EQ(moves, 3);
}

TEST_F(ShapeDrawing, CylinderAlongTheViewTakesItsCrossDirectionsFromTheXAxis) {
    // Viewport 1 looks along z (the identity); the axis runs along z.
    const int s = shape(3, {point(0, 0, 0), point(0, 0, 5)}, 1.0f);
    DRWSHP(s);
    const auto gens = generators(0.0f, 5.0f);
    ASSERT_EQ(gens.size(), 6u);
    for (const auto& g : gens) {
        EXPECT_NEAR(std::hypot(g[0][0], g[0][1]), 1.0f, 1e-5f);
        EXPECT_NEAR(distance({g[0][0], g[0][1], 0}, {g[1][0], g[1][1], 0}), 0.0f, 1e-5f);
    }
    // Six generators 60 degrees apart, one along axis x (1, 0, 0) turned: a
    // unit(A - B) = -z, b = a x x = -y, c = a x b = -x.
    EXPECT_TRUE(has_point(gens, {0, -1, 0}));
    EXPECT_TRUE(has_point(gens, {0, 1, 0}));
    EXPECT_TRUE(has_point(gens, {-std::sin(3.14159265f / 3), -0.5f, 0}));
}

TEST_F(ShapeDrawing, CylinderAcrossTheViewShowsItsOutline) {
    // The axis along x, seen along z: b = a x v is square to both, and the
    // generators at w = b and -b bound the cylinder's outline (y = +-1, z = 0).
    const int s = shape(3, {point(0, 0, 0), point(5, 0, 0)}, 1.0f);
    DRWSHP(s);
    std::vector<std::array<Vec, 2>> gens;
    for (const auto& seg : segments()) {
        if (std::fabs(seg[0][0]) < 1e-4f && std::fabs(seg[1][0] - 5.0f) < 1e-4f) gens.push_back(seg);
    }
    ASSERT_EQ(gens.size(), 6u);
    EXPECT_TRUE(has_point(gens, {0, 1, 0}));
    EXPECT_TRUE(has_point(gens, {0, -1, 0}));
}

TEST_F(ShapeDrawing, CylinderOnTheXAxisSeenAlongItTakesTheYAxis) {
    // Viewport 1 looks along x: the full transformation's third row is (1, 0, 0)
    // (picture x := model y, picture y := model z, depth := model x).
    const std::array<float, 16> m{0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    PUTTRN(1, m);
    const int s = shape(3, {point(0, 0, 0), point(5, 0, 0)}, 1.0f);
    DRWSHP(s);
    // Back to model coordinates: model = (depth, picture x, picture y).
    std::vector<std::array<Vec, 2>> gens;
    for (const auto& seg : segments()) {
        const Vec a{seg[0][2], seg[0][0], seg[0][1]}, b{seg[1][2], seg[1][0], seg[1][1]};
        if (std::fabs(a[0]) < 1e-4f && std::fabs(b[0] - 5.0f) < 1e-4f) gens.push_back({a, b});
    }
    ASSERT_EQ(gens.size(), 6u);
    // a = -x, u = y: b = a x y = -z, c = a x b = -y.
    EXPECT_TRUE(has_point(gens, {0, 0, -1}));
    EXPECT_TRUE(has_point(gens, {0, 0, 1}));
    EXPECT_TRUE(has_point(gens, {0, -std::sin(3.14159265f / 3), -0.5f}));
}

TEST_F(ShapeDrawing, ConeWithAPointEndMeetsThere) {
    const int s = shape(4, {point(0, 0, 0), point(0, 0, 4)}, 2.0f, 0.0f);
    DRWSHP(s);
    const auto gens = generators(0.0f, 4.0f);
    ASSERT_EQ(gens.size(), 6u);
    for (const auto& g : gens) {
        EXPECT_NEAR(std::hypot(g[0][0], g[0][1]), 2.0f, 1e-5f);
        EXPECT_NEAR(distance(g[1], {0, 0, 4}), 0.0f, 1e-5f);
    }
    // The end circle at B has radius 0: everything drawn at z = 4 is B itself.
    for (const auto& d : drawn()) {
        if (std::fabs(d.point[2] - 4.0f) < 1e-4f) {
            EXPECT_NEAR(distance(d.point, {0, 0, 4}), 0.0f, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace vantel

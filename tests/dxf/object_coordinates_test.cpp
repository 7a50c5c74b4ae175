// The object coordinate system of an extrusion direction, and the spherical
// angles and matrices it is built from.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dxf/reader/dxf_ocs.h"

namespace vantel {
namespace {

constexpr double kClose = 1e-9;

void expect_near(const DxfVector& got, const DxfVector& want, const char* what) {
    // Components are compared one by one, so a failure names the axis and the part that is off.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], kClose) << what << " component " << i;
}

bool is_identity(const DxfMatrix& m) {
    // In a flat 4 by 4 matrix the diagonal elements are 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(m[i] - (i % 5 == 0 ? 1.0 : 0.0)) > kClose) return false;
    }
    return true;
}

// The world point of object point Q by M1 used on a column vector.
DxfVector m1_column(const DxfMatrix& m, const DxfVector& q) {
    DxfVector r{};
    // Each row is multiplied with Q and its fourth element is added as a translation.
    // tg_transform_point instead takes the point as a row vector, so its translation is in
    // elements 12 to 14.
    for (int i = 0; i < 3; ++i) r[i] = m[i * 4] * q[0] + m[i * 4 + 1] * q[1] + m[i * 4 + 2] * q[2] + m[i * 4 + 3];
    return r;
}

TEST(ObjectCoordinates, AxesOfExtrusionDirections) {
    struct Case {
        DxfVector direction;
        DxfVector ax, ay, az;
    };
    // Scales (0.0157, 0, 1) to unit length, for the case just above the 1/64 limit.
    const double k = 1.0 / std::sqrt(1.0 + 0.0157 * 0.0157);
    const std::vector<Case> cases = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -2, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        // |x| just below 1/64 after normalising: world y is the reference axis, Ax has no y part.
        {{0.0156, 0, 1}, {1 / std::sqrt(1 + 0.0156 * 0.0156), 0, -0.0156 / std::sqrt(1 + 0.0156 * 0.0156)},
         {0, 1, 0}, {0.0156 / std::sqrt(1 + 0.0156 * 0.0156), 0, 1 / std::sqrt(1 + 0.0156 * 0.0156)}},
        // Just above: world z, so Ax lies in the world x-y plane.
        {{0.0157, 0, 1}, {0, 1, 0}, {-k, 0, 0.0157 * k}, {0.0157 * k, 0, k}},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction[0] << " " << c.direction[1] << " "
                                        << c.direction[2]);
        DxfOcs ocs;
        // The base point is stored but must not enter the matrices: the expected points below
        // contain no trace of 7, 8, 9.
        EXPECT_EQ(tg_ocs_matrices({7, 8, 9}, c.direction, ocs), 0);
        expect_near(ocs.ax, c.ax, "Ax");
        expect_near(ocs.ay, c.ay, "Ay");
        expect_near(ocs.az, c.az, "Az");
        EXPECT_EQ(ocs.base, (DxfVector{7, 8, 9}));
        // The direction is kept as given, so (0, 0, 5) stays 5 long while Az is the unit vector.
        EXPECT_EQ(ocs.direction, c.direction);
        // Object to world: q · M2 = M1 · q = q.x Ax + q.y Ay + q.z Az, and back by p · M1.
        const DxfVector q{1.5, -2.0, 0.25};
        DxfVector world{}, back{};
        tg_transform_point(ocs.m2, q, world);
        DxfVector expected{};
        // For direction (1, 0, 0) the axes are y, z and x, so q = (1.5, -2, 0.25) becomes (0.25,
        // 1.5, -2).
        for (int i = 0; i < 3; ++i) expected[i] = q[0] * c.ax[i] + q[1] * c.ay[i] + q[2] * c.az[i];
        // A zero direction has zero axes, and the sum above would collapse to the origin; the
        // matrices are the identity then, and the point stays itself.
        if (c.direction == DxfVector{0, 0, 0}) expected = q;
        expect_near(world, expected, "q M2");
        expect_near(m1_column(ocs.m1, q), expected, "M1 q");
        tg_transform_point(ocs.m1, world, back);
        expect_near(back, q, "p M1");
    }
    DxfOcs ocs;
    tg_ocs_matrices({0, 0, 0}, {0, 0, 1}, ocs);
    EXPECT_TRUE(is_identity(ocs.m1));
    EXPECT_TRUE(is_identity(ocs.m2));
    tg_ocs_matrices({0, 0, 0}, {0, 0, 0}, ocs);
    EXPECT_TRUE(is_identity(ocs.m1));
    EXPECT_TRUE(is_identity(ocs.m2));
    tg_ocs_matrices({0, 0, 0}, {0, 0, -1}, ocs);
    DxfVector world{};
    // OCS still held identity matrices from the call before, which would leave the point at (1, 0,
    // 0).
    tg_transform_point(ocs.m2, {1, 0, 0}, world);
    expect_near(world, {-1, 0, 0}, "(1, 0, 0) in the OCS of (0, 0, -1)");
}

TEST(ObjectCoordinates, SphericalAngles) {
    // Ten decimals are enough: the rounding error is about 1e-11, well inside the 1e-9 allowed.
    const double pi = 3.1415926536;
    struct Case {
        DxfVector v, expected;
    };
    // The parts are the length, the angle in the x-y plane from x, and the angle from the z axis.
    // The plane angle runs from 0 up to a full turn, so (1, -1, 0) gives 7/4 pi and not -pi/4. It
    // is 0 on the z axis, where it has no meaning, and a zero vector gives three zeros.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, -2, 0}, {2, 4.7123889804, 1.5707963268}},
        {{0, 0, -3}, {3, 0, pi}},
        {{0, 0, 3}, {3, 0, 0}},
        {{-4, 0, 0}, {4, pi, 1.5707963268}},
        {{1, -1, 0}, {std::sqrt(2.0), 2 * pi - pi / 4, 1.5707963268}},
        {{0, 3, 4}, {5, 1.5707963268, std::acos(0.8)}},
        {{-3, 0, 4}, {5, pi, std::acos(0.8)}},
        {{1, 1, std::sqrt(2.0)}, {2, pi / 4, pi / 4}},
    };
    for (const Case& c : cases) {
        DxfVector got{};
        tg_spherical_angles(c.v, got);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got[i], c.expected[i], 1e-9) << c.v[0] << " " << c.v[1] << " " << c.v[2] << " part " << i;
        }
    }
}

TEST(ObjectCoordinates, VectorsAndMatrices) {
    EXPECT_EQ(tg_reciprocal(4.0), 0.25);
    // Too small a divisor gives 0 instead of 1e8.
    EXPECT_EQ(tg_reciprocal(1e-8), 0.0);
    // A tiny distance is returned as exactly 0, hence the exact comparison.
    EXPECT_EQ(tg_distance({1, 2, 3}, {1 + 1e-8, 2, 3}), 0.0);
    EXPECT_EQ(tg_distance({0, 0, 0}, {3, 4, 0}), 5.0);
    DxfDirection a, b, r;
    tg_set_direction(a, 1, 0, 0);
    tg_set_direction(b, 0, 1, 0);
    tg_cross_product(a, b, r);
    EXPECT_EQ(r.v, (DxfVector{0, 0, 1}));
    tg_set_direction(a, 0, 3, 4);
    tg_unit_vector(a, r);
    expect_near(r.v, {0, 0.6, 0.8}, "unit");
    tg_set_direction(a, 1e-4, 0, 0);  // |v|² below 1e-7
    // Here |v|² is 1e-8. R still holds (0, 0.6, 0.8), so the zeros must be written, not just left.
    tg_unit_vector(a, r);
    EXPECT_EQ(r.v, (DxfVector{0, 0, 0}));

    DxfMatrix m{};
    tg_identity_matrix(m);
    const std::array<DxfVector, 2> pair{};
    // Axes count from 0, so 2 is z, and the angle is in degrees. A positive angle turns x towards
    // y.
    EXPECT_EQ(tg_rotate_matrix(2, 90, pair, m), 0);
    DxfVector p{};
    tg_transform_point(m, {1, 0, 0}, p);
    expect_near(p, {0, 1, 0}, "x about z");
    tg_identity_matrix(m);
    tg_rotate_matrix(1, 90, pair, m);
    tg_transform_point(m, {1, 0, 0}, p);
    expect_near(p, {0, 0, -1}, "x about y");
    tg_rotate_matrix(3, 90, pair, m);  // no such axis: unchanged
    tg_transform_point(m, {1, 0, 0}, p);
    expect_near(p, {0, 0, -1}, "unknown axis");
    DxfMatrix shift{};
    tg_identity_matrix(shift);
    shift[12] = 5;  // translation in the fourth row
    // The product replaces M and applies M's rotation first: (1, 0, 0) turns to (0, 0, -1) and
    // then moves to (5, 0, -1). In the other order it would reach (6, 0, 0) and turn to (0, 0,
    // -6).
    tg_multiply_matrix(shift, m);
    tg_transform_point(m, {1, 0, 0}, p);
    expect_near(p, {5, 0, -1}, "rotated then moved");

    std::array<DxfVector, 2> box{};
    // The first three numbers are one corner and the last three the other.
    tg_set_box(box, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(box[1], (DxfVector{4, 5, 6}));
    std::array<double, 2> two{};
    tg_set_two_reals(two, 1, 2);
    EXPECT_EQ(two[1], 2.0);
    DxfVector point{};
    tg_set_point(point, 1, 2, 3);
    EXPECT_EQ(point[2], 3.0);
}

}  // namespace
}  // namespace vantel

/*
 * Checks the routines that find the point of a triangle, quadrilateral, tetrahedron surface or
 * bilinear patch nearest to a given point. Tables worked out by hand pin down the nearest point
 * and the code of the feature it lies on, then brute force compares the returned distance with
 * those of a grid of sampled points. The patch routines take their four corners as twelve
 * consecutive floats, while the flat ones take each corner separately. Patch evaluation is tested
 * on its own and also supplies the sampled points for the patch searches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support/mathlib.h"

using namespace vantel;

namespace {

using Point = std::vector<float>;

float distance(std::span<const float> a, std::span<const float> b) { return VDISTN(3, a, b); }

// Reads exactly three elements of both arguments, so neither may be shorter. The tolerance is
// absolute and applies to each coordinate.
void expect_point(std::span<const float> actual, const Point& expected, float tol = 1e-5f) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], tol) << "coordinate " << c;
}

// Deterministic random points in a box around the unit cell.
std::vector<Point> random_points(int count) {
    // The fixed seed and the fresh generator make each call start the same sequence, so a failure
    // can be repeated and a short list is the beginning of a longer one.
    std::mt19937 generator(20240517);
    std::uniform_real_distribution<float> coordinate(-1.5f, 2.5f);
    std::vector<Point> points;
    // A braced list is evaluated left to right, which fixes the order of the three draws as x, y,
    // z.
    for (int k = 0; k < count; ++k) points.push_back({coordinate(generator), coordinate(generator), coordinate(generator)});
    return points;
}

const Point kC1 = {0, 0, 0}, kC2 = {1, 0, 0}, kC3 = {0, 1, 0}, kC4 = {0, 0, 1};

}  // namespace

TEST(MathNearestPoints, TriangleFeatures) {
    struct Case {
        Point p, x;
        int icode;
    };
    // Codes 1 to 3 are the corners, 4 to 6 the edges C1 C2, C2 C3 and C3 C1, and 0 the interior.
    // For example, (1, 1, 0) drops onto the line x + y = 1 at (0.5, 0.5, 0), which gives 5.
    const Case cases[] = {
        {{0.2f, 0.2f, 5}, {0.2f, 0.2f, 0}, 0},
        {{2, -1, 0}, kC2, 2},
        {{0.5f, -1, 0}, {0.5f, 0, 0}, 4},
        {{0.5f, 0, 3}, {0.5f, 0, 0}, 4},  // on the edge line v = 0: an edge point, not inside
        {{-1, -1, 0}, kC1, 1},
        {{-0.5f, 2, 1}, kC3, 3},
        {{1, 1, 0}, {0.5f, 0.5f, 0}, 5},
        {{-1, 0.5f, -2}, {0, 0.5f, 0}, 6},
    };
    for (const Case& c : cases) {
        float x[3];
        // No row expects -1, so a code that was not written fails the comparison.
        int icode = -1;
        TRINRP(c.p, kC1, kC2, kC3, x, icode);
        EXPECT_EQ(icode, c.icode) << c.p[0] << " " << c.p[1] << " " << c.p[2];
        expect_point(x, c.x);
    }
}

TEST(MathNearestPoints, QuadrilateralFeatures) {
    const Point q1 = {0, 0, 0}, q2 = {1, 0, 0}, q3 = {1, 1, 0}, q4 = {0, 1, 0};
    struct Case {
        Point p, x;
        int icode;
    };
    // Corners give their own number, and the edges follow in order from 5 for q1 q2 to 8 for q4
    // q1. The point (2, 0.5, 0) lies beyond x = 1, the edge q2 q3, hence 6.
    const Case cases[] = {
        {{0.5f, 0.5f, 1}, {0.5f, 0.5f, 0}, 0},
        {{2, 0.5f, 0}, {1, 0.5f, 0}, 6},
        {{0.5f, -3, 0}, {0.5f, 0, 0}, 5},
        {{0.5f, 2, 0}, {0.5f, 1, 0}, 7},
        {{-1, 0.25f, 0}, {0, 0.25f, 0}, 8},
        {{2, 2, 1}, q3, 3},
        {{-1, 2, 0}, q4, 4},
        {{-1, -1, 0}, q1, 1},
    };
    for (const Case& c : cases) {
        float x[3];
        int icode = -1;
        QUADNR(c.p, q1, q2, q3, q4, x, icode);
        EXPECT_EQ(icode, c.icode) << c.p[0] << " " << c.p[1];
        expect_point(x, c.x);
    }
}

TEST(MathNearestPoints, TetrahedronFeatures) {
    struct Case {
        Point p, x;
        int icode;
    };
    // Faces come first (1 to 4), then corners from 5, then edges. (1, 1, 1) reaches the slanted
    // face x + y + z = 1 by losing 2/3 in each coordinate. The inside point is 0.1 away from three
    // faces at once, and the lowest face number is expected.
    const Case cases[] = {
        {{0.2f, 0.2f, -1}, {0.2f, 0.2f, 0}, 1},
        {{0.2f, -1, 0.2f}, {0.2f, 0, 0.2f}, 2},
        {{-1, 0.2f, 0.2f}, {0, 0.2f, 0.2f}, 3},
        {{1, 1, 1}, {1.0f / 3, 1.0f / 3, 1.0f / 3}, 4},
        {{-1, -1, -1}, kC1, 5},
        {{0, 0, 3}, kC4, 8},
        {{-1, 0.5f, -1}, {0, 0.5f, 0}, 10},  // beyond the middle of C1 C3: faces 1 and 3 tie
        {{1, 1, -1}, {0.5f, 0.5f, 0}, 12},
        {{0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0}, 1},  // inside: a point of the surface
    };
    for (const Case& c : cases) {
        float x[3];
        int icode = -1;
        TETVOL(c.p, kC1, kC2, kC3, kC4, x, icode);
        EXPECT_EQ(icode, c.icode) << c.p[0] << " " << c.p[1] << " " << c.p[2];
        expect_point(x, c.x);
    }
}

TEST(MathNearestPoints, NearestPointIsNoFartherThanAnySampledPoint) {
    const Point a = {0.1f, -0.2f, 0.3f}, b = {1.4f, 0.2f, -0.1f}, c = {0.3f, 1.1f, 0.6f}, d = {0.5f, 0.4f, 1.5f};
    // A convex quadrilateral in the plane z = 0, so the bilinear samples taken below are points of
    // the same flat figure that QUADNR searches.
    const Point flat[4] = {{0, 0, 0}, {1.2f, 0.1f, 0}, {1.0f, 1.3f, 0}, {-0.2f, 0.9f, 0}};
    for (const Point& p : random_points(200)) {
        float xt[3], xq[3], xv[3];
        int code;
        TRINRP(p, a, b, c, xt, code);
        QUADNR(p, flat[0], flat[1], flat[2], flat[3], xq, code);
        TETVOL(p, a, b, c, d, xv, code);
        const float dt = distance(xt, p), dq = distance(xq, p), dv = distance(xv, p);
        constexpr int kSteps = 20;
        for (int i = 0; i <= kSteps; ++i) {
            // Keeping i + j within kSteps keeps u + v <= 1, without which the samples would leave
            // the triangle.
            for (int j = 0; i + j <= kSteps; ++j) {
                const float u = float(i) / kSteps, v = float(j) / kSteps;
                Point s(3), f(3);
                for (int k = 0; k < 3; ++k) {
                    // s runs over the triangle a b c, which is also a face of the tetrahedron, so
                    // it bounds both dt and dv. f runs over the face b c d and bounds dv alone.
                    s[k] = a[k] + u * (b[k] - a[k]) + v * (c[k] - a[k]);
                    // Each face of the tetrahedron in turn, by the same barycentric grid.
                    f[k] = b[k] + u * (c[k] - b[k]) + v * (d[k] - b[k]);
                }
                // The slack absorbs single precision rounding where a sample practically coincides
                // with the nearest point.
                EXPECT_LE(dt, distance(s, p) + 1e-5f);
                EXPECT_LE(dv, distance(s, p) + 1e-5f);
                EXPECT_LE(dv, distance(f, p) + 1e-5f);
            }
        }
        for (int i = 0; i <= kSteps; ++i) {
            for (int j = 0; j <= kSteps; ++j) {
                const float uv[2] = {float(i) / kSteps, float(j) / kSteps};
                float s[3];
                // The corners of flat again, in the twelve-float layout that QUADPT reads.
                QUADPT(std::vector<float>{0, 0, 0, 1.2f, 0.1f, 0, 1.0f, 1.3f, 0, -0.2f, 0.9f, 0}, uv, s);
                EXPECT_LE(dq, distance(s, p) + 1e-5f);
            }
        }
    }
}

TEST(MathNearestPoints, FlatnessOfAQuadrilateral) {
    const std::vector<float> square = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    int iflat = -1;
    QUADFL(square, 0.0f, iflat);
    EXPECT_EQ(iflat, 1);
    std::vector<float> lifted = square;
    // Element 8 is the z of the third corner. Raising it by 0.1 must fail a tolerance of 0.05 and
    // pass one of 0.2.
    lifted[8] = 0.1f;
    QUADFL(lifted, 0.05f, iflat);
    EXPECT_EQ(iflat, 0);
    QUADFL(lifted, 0.2f, iflat);
    EXPECT_EQ(iflat, 1);
    const std::vector<float> folded = {0, 0, 0, 1, 0, 0, 1, 1, 0, 2, 0, 0};  // first two edges parallel
    // All four corners have z = 0, yet 0 is expected even with a tolerance of 1: the sides from
    // the first corner to the second and to the fourth both run along x.
    QUADFL(folded, 1.0f, iflat);
    EXPECT_EQ(iflat, 0);
}

TEST(MathNearestPoints, BilinearPatchPointsAndParameters) {
    const std::vector<float> warped = {0, 0, 0, 1, 0, 0, 1, 1, 0.5f, 0, 1, 0};
    float x[3];
    const float corner3[2] = {1, 1}, middle[2] = {0.5f, 0.5f};
    QUADPT(warped, corner3, x);
    expect_point(x, {1, 1, 0.5f});
    QUADPT(warped, middle, x);
    // At (0.5, 0.5) each corner weighs 1/4, so the single raised corner gives z = 0.5 / 4 = 0.125.
    expect_point(x, {0.5f, 0.5f, 0.125f});

    const std::vector<float> square = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    float uv[2];
    int ierr = 9;
    const float p[3] = {0.25f, 0.75f, 0};
    QUADAP(square, p, uv, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(uv[0], 0.25f, 1e-6f);
    EXPECT_NEAR(uv[1], 0.75f, 1e-6f);

    // A point of a warped patch gives back its parameters; far points are clamped to [-1, 1].
    const float on[2] = {0.3f, 0.6f};
    float y[3];
    QUADPT(warped, on, y);
    QUADAP(warped, y, uv, ierr);
    EXPECT_NEAR(uv[0], 0.3f, 1e-4f);
    EXPECT_NEAR(uv[1], 0.6f, 1e-4f);
    const float far[3] = {-50, 80, 0};
    QUADAP(warped, far, uv, ierr);
    EXPECT_GE(uv[0], -1.0f);
    EXPECT_LE(uv[1], 1.0f);
    // A degenerate patch gives finite parameters.
    const std::vector<float> point_patch(12, 2.0f);
    // All corners coincide, so no parameters are better than others; only finite values are
    // required.
    QUADAP(point_patch, p, uv, ierr);
    EXPECT_TRUE(std::isfinite(uv[0]) && std::isfinite(uv[1]));
}

TEST(MathNearestPoints, NearestPointOfABilinearPatch) {
    // A flat square gives what the flat routine gives.
    const std::vector<float> square = {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0};
    for (const Point& p : random_points(20)) {
        float x[3], xq[3];
        int ierr = 9, code;
        QUADIT(square, p, x, ierr);
        EXPECT_EQ(ierr, 0);
        // The random box reaches beyond this square on every side, so points both over it and
        // outside it can occur.
        QUADNR(p, Point{0, 0, 0}, Point{2, 0, 0}, Point{2, 2, 0}, Point{0, 2, 0}, xq, code);
        expect_point(x, {xq[0], xq[1], xq[2]});
    }

    const std::vector<float> warped = {0, 0, 0, 1, 0, 0, 1, 1, 0.5f, 0, 1, 0};
    // A point on the patch is its own nearest point.
    const float on[2] = {0.3f, 0.6f};
    float y[3], x[3];
    int ierr;
    QUADPT(warped, on, y);
    QUADIT(warped, y, x, ierr);
    EXPECT_EQ(ierr, 0);
    expect_point(x, {y[0], y[1], y[2]}, 1e-4f);
    // Far outside: a point of an edge or corner.
    const float far[3] = {5, 0.5f, 0};
    QUADIT(warped, far, x, ierr);
    EXPECT_NEAR(x[0], 1.0f, 1e-5f);

    // No sampled point of the warped patch is nearer.
    for (const Point& p : random_points(100)) {
        QUADIT(warped, p, x, ierr);
        // Stops at a failed search, since x would then not hold a nearest point to compare with.
        ASSERT_EQ(ierr, 0);
        const float d = distance(x, p);
        for (int i = 0; i <= 20; ++i) {
            for (int j = 0; j <= 20; ++j) {
                const float uv[2] = {i / 20.0f, j / 20.0f};
                float s[3];
                QUADPT(warped, uv, s);
                EXPECT_LE(d, distance(s, p) + 1e-5f) << p[0] << " " << p[1] << " " << p[2];
            }
        }
    }

    std::vector<float> collapsed = warped;
    collapsed[3] = collapsed[4] = collapsed[5] = 0;  // C2 = C1
    // A marker value: error 1 must leave the output point untouched.
    x[0] = 42;
    QUADIT(collapsed, Point{1, 1, 1}, x, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(x[0], 42.0f);
}

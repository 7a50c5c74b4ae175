/*
 * Checks solvers for graded series of lengths, then intersections with circles, spheres and
 * ellipses, either against results worked out by hand or by putting the answer back into the
 * defining sum or equation. The first argument of the series solvers is a mode: with 0 the value a
 * is the first length, with 1 it is a ratio that the call replaces by the first length, so a must
 * be set again before it is reused as input. Status and count variables start at 9, a value no
 * check expects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/mathlib.h"

using namespace vantel;

namespace {

// Adds the lengths one by one, since the closed formula would divide by zero at q = 1. With a = 1,
// q = 2 and n = 4 it gives 1 + 2 + 4 + 8 = 15.
float geometric_sum(float a, float q, int n) {
    float sum = 0, length = a;
    for (int k = 0; k < n; ++k, length *= q) sum += length;
    return sum;
}

// Sum of the logarithmic series A·(1 + ln k / (1 + ln Q)), k = 1 ... N.
double logarithmic_sum(double a, double q, int n) {
    double sum = 0;
    // For k = 1 the logarithm is zero, so the first term is A itself whatever Q is.
    for (int k = 1; k <= n; ++k) sum += a * (1 + std::log(double(k)) / (1 + std::log(q)));
    return sum;
}

}  // namespace

TEST(MathGradedLengths, ArithmeticSeries) {
    float a = 1, d = 0;
    int ierr = 9;
    ARISER(0, a, 10, 4, 1e-4f, d, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(d, 1.0f);
    a = 4;  // last over first
    // First and last average 10 / 4 = 2.5 and stand in the ratio 4, so they are 1 and 4, with a
    // step of 3 / 3 = 1.
    ARISER(1, a, 10, 4, 1e-4f, d, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(d, 1.0f);
    a = 3;
    // A single length must be the whole total, so the 3 passed in is overwritten with 10.
    ARISER(0, a, 10, 1, 1e-4f, d, ierr);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(d, 0.0f);
    a = 0;
    ARISER(0, a, 10, 4, 1e-4f, d, ierr);
    EXPECT_EQ(ierr, -1);
    a = 1;
    ARISER(0, a, 10, 4, 0.0f, d, ierr);
    EXPECT_EQ(ierr, -1);
    ARISER(0, a, 10, 0, 1e-4f, d, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST(MathGradedLengths, GeometricSeries) {
    float a = 1, q = 0;
    int ierr = 9;
    GEOSER(0, a, 15, 4, 1e-4f, 1e-6f, q, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(q, 2.0f, 1e-4f);
    EXPECT_EQ(a, 1.0f);

    a = 2.5f;  // uniform
    GEOSER(0, a, 10, 4, 1e-4f, 1e-6f, q, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(q, 1.0f);

    // A first length above the mean of 2.5 forces a factor below 1.
    a = 4;  // shrinking lengths
    GEOSER(0, a, 10, 4, 1e-4f, 1e-6f, q, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_LT(q, 1.0f);
    EXPECT_NEAR(geometric_sum(a, q, 4), 10.0f, 1e-3f);

    a = 0.1f;  // many strongly growing lengths
    GEOSER(0, a, 1000, 20, 1e-5f, 1e-6f, q, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(geometric_sum(a, q, 20), 1000.0f, 0.05f);

    a = 16;  // ratio mode: R = Q^N
    // The ratio is Q to the power N, not last over first: 16 = 2^4 although the lengths run from 1
    // to 8.
    GEOSER(1, a, 15, 4, 1e-4f, 1e-6f, q, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(q, 2.0f, 1e-5f);
    EXPECT_NEAR(a, 1.0f, 1e-5f);
    a = 1;
    // Ratio 1 means equal lengths, 15 / 4 = 3.75 each.
    GEOSER(1, a, 15, 4, 1e-4f, 1e-6f, q, ierr);
    EXPECT_EQ(a, 3.75f);
    EXPECT_EQ(q, 1.0f);

    struct Bad {
        int mode;
        float a, l;
        int n;
        float tol, rtol;
        int ierr;
    };
    const Bad cases[] = {
        {0, 20, 10, 4, 1e-4f, 1e-6f, -2},    // first length above the total
        {0, -1, 10, 4, 1e-4f, 1e-6f, -2},    // signs differ
        {0, 3, 10, 1, 1e-4f, 1e-6f, -2},     // one length that is not the total
        {0, 1, 10, 0, 1e-4f, 1e-6f, -2},
        {0, 1, 10, 4, 0.0f, 1e-6f, -2},
        {1, -2, 10, 4, 1e-4f, 1e-6f, -2},    // a negative ratio
        {0, 1e-4f, 10, 4, 1e-4f, 1e-3f, -1}, // the ratio of L to A out of the range of RTOL
    };
    for (const Bad& c : cases) {
        // GEOSER takes the first length by reference and may write to it, so it gets a copy of the
        // constant table entry.
        float first = c.a, factor = -7;
        GEOSER(c.mode, first, c.l, c.n, c.tol, c.rtol, factor, ierr);
        EXPECT_EQ(ierr, c.ierr) << c.a << " " << c.l << " " << c.n;
    }
}

TEST(MathGradedLengths, LogarithmicSeries) {
    float a = 1, q = 0;
    int ierr = 9;
    // The sum is 4 + ln 24 / (1 + ln Q) = 8, so 1 + ln Q is about 0.795 and Q about 0.81. The
    // lengths still grow although Q is below 1.
    GEOAPX(0, a, 8, 4, 1e-4f, q, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(logarithmic_sum(1, q, 4), 8.0, 1e-4);

    a = 2;  // last over first
    GEOAPX(1, a, 12, 5, 1e-4f, q, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(logarithmic_sum(a, q, 5), 12.0, 1e-4);
    // On return a holds the first length, so the ratio asked for is recomputed from Q alone: 1 +
    // ln Q must equal ln 5.
    EXPECT_NEAR(1 + std::log(5.0) / (1 + std::log(double(q))), 2.0, 1e-5);

    // Forty lengths: 40! is beyond single precision.
    a = 0.5f;
    GEOAPX(0, a, 40, 40, 1e-4f, q, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(std::isfinite(q));
    EXPECT_NEAR(logarithmic_sum(0.5, q, 40), 40.0, 1e-2);
    a = 3;
    GEOAPX(1, a, 40, 40, 1e-4f, q, ierr);
    EXPECT_NEAR(logarithmic_sum(a, q, 40), 40.0, 1e-2);

    a = 1;  // uniform: no grading needed
    // Equal lengths would need ln k / (1 + ln Q) to vanish for k above 1, which no finite Q gives.
    // The status is therefore -1, yet a still receives the uniform length 12 / 4 = 3.
    GEOAPX(1, a, 12, 4, 1e-4f, q, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(a, 3.0f);
    EXPECT_EQ(q, 0.0f);
    a = 3;
    GEOAPX(0, a, 12, 4, 1e-4f, q, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(a, 3.0f);
    a = 0;
    GEOAPX(0, a, 12, 4, 1e-4f, q, ierr);
    EXPECT_EQ(ierr, -1);
}

// LOGSER is the logarithmic law with its factor G: the k-th length is
// A·ln(G·e·k)/ln(G·e); a uniform ratio is an answer, not a failure.
TEST(MathGradedLengths, LogarithmicSeriesFactor) {
    constexpr double e = 2.7182817;
    float a = 0.5f, g = 0;
    int ierr = 9;
    LOGSER(0, a, 44.46f, 15, 1e-6f, g, ierr);
    EXPECT_EQ(ierr, 0);
    double sum = 0;
    // ln(G·e·k) / ln(G·e) equals 1 + ln k / (1 + ln G), the same law as in logarithmic_sum with G
    // in the place of Q.
    for (int k = 1; k <= 15; ++k) sum += 0.5 * std::log(g * e * k) / std::log(g * e);
    EXPECT_NEAR(sum, 44.46, 1e-3);

    a = 1;  // last over first 1: equal lengths
    LOGSER(1, a, 12, 4, 1e-4f, g, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(a, 3.0f);
    EXPECT_EQ(g, 0.0f);

    struct Bad {
        int mode;
        float a, l;
        int n;
        float tol;
    };
    // The first row is uniform too, 4 · 3 = 12, but in mode 0 that counts as a failure, unlike the
    // ratio 1 in mode 1 above.
    for (const Bad& c : {Bad{0, 3, 12, 4, 1e-4f}, Bad{0, 0, 12, 4, 1e-4f}, Bad{0, 1, 12, 0, 1e-4f},
                         Bad{1, 2, 12, 4, 0.0f}}) {
        float first = c.a;
        LOGSER(c.mode, first, c.l, c.n, c.tol, g, ierr);
        EXPECT_EQ(ierr, -1) << c.mode << " " << c.a << " " << c.n << " " << c.tol;
    }
}

TEST(MathCircles, LineAgainstCircleAndSphere) {
    const float c[2] = {0, 0}, a[2] = {-2, 0}, b[2] = {2, 0};
    float x1[3], x2[3], t1, t2;
    int nsol = 9;
    // t1 and t2 are fractions of the way from a to b: x = -1 lies 1 / 4 along the line from -2 to
    // 2.
    LINSPH(2, c, 1, a, b, nsol, x1, x2, t1, t2);
    EXPECT_EQ(nsol, 2);
    EXPECT_FLOAT_EQ(t1, 0.25f);
    EXPECT_FLOAT_EQ(t2, 0.75f);
    EXPECT_FLOAT_EQ(x1[0], -1);
    EXPECT_FLOAT_EQ(x2[0], 1);

    const float a2[2] = {-2, 2}, b2[2] = {2, 2};  // 2 from the centre
    // Without an intersection both points are still filled in, with the point of the line nearest
    // the centre.
    LINSPH(2, c, 1, a2, b2, nsol, x1, x2, t1, t2);
    EXPECT_EQ(nsol, 0);
    EXPECT_FLOAT_EQ(x1[0], 0);  // the foot of the centre
    EXPECT_FLOAT_EQ(x1[1], 2);
    EXPECT_FLOAT_EQ(x2[1], 2);
    const float a1[2] = {-2, 1}, b1[2] = {2, 1};  // touching
    LINSPH(2, c, 1, a1, b1, nsol, x1, x2, t1, t2);
    EXPECT_EQ(nsol, 1);

    const float centre[3] = {1, 1, 1}, p[3] = {1, 1, -5}, q[3] = {1, 1, 5};
    LINSPH(3, centre, 2, p, q, nsol, x1, x2, t1, t2);
    EXPECT_EQ(nsol, 2);
    EXPECT_FLOAT_EQ(x1[2], -1);
    EXPECT_FLOAT_EQ(x2[2], 3);
}

TEST(MathCircles, PointsOfACircleEquallyFarFromTwoPoints) {
    float x1[3], x2[3];
    int nsol = 9;
    const float c2[2] = {0, 0}, a2[2] = {1, 0}, b2[2] = {0, 1};
    // Points equally far from (1, 0) and (0, 1) lie on y = x, which meets the unit circle at plus
    // and minus 0.7071 in both coordinates. The point on the side of A and B comes first.
    SPHBIS(2, c2, 1, a2, b2, nsol, x1, x2);
    EXPECT_EQ(nsol, 2);
    EXPECT_NEAR(x1[0], 0.7071068f, 1e-6f);
    EXPECT_NEAR(x1[1], 0.7071068f, 1e-6f);
    EXPECT_NEAR(x2[0], -0.7071068f, 1e-6f);
    EXPECT_NEAR(x2[1], -0.7071068f, 1e-6f);

    // In space, in the plane of A, B and C (here y = 0).
    const float c3[3] = {0, 0, 0}, a3[3] = {1, 0, 0}, b3[3] = {0, 0, 1};
    SPHBIS(3, c3, 1, a3, b3, nsol, x1, x2);
    EXPECT_EQ(nsol, 2);
    for (const float* x : {x1, x2}) {
        EXPECT_NEAR(x[1], 0.0f, 1e-6f);
        EXPECT_NEAR(std::fabs(x[0]), 0.7071068f, 1e-6f);
        EXPECT_NEAR(x[0], x[2], 1e-6f);
    }
    // A tilted plane: both points on the circle and equally far from A and B.
    const float c4[3] = {1, 2, 3}, a4[3] = {3, 2.5f, 3.2f}, b4[3] = {1.4f, 4, 2.1f};
    // A and B are about 2.07 and 2.23 from the centre, so the line of equal distance does not pass
    // through the centre here.
    SPHBIS(3, c4, 2, a4, b4, nsol, x1, x2);
    EXPECT_EQ(nsol, 2);
    for (const float* x : {x1, x2}) {
        // x is a bare pointer in this loop, so the count 3 has to go with it.
        EXPECT_NEAR(VDISTN(3, {x, 3}, c4), 2.0f, 1e-5f);
        EXPECT_NEAR(VDISTN(3, {x, 3}, a4), VDISTN(3, {x, 3}, b4), 1e-5f);
    }

    const float on_line[3] = {2, 0, 0};
    SPHBIS(3, c3, 1, a3, on_line, nsol, x1, x2);  // A, B and C on one line: no plane
    EXPECT_EQ(nsol, 0);
    SPHBIS(4, c3, 1, a3, b3, nsol, x1, x2);
    EXPECT_EQ(nsol, 0);
}

TEST(MathEllipses, TangentFollowsTheEllipseClockwise) {
    struct Case {
        float x, y, tx, ty;
    };
    // s is the slope -x / (4y) of the upper half at x = 1, where y = sqrt(0.75); r scales the
    // direction (1, s) to unit length. The points (1, 1) and (1, -1) are off the ellipse, so y
    // only selects the half.
    const float s = -1.0f / (4.0f * std::sqrt(0.75f)), r = std::sqrt(s * s + 1);
    const Case cases[] = {
        {0, 1, 1, 0}, {2, 0, 0, -1}, {-2, 0, 0, 1}, {0, -1, -1, 0}, {1, 1, 1 / r, s / r}, {1, -1, -1 / r, s / r},
    };
    for (const Case& c : cases) {
        float tan[2];
        ELLTAN(2, 1, c.x, c.y, tan);
        EXPECT_NEAR(tan[0], c.tx, 1e-6f) << c.x << " " << c.y;
        EXPECT_NEAR(tan[1], c.ty, 1e-6f) << c.x << " " << c.y;
    }
}

TEST(MathEllipses, LineAgainstEllipse) {
    // The half axis 2 points along y and the half axis 1 along x, so the line y = 0 cuts at 3 - 1
    // and 3 + 1. Swapped axes would give 1 and 5.
    const float c[2] = {3, 0}, dir[2] = {0, 1}, q1[2] = {0, 0}, q2[2] = {1, 0};
    float t1 = 0, t2 = 0, x1[2], x2[2];
    int nsol = 9;
    LINELL(c, dir, 2, 1, q1, q2, 1e-6f, t1, t2, x1, x2, nsol);
    EXPECT_EQ(nsol, 2);
    EXPECT_NEAR(x1[0], 2.0f, 1e-6f);
    EXPECT_NEAR(x2[0], 4.0f, 1e-6f);
    EXPECT_NEAR(t1, 2.0f, 1e-6f);

    // With the long axis along x the ellipse reaches up to y = 1, so this line touches it above
    // the centre.
    const float along[2] = {1, 0}, touch1[2] = {0, 1}, touch2[2] = {5, 1};
    LINELL(c, along, 2, 1, touch1, touch2, 1e-6f, t1, t2, x1, x2, nsol);
    EXPECT_EQ(nsol, 1);
    EXPECT_NEAR(x1[0], 3.0f, 1e-6f);
    EXPECT_NEAR(x1[1], 1.0f, 1e-6f);
    const float miss1[2] = {0, 2}, miss2[2] = {5, 2};
    LINELL(c, along, 2, 1, miss1, miss2, 1e-6f, t1, t2, x1, x2, nsol);
    EXPECT_EQ(nsol, 0);

    // A turned ellipse and a slanted line: both points lie on the ellipse.
    const float turned[2] = {1, 1}, p1[2] = {2, -1}, p2[2] = {4, 2};
    LINELL(c, turned, 2, 1, p1, p2, 1e-6f, t1, t2, x1, x2, nsol);
    ASSERT_EQ(nsol, 2);
    for (const float* x : {x1, x2}) {
        const float dx = x[0] - c[0], dy = x[1] - c[1];
        // Turns the offset from the centre by 45 degrees into the ellipse's own axes, where the
        // equation is u² / 4 + v² = 1.
        const float along_axis = (dx + dy) / std::sqrt(2.0f), across = (dy - dx) / std::sqrt(2.0f);
        EXPECT_NEAR(along_axis * along_axis / 4 + across * across, 1.0f, 1e-5f);
    }
}

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "support/mathlib.h"

using namespace vantel;

namespace {

std::vector<float> v(std::span<const float> x) { return {x.begin(), x.end()}; }

void expect_near(std::span<const float> actual, std::vector<float> expected, float tol = 1e-6f) {
    ASSERT_GE(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tol) << "element " << i;
}

}  // namespace

TEST(MathPlanes, PlaneThroughThreePoints) {
    struct Case {
        std::vector<float> p1, p2, p3;
        float told, toln;
        int iok;
        std::vector<float> plane;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1e-4f, 1e-4f, 1, {0, 0, -1, 0}},
        {{0, 0, 2}, {0, 1, 2}, {1, 0, 2}, 1e-4f, 1e-4f, 1, {0, 0, 1, 2}},
        // The angle at P3 is too small for TOLN; the retry with (e1, e3) finds the plane.
        {{0, 0, 0}, {1, 0, 0}, {0, 100, 0}, 1e-4f, 0.05f, 1, {0, 0, -1, 0}},
        // P2 = P3: only the pair (e2, e3) is left and its normal is zero.
        {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, 1e-4f, 1e-4f, 0, {0, 0, 0, 0}},
        // Collinear: three tries, no plane; with zero tolerances no plane either.
        {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}, 1e-4f, 1e-4f, 0, {0, 0, 0, 0}},
        {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}, 0.0f, 0.0f, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        float plane[4] = {9, 9, 9, 9};
        int iok = -1;
        PLN3PT(c.p1, c.p2, c.p3, c.told, c.toln, iok, plane);
        EXPECT_EQ(iok, c.iok);
        expect_near(plane, c.plane);
    }
}

TEST(MathPlanes, FootOnAPlane) {
    const float plane[4] = {0, 0, 1, 2};
    float foot[3], dist = 0, side = 0;
    const float above[3] = {0, 0, 5}, below[3] = {0, 0, -5}, on[3] = {1, 1, 2};
    VPRJPL(above, plane, 3, foot, dist, side);
    EXPECT_EQ(v(foot), (std::vector<float>{0, 0, 2}));
    EXPECT_EQ(dist, 3.0f);
    EXPECT_EQ(side, 1.0f);
    VPRJPL(below, plane, 3, foot, dist, side);
    EXPECT_EQ(side, -1.0f);
    EXPECT_EQ(dist, 7.0f);
    VPRJPL(on, plane, 3, foot, dist, side);
    EXPECT_EQ(side, 1.0f);
    // Coefficients need not be of unit length.
    const float scaled[4] = {0, 0, 2, 4};
    VPRJPL(above, scaled, 3, foot, dist, side);
    EXPECT_EQ(v(foot), (std::vector<float>{0, 0, 2}));
    EXPECT_FLOAT_EQ(dist, 3.0f);
}

TEST(MathLines, FootOnALine) {
    const float a[3] = {1, 0, 0}, b[3] = {3, 0, 0}, p[3] = {2.5f, 4, 0};
    float foot[3], dist, t;
    VPRJLN(p, a, b, 3, foot, dist, t);
    EXPECT_FLOAT_EQ(t, 0.75f);
    expect_near(foot, {2.5f, 0, 0});
    EXPECT_FLOAT_EQ(dist, 4.0f);
    VPRJLN(p, a, a, 3, foot, dist, t);  // A = B
    EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(v(foot), v(a));
}

TEST(MathLines, FootByModeClampsToTheSegment) {
    const float a[3] = {0, 0, 0}, b[3] = {0.3f, 0.7f, 0.1f};
    float foot[3];
    int istat = 9;
    const float beyond[3] = {1, 2, 1};
    VPRJMD(3, 3, beyond, a, b, foot, istat);
    EXPECT_EQ(istat, 2);
    EXPECT_EQ(v(foot), v(b));  // the end point copied exactly
    const float before[3] = {-1, -1, 0};
    VPRJMD(3, 3, before, a, b, foot, istat);
    EXPECT_EQ(istat, 1);
    EXPECT_EQ(v(foot), v(a));
    VPRJMD(1, 3, beyond, a, b, foot, istat);  // the line does not clamp
    EXPECT_EQ(istat, 0);
    const float origin[3] = {0, 0, 0}, along[3] = {2, 0, 0}, p[3] = {5, 1, 1};
    VPRJMD(2, 3, p, origin, along, foot, istat);  // the line through A along B
    EXPECT_EQ(istat, 0);
    expect_near(foot, {5, 0, 0});
    VPRJMD(3, 3, p, b, b, foot, istat);  // no direction
    EXPECT_EQ(istat, -1);
}

TEST(MathLines, PointsAtADistanceAlongALine) {
    const float a[3] = {4, 0, 0}, b[3] = {0, 0, 0};
    float x[3], dist;
    int ierr = 9;
    VDIFUN(a, b, 1.0f, 3, 1e-5f, x, dist, ierr);
    EXPECT_EQ(ierr, 0);
    expect_near(x, {1, 0, 0});
    EXPECT_FLOAT_EQ(dist, 3.0f);
    VDIFUN(b, b, 1.0f, 3, 1e-5f, x, dist, ierr);
    EXPECT_EQ(ierr, -1);

    const float p[3] = {2, 3, 0};
    VOFFLN(p, b, a, 1.0f, 3, 1e-5f, x, dist, ierr);
    EXPECT_EQ(ierr, 0);
    expect_near(x, {2, 1, 0});
    EXPECT_FLOAT_EQ(dist, 2.0f);
    const float on[3] = {2, 0, 0};
    VOFFLN(on, b, a, 1.0f, 3, 1e-5f, x, dist, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST(MathLines, LineAgainstPlane) {
    const float plane[4] = {0, 0, 1, 1};
    float x[3], t;
    int ires = 9;
    const float p1[3] = {0, 0, 0}, p2[3] = {2, 0, 4};
    LINPLN(plane, p1, p2, 0.1f, 1e-4f, ires, x, t);
    EXPECT_EQ(ires, 1);
    EXPECT_FLOAT_EQ(t, 0.25f);
    expect_near(x, {0.5f, 0, 1});
    const float far1[3] = {0, 0, 0.5f}, far2[3] = {1, 0, 0.5f};
    LINPLN(plane, far1, far2, 0.1f, 1e-4f, ires, x, t);  // parallel, 0.5 away
    EXPECT_EQ(ires, 0);
    EXPECT_EQ(v(x), (std::vector<float>{0, 0, 0}));
    const float near1[3] = {0, 0, 0.95f}, near2[3] = {1, 0, 0.95f};
    LINPLN(plane, near1, near2, 0.1f, 1e-4f, ires, x, t);  // parallel, 0.05 away
    EXPECT_EQ(ires, 2);

    const float d[3] = {0, 0, 2};
    int iok = 9;
    LINHPL(p1, d, plane, 3, 1e-6f, iok, t, x);
    EXPECT_EQ(iok, 1);
    EXPECT_FLOAT_EQ(t, 0.5f);
    const float flat[3] = {1, 0, 0};
    LINHPL(p1, flat, plane, 3, 1e-6f, iok, t, x);
    EXPECT_EQ(iok, 0);
    // VLNPLN is the same intersection under its second name.
    VLNPLN(p1, d, plane, 3, 1e-6f, iok, t, x);
    EXPECT_EQ(iok, 1);
    EXPECT_FLOAT_EQ(t, 0.5f);
    expect_near(x, {0, 0, 1});
    VLNPLN(p1, flat, plane, 3, 1e-6f, iok, t, x);
    EXPECT_EQ(iok, 0);
}

TEST(MathLines, SegmentAgainstPlane) {
    const float plane[4] = {1, 0, 0, 1.000005f};
    const float seg[6] = {0, 0, 0, 1, 2, 0};
    float x[6] = {};
    int inpln = 9, iok = 9;
    SEGPLN(1, plane, seg, x, inpln, iok);  // just beyond the end
    EXPECT_EQ(iok, 1);
    EXPECT_EQ(inpln, 0);
    expect_near(x, {1, 2, 0});
    const float missed[4] = {1, 0, 0, 1.5f};
    SEGPLN(1, missed, seg, x, inpln, iok);
    EXPECT_EQ(iok, 0);
    SEGPLN(2, missed, seg, x, inpln, iok);  // any other mode: the nearer end
    EXPECT_EQ(iok, 1);
    expect_near(x, {1, 2, 0});
    const float containing[4] = {0, 0, 1, 0};
    SEGPLN(1, containing, seg, x, inpln, iok);
    EXPECT_EQ(inpln, 1);
    EXPECT_EQ(iok, 1);
    EXPECT_EQ(v(x), v(seg));
    const float parallel[4] = {0, 0, 1, 3};
    SEGPLN(1, parallel, seg, x, inpln, iok);
    EXPECT_EQ(iok, 0);
    EXPECT_EQ(inpln, 0);
}

TEST(MathLines, ClosestApproachOfTwoLines) {
    const float a1[3] = {0, 0, 0}, a2[3] = {2, 0, 0};
    const float b1[3] = {1, -1, 1}, b2[3] = {1, 3, 1};
    float t = 0, s = 0;
    int ierr = 9;
    LINLIN(a1, a2, b1, b2, 3, 1e-5f, 1e-4f, t, s, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(t, 0.5f, 1e-6f);
    EXPECT_NEAR(s, 0.25f, 1e-6f);

    float x1[3], x2[3], dist;
    int inside = 9;
    QUADIN(a1, a2, b1, b2, 3, 1e-5f, 1e-4f, x1, x2, dist, inside, ierr);
    EXPECT_EQ(inside, 1);
    EXPECT_NEAR(dist, 1.0f, 1e-6f);
    expect_near(x1, {1, 0, 0});
    expect_near(x2, {1, 0, 1});
    const float b3[3] = {1, 1, 1};
    QUADIW(a1, a2, b3, b2, 3, 1e-4f, x1, x2, dist, inside, ierr);  // S = -0.5
    EXPECT_EQ(inside, 0);
    QUADUV(a1, a2, b3, b2, 3, 1e-4f, t, s, ierr);
    EXPECT_NEAR(s, -0.5f, 1e-6f);

    const float c1[3] = {5, 1, 0}, c2[3] = {-1, 1, 0};  // parallel, opposite sense
    EXPECT_TRUE(LINPAR(a1, a2, c1, c2, 3, 1e-5f, 1e-4f, ierr));
    EXPECT_EQ(ierr, 0);
    LINLIN(a1, a2, c1, c2, 3, 1e-5f, 1e-4f, t, s, ierr);
    EXPECT_EQ(ierr, -1);

    LINLIN(a1, a1, b1, b2, 3, 1e-5f, 1e-4f, t, s, ierr);
    EXPECT_EQ(ierr, -2);
    LINLIN(a1, a2, b1, b1, 3, 1e-5f, 1e-4f, t, s, ierr);
    EXPECT_EQ(ierr, -3);
    LINLIN(a1, a1, b1, b1, 3, 1e-5f, 1e-4f, t, s, ierr);
    EXPECT_EQ(ierr, -4);
    EXPECT_FALSE(LINPAR(a1, a2, b1, b1, 3, 1e-5f, 1e-4f, ierr));
    EXPECT_EQ(ierr, -2);
}

// Whether two lines count as parallel depends on the angle between them and
// the angle tolerance, also for wide tolerances and lines far from parallel;
// lines of more than three coordinates meet where their first three place them.
TEST(MathLines, ParallelWithinTheAngleToleranceAtEveryAngle) {
    struct Case {
        float degrees;  // angle between the lines
        float tola;     // radians
        bool parallel;
    };
    const Case cases[] = {
        {60.5f, 1.2f, true},   {60.5f, 0.9f, false}, {65.0f, 1.2f, true},  {89.0f, 1.6f, true},
        {89.0f, 1.5f, false},  {59.0f, 1.04f, true}, {59.0f, 1.02f, false}, {120.0f, 1.2f, true},
        {30.0f, 1e-4f, false}, {0.001f, 1e-4f, true},
    };
    for (const Case& c : cases) {
        const float r = c.degrees * 3.14159265f / 180.0f;
        const float a1[3] = {0, 0, 0}, a2[3] = {2, 0, 0};
        const float b1[3] = {0.5f, 1, 0}, b2[3] = {0.5f + 3 * std::cos(r), 1 + 3 * std::sin(r), 0};
        int ierr = 9;
        EXPECT_EQ(LINPAR(a1, a2, b1, b2, 3, 1e-5f, c.tola, ierr), c.parallel) << c.degrees << " " << c.tola;
        float t = 0, s = 0;
        LINLIN(a1, a2, b1, b2, 3, 1e-5f, c.tola, t, s, ierr);
        EXPECT_EQ(ierr, c.parallel ? -1 : 0) << c.degrees << " " << c.tola;
    }
    // Four coordinates: the lines of ClosestApproachOfTwoLines with a fourth
    // coordinate added, the same along the first line; the second line's end
    // at 7 runs level with it, at 8 leans away in the fourth coordinate.
    for (const auto& [end4, expected_s] : {std::pair{7.0f, 0.25f}, std::pair{8.0f, 0.25f * 16.0f / 17.0f}}) {
        const float p1[4] = {0, 0, 0, 7}, p2[4] = {2, 0, 0, 7};
        const float q1[4] = {1, -1, 1, 7}, q2[4] = {1, 3, 1, end4};
        float t = 0, s = 0;
        int ierr = 9;
        LINLIN(p1, p2, q1, q2, 4, 1e-5f, 1e-4f, t, s, ierr);
        EXPECT_EQ(ierr, 0) << end4;
        EXPECT_NEAR(t, 0.5f, 1e-6f) << end4;
        EXPECT_NEAR(s, expected_s, 1e-6f) << end4;
    }
}

TEST(MathLines, ClosestApproachInThePlaneIsLinlinOnTwoCoordinates) {
    struct Case {
        std::array<float, 2> a1, a2, b1, b2;
        float told, tola;
    };
    std::vector<Case> cases = {
        {{0, 0}, {2, 0}, {1, -1}, {1, 3}, 0.0f, 1e-6f},        // crossing inside
        {{0, 0}, {2, 0}, {5, -1}, {7, 3}, 0.0f, 1e-6f},        // crossing outside both
        {{0, 0}, {2, 0}, {0, 1}, {4, 1}, 0.0f, 1e-6f},         // parallel
        {{0, 0}, {2, 0}, {0, 1}, {4, 1.001f}, 0.0f, 0.01f},    // parallel within the angle
        {{0, 0}, {2, 0}, {0, 1}, {-4, 1}, 0.0f, 1e-6f},        // antiparallel
        {{1, 1}, {1, 1}, {0, 0}, {1, 0}, 0.0f, 1e-6f},         // first line a point
        {{0, 0}, {1, 0}, {3, 3}, {3, 3}, 0.0f, 1e-6f},         // second line a point
        {{0, 0}, {0, 0}, {3, 3}, {3, 3}, 0.0f, 1e-6f},         // both points
        {{0, 0}, {1e-3f, 0}, {0, 1}, {0, 2}, 0.01f, 1e-6f},    // first shorter than the distance tolerance
        {{-0.0f, 0}, {0.3f, 1}, {1, -0.0f}, {0, 0.7f}, 0.0f, 1e-6f},
        {{0, 0}, {1, 1}, {0, 1}, {1, 0}, 0.0f, 1.2f},          // 90 degrees against a wide angle
    };
    // The patch's lines: bottom to top parameter against right to left, over a grid of parameters.
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 20; ++j) {
            const float u = static_cast<float>(i) / 20.0f, v = static_cast<float>(j) / 23.0f;
            cases.push_back({{u, 0.0f}, {u * 0.9f + 0.05f, 1.0f}, {1.0f, v}, {0.0f, v * 1.1f}, 0.0f, 1e-6f});
        }
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        float t1 = -7.0f, s1 = -7.0f, t2 = -7.0f, s2 = -7.0f;
        int e1 = 9, e2 = 9;
        LINLIN(c.a1, c.a2, c.b1, c.b2, 2, c.told, c.tola, t1, s1, e1);
        closest_approach_2d(c.a1, c.a2, c.b1, c.b2, c.told, c.tola, t2, s2, e2);
        EXPECT_EQ(e2, e1) << "case " << k;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(t2), std::bit_cast<std::uint32_t>(t1)) << "case " << k;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(s2), std::bit_cast<std::uint32_t>(s1)) << "case " << k;
    }
    // The cases reach every answer LINLIN gives.
    for (const int ierr : {0, -1, -2, -3, -4}) {
        const bool reached = std::any_of(cases.begin(), cases.end(), [ierr](const Case& c) {
            float t = 0, s = 0;
            int e = 9;
            LINLIN(c.a1, c.a2, c.b1, c.b2, 2, c.told, c.tola, t, s, e);
            return e == ierr;
        });
        EXPECT_TRUE(reached) << ierr;
    }
}

TEST(MathPolygons, PointInPolygon) {
    const float square[15] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0};
    const float in[3] = {0.5f, 0.5f, 0}, out[3] = {1.5f, 0.5f, 0}, left[3] = {-0.5f, 0.5f, 0};
    EXPECT_TRUE(PNTPLG(in, square, 5));
    EXPECT_FALSE(PNTPLG(out, square, 5));
    EXPECT_FALSE(PNTPLG(left, square, 5));

    // The ray from the centre of a diamond runs through the vertex shared by
    // edges 1 and 2: one crossing. From the left it runs through two vertices.
    const float diamond[15] = {0, -1, 0, 1, 0, 0, 0, 1, 0, -1, 0, 0, 0, -1, 0};
    const float centre[3] = {0, 0, 0}, outside[3] = {-2, 0, 0};
    EXPECT_TRUE(PNTPLG(centre, diamond, 5));
    EXPECT_FALSE(PNTPLG(outside, diamond, 5));
}

// Tests of the closed-form intersections of planes, spheres and lines and of
// the circle curve: the cases of each routine as tables, and circles whose
// curves are checked against the surfaces they come from.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/commands/shapes.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_fixture.h"
#include "geometry/kernel/surface_intersections.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/record_files.h"

namespace vantel::plane_sphere_intersections_test {
namespace {

using P3 = std::array<float, 3>;
using P4 = std::array<float, 4>;
using X14 = std::array<float, 14>;

float dist(const P3& a, const P3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }
// AT is the 0-based start of a triple in X and may be at most 11. In the results below a point or
// centre sits at 0, a direction or axis at 3, and the radius as a single value in x[6].
P3 head(const X14& x, int at) { return {x[static_cast<std::size_t>(at)], x[static_cast<std::size_t>(at) + 1], x[static_cast<std::size_t>(at) + 2]}; }

class PlaneSphereIntersections : public testing_support::BsplineFixture {};

TEST_F(PlaneSphereIntersections, ShapeToleranceAndSignRule) {
    EXPECT_NEAR(TOLSHP(), 0.1f, 1e-6f);
    const std::vector<std::pair<P3, P3>> cases = {
        {{1, 2, -3}, {-1, -2, 3}}, {{-1, 2, 0}, {1, -2, 0}}, {{0, -2, 0}, {0, 2, 0}}, {{-1, -1, 1}, {-1, -1, 1}}};
    for (const auto& [in, out] : cases) {
        // VECSGN works in place, so it gets a copy. The table fixes the order of the rule: z
        // decides first, then x, then y. So (-1, 2, 0) turns into (1, -2, 0), because z is zero
        // and x is negative.
        P3 v = in;
        VECSGN(v);
        EXPECT_EQ(v, out);
    }
}

TEST_F(PlaneSphereIntersections, LineAgainstPlaneAndSphere) {
    const P4 z0{0, 0, 1, 0};
    struct Case {
        P3 q, v;
        int ires;
        P3 pt;
        float t;
    };
    const std::vector<Case> plane_cases = {
        {{1, 1, 4}, {0, 0, -2}, 1, {1, 1, 0}, 2.0f},  // crossing, T in units of V
        {{1, 1, 0}, {1, 0, 0}, 2, {0, 0, 0}, 0.0f},   // in the plane
        {{1, 1, 3}, {1, 0, 0}, 0, {0, 0, 0}, 0.0f},   // parallel and apart
    };
    for (const Case& c : plane_cases) {
        // The outputs start at values that no case expects. For the last two cases the zero point
        // and zero T must therefore have been written by ISLNPL.
        int ires = -9;
        P3 pt{9, 9, 9};
        float t = 9.0f;
        ISLNPL(z0, c.q, c.v, 0.1f, 0.02f, ires, pt, t);
        EXPECT_EQ(ires, c.ires);
        EXPECT_LT(dist(pt, c.pt), 1e-5f);
        EXPECT_NEAR(t, c.t, 1e-5f);
    }

    // Through the centre of a sphere of radius 2: the nearer point first.
    const P3 cen{1, 1, 1};
    int ires = -9, ierr = 0;
    P3 p1{}, p2{};
    // V has length 3 here, yet the points are true positions: the line x = y = 1 meets the sphere
    // at z = 1 - 2 and z = 1 + 2.
    ISLNSP(P3{1, 1, -5}, P3{0, 0, 3}, cen, 2.0f, 0.1f, ires, p1, p2, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ires, 1);
    EXPECT_LT(dist(p1, {1, 1, -1}), 1e-5f);
    EXPECT_LT(dist(p2, {1, 1, 3}), 1e-5f);
    // The line x = 3 passes at distance 2 from the centre, exactly the radius, so it touches at
    // (3, 1, 1). P2 still holds (1, 1, 3) from the call before, and the exact comparison with zero
    // shows that it is cleared.
    ISLNSP(P3{3, 1, -5}, P3{0, 0, 1}, cen, 2.0f, 0.1f, ires, p1, p2, ierr);
    EXPECT_EQ(ires, 2);
    EXPECT_LT(dist(p1, {3, 1, 1}), 1e-4f);
    EXPECT_EQ(p2, (P3{0, 0, 0}));
    // At x = 4 the distance is 3, beyond the radius, and the first point too must be reset to
    // zero.
    ISLNSP(P3{4, 1, -5}, P3{0, 0, 1}, cen, 2.0f, 0.1f, ires, p1, p2, ierr);
    EXPECT_EQ(ires, 0);
    EXPECT_EQ(p1, (P3{0, 0, 0}));
    // A zero direction gives no line. The 7 shows that IRES is left as it was on this error, so a
    // caller has to look at IERR first.
    ires = 7;
    ISLNSP(P3{4, 1, -5}, P3{0, 0, 0}, cen, 2.0f, 0.1f, ires, p1, p2, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(ires, 7);
}

TEST_F(PlaneSphereIntersections, TwoPlanes) {
    struct Case {
        P4 a, b;
        int ires;
        P3 point, dir;
    };
    const float s = std::sqrt(0.5f);
    // A plane is (normal, d) with normal . p = d. IRES is 1 for a line, 0 for parallel planes
    // apart and 2 for the same plane, also when normal and d are both negated, as in the last row.
    // In the second row the cross product of the normals is (-1, 0, 0), and the expected direction
    // is turned to (1, 0, 0) as by the sign rule above.
    const std::vector<Case> cases = {
        {{0, 0, 1, 0}, {1, 0, 0, 0}, 1, {0, 0, 0}, {0, 1, 0}},
        {{0, 0, 1, 2}, {0, 1, 0, 3}, 1, {0, 3, 2}, {1, 0, 0}},
        {{s, s, 0, 0}, {0, 0, 1, 1}, 1, {0, 0, 1}, {s, -s, 0}},
        {{0, 0, 1, 0}, {0, 0, 1, 5}, 0, {0, 0, 0}, {0, 0, 0}},
        {{0, 0, 1, 0}, {0, 0, 1, 0}, 2, {0, 0, 0}, {0, 0, 0}},
        {{0, 0, 1, 3}, {0, 0, -1, -3}, 2, {0, 0, 0}, {0, 0, 0}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        int ires = -9, ierr = 0;
        X14 x{};
        // The nines make the zero point and direction of the parallel and coincident rows a real
        // check that X is cleared.
        x.fill(9.0f);
        ISPLPL(c.a, c.b, 0.1f, 0.02f, ires, x, ierr);
        EXPECT_EQ(ierr, 0) << i;
        EXPECT_EQ(ires, c.ires) << i;
        EXPECT_LT(dist(head(x, 0), c.point), 1e-5f) << i;
        EXPECT_LT(dist(head(x, 3), c.dir), 1e-5f) << i;
    }
    // A large coordinate tolerance does not stop the run: the largest normal
    // component is used to find a point of the first plane.
    int ires = -9, ierr = 0;
    X14 x{};
    // The components 0.3 lie below the tolerance 0.6, but the third, about 0.906, lies above it.
    // The point must satisfy both planes: x = 0 from the second, which leaves 0.3 y + 0.906 z = 1
    // from the first.
    ISPLPL(P4{0.3f, 0.3f, std::sqrt(1.0f - 0.18f), 1.0f}, P4{1, 0, 0, 0}, 0.6f, 0.02f, ires, x, ierr);
    EXPECT_EQ(ires, 1);
    EXPECT_NEAR(0.3f * x[1] + std::sqrt(0.82f) * x[2], 1.0f, 1e-5f);
    EXPECT_NEAR(x[0], 0.0f, 1e-5f);
    // A zero first normal.
    ierr = 0;
    ISPLPL(P4{0, 0, 0, 1}, P4{1, 0, 0, 0}, 0.1f, 0.02f, ires, x, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST_F(PlaneSphereIntersections, PlaneAndSphereAndTwoSpheres) {
    struct Case {
        int ires;
        P3 centre, axis;
        float radius;
    };
    const P3 c3{0, 0, 3};
    // The centre is at z = 3 and the radius is 5. The plane z = 0 is 3 away, giving a circle of
    // radius sqrt(25 - 9) = 4; z = 8 is 5 away and touches; z = 9 is 6 away and misses, but X
    // still holds the foot of the perpendicular, (0, 0, 9).
    const std::vector<std::pair<P4, Case>> plane_cases = {
        {{0, 0, 1, 0}, {1, {0, 0, 0}, {0, 0, 1}, 4.0f}},
        {{0, 0, -1, 0}, {1, {0, 0, 0}, {0, 0, 1}, 4.0f}},
        {{0, 0, 1, 8}, {2, {0, 0, 8}, {0, 0, 0}, 0.0f}},
        {{0, 0, 1, 9}, {0, {0, 0, 9}, {0, 0, 0}, 0.0f}},
    };
    for (const auto& [plane, c] : plane_cases) {
        int ires = -9, ierr = 0;
        X14 x{};
        ISPLSP(plane, c3, 5.0f, 0.1f, ires, x, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(ires, c.ires) << plane[3];
        EXPECT_LT(dist(head(x, 0), c.centre), 1e-5f) << plane[3];
        EXPECT_LT(dist(head(x, 3), c.axis), 1e-5f) << plane[3];
        EXPECT_NEAR(x[6], c.radius, 1e-5f) << plane[3];
    }
    int ires = -9, ierr = 0;
    X14 x{};
    // A radius of 0.05 is smaller than the tolerance 0.1 and is refused.
    ISPLSP(P4{0, 0, 1, 0}, c3, 0.05f, 0.1f, ires, x, ierr);
    EXPECT_EQ(ierr, -1);

    // Each sphere is (centre, radius). Radii 5 and 5 at distance 6 meet in the plane x = 3 with
    // radius sqrt(25 - 9) = 4, and swapping the spheres must not turn the axis. IRES 2 is a
    // touching point, which keeps the axis but has radius 0; 3 means the same sphere twice.
    const std::vector<std::pair<std::pair<P4, P4>, Case>> sphere_cases = {
        {{{0, 0, 0, 5}, {6, 0, 0, 5}}, {1, {3, 0, 0}, {1, 0, 0}, 4.0f}},
        {{{6, 0, 0, 5}, {0, 0, 0, 5}}, {1, {3, 0, 0}, {1, 0, 0}, 4.0f}},
        {{{0, 0, 0, 2}, {5, 0, 0, 3}}, {2, {2, 0, 0}, {1, 0, 0}, 0.0f}},
        {{{0, 0, 0, 2}, {6, 0, 0, 3}}, {0, {0, 0, 0}, {0, 0, 0}, 0.0f}},
        {{{0, 0, 0, 5}, {1, 0, 0, 2}}, {0, {0, 0, 0}, {0, 0, 0}, 0.0f}},  // one inside the other
        {{{0, 0, 0, 5}, {3, 0, 0, 2}}, {2, {5, 0, 0}, {1, 0, 0}, 0.0f}},  // touching from inside
        {{{0, 0, 0, 5}, {0, 0, 0, 5}}, {3, {0, 0, 0}, {0, 0, 0}, 0.0f}},
        {{{0, 0, 0, 5}, {0, 0, 0, 4}}, {0, {0, 0, 0}, {0, 0, 0}, 0.0f}},
    };
    for (std::size_t i = 0; i < sphere_cases.size(); ++i) {
        const auto& [spheres, c] = sphere_cases[i];
        // X is shared by all rows, so it is refilled to keep one row's circle from passing as the
        // result of the next.
        x.fill(9.0f);
        ISSPSP(spheres.first, spheres.second, 0.1f, ires, x, ierr);
        EXPECT_EQ(ires, c.ires) << i;
        EXPECT_LT(dist(head(x, 0), c.centre), 1e-5f) << i;
        EXPECT_LT(dist(head(x, 3), c.axis), 1e-5f) << i;
        EXPECT_NEAR(x[6], c.radius, 1e-5f) << i;
    }
}

TEST_F(PlaneSphereIntersections, CircleCurvesLieOnTheirCircles) {
    // Spheres (0,0,0) and (0.5,0.5,5) of radius 5: an axis close to z, for
    // which a roughly perpendicular start vector would tilt the circle.
    const P4 s1{0, 0, 0, 5}, s2{0.5f, 0.5f, 5.0f, 5.0f};
    int ires = -9, ierr = 0;
    X14 x{};
    // The centres are sqrt(25.5) apart, so the circle has radius sqrt(25 - 25.5 / 4), about 4.316.
    ISSPSP(s1, s2, 0.1f, ires, x, ierr);
    ASSERT_EQ(ires, 1);
    int curve = NONE();
    float f = 0, l = 0;
    // CIRBSP takes the centre, axis and radius straight from the X that ISSPSP filled, and returns
    // the curve with its parameter range F to L.
    CIRBSP(x, curve, f, l, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_NE(curve, NONE());
    // Starts as true so that the false checked below must come from BSPOPN.
    bool open = true;
    BSPOPN(curve, open);
    EXPECT_FALSE(open);
    const std::vector<float> tau = parameters(curve);
    ASSERT_EQ(tau.size(), 18u);  // 17 points and the closing one
    EXPECT_LT(dist(at(curve, f), at(curve, l)), 1e-4f);
    // A point at distance 5 from both centres lies on the common circle. The samples also fall
    // between the fitted points, where the curve is only an approximation, hence a wider tolerance
    // than the 1e-3 used at the fitted points.
    for (int k = 0; k <= 200; ++k) {
        const P3 p = at(curve, f + (l - f) * static_cast<float>(k) / 200.0f);
        EXPECT_NEAR(dist(p, {0, 0, 0}), 5.0f, 5e-3f) << k;
        EXPECT_NEAR(dist(p, {0.5f, 0.5f, 5.0f}), 5.0f, 5e-3f) << k;
    }
    // The fitted points are 2 pi / 17 apart on the circle.
    const P3 centre = head(x, 0);
    // A chord is 2 r sin(angle / 2), and half of 2 pi / 17 is pi / 17. With r about 4.316 this
    // gives about 1.586.
    const float chord = 2.0f * x[6] * std::sin(TOLPIV() / 17.0f);
    // Starting at 1 pairs each point with the one before it, so the 18 parameters give 17 equal
    // chords, the closing one included.
    for (std::size_t i = 1; i < tau.size(); ++i) {
        EXPECT_NEAR(dist(at(curve, tau[i]), at(curve, tau[i - 1])), chord, 1e-3f) << i;
        EXPECT_NEAR(dist(at(curve, tau[i]), centre), x[6], 1e-3f) << i;
    }
}

}  // namespace
}  // namespace vantel::plane_sphere_intersections_test

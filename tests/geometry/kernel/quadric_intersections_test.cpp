// Tests of the intersections of planes and spheres with cylinders and cones:
// the classification of each pair as a table, and the sampled curves checked
// against both surfaces.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_fixture.h"
#include "geometry/kernel/surface_intersections.h"
#include "modeldb/record_files.h"

namespace vantel::quadric_intersections_test {
namespace {

using P3 = std::array<float, 3>;
using P4 = std::array<float, 4>;
using T8 = std::array<float, 8>;
using X14 = std::array<float, 14>;

float dist(const P3& a, const P3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }
P3 head(const X14& x, int at) {
    const auto f = static_cast<std::size_t>(at);
    return {x[f], x[f + 1], x[f + 2]};
}

// Distance of P from the tube (A, V, r0, k), measured across the axis.
float off_tube(const T8& t, const P3& p) {
    const P3 a{t[0], t[1], t[2]}, v{t[3], t[4], t[5]};
    const float vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    const float s = ((p[0] - a[0]) * v[0] + (p[1] - a[1]) * v[1] + (p[2] - a[2]) * v[2]) / vv;
    const P3 f{a[0] + s * v[0], a[1] + s * v[1], a[2] + s * v[2]};
    return std::fabs(dist(p, f) - std::fabs(t[6] + s * t[7]));
}

class QuadricIntersections : public testing_support::BsplineFixture {
protected:
    // Every fitted point and 200 samples of CURVE satisfy ON (a distance from
    // both surfaces) within TOL at the fitted points and SAMPLE_TOL elsewhere.
    template <class On>
    void expect_curve_on(int curve, bool open, On on, float tol, float sample_tol, const std::string& what) {
        ASSERT_NE(curve, NONE()) << what;
        bool is_open = !open;
        BSPOPN(curve, is_open);
        EXPECT_EQ(is_open, open) << what;
        for (const float t : parameters(curve)) EXPECT_LE(on(at(curve, t)), tol) << what << " fitted point " << t;
        float f = 0, l = 0;
        BSPRNG(curve, f, l);
        for (int s = 0; s <= 200; ++s) {
            const P3 p = at(curve, f + (l - f) * static_cast<float>(s) / 200.0f);
            EXPECT_LE(on(p), sample_tol) << what << " sample " << s;
        }
    }
};

const T8 kCylinder{0, 0, 0, 0, 0, 1, 1, 0};  // radius 1 along z

TEST_F(QuadricIntersections, PlanesAndACylinder) {
    struct Case {
        P4 plane;
        int ires;
        std::vector<float> x;  // the leading values of X
    };
    const std::vector<Case> cases = {
        {{0, 0, 1, 2}, 1, {0, 0, 2, 0, 0, 1, 1}},
        {{1, 0, 0, 0.5f}, 3, {0.5f, 0.866f, 0, 0, 0, 1, 0.5f, -0.866f, 0, 0, 0, 1}},
        {{1, 0, 0, 1}, 2, {1, 0, 0, 0, 0, 1}},
        {{1, 0, 0, 2}, 0, {0, 0, 0, 0, 0, 0}},
        {{-0.5f, 0, std::sqrt(0.75f), 0}, 4, {}},
    };
    for (const Case& c : cases) {
        int ires = -9, ierr = -9;
        X14 x{};
        ISPLCO(c.plane, kCylinder, 0.1f, 0.02f, 0, ires, x, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(ires, c.ires) << c.plane[3];
        for (std::size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(std::fabs(x[i]), std::fabs(c.x[i]), 1e-3f) << i;
        if (c.ires == 3) {
            EXPECT_LT(x[1] * x[7], 0.0f) << "one line on each side";
        }
    }
    // The oblique plane z = x tan 30: a closed curve on the ellipse with
    // semi-axes 1 and 1/cos 30, 21 points, one on each generator.
    const P4 oblique{-0.5f, 0, std::sqrt(0.75f), 0};
    int ires = 0, ierr = 0;
    X14 x{};
    ISPLCO(oblique, kCylinder, 0.1f, 0.02f, 0, ires, x, ierr);
    int c1 = -9, c2 = -9;
    PLCOBS(oblique, kCylinder, ires, x, c1, c2, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(c2, NONE());
    EXPECT_EQ(parameters(c1).size(), 22u);
    const auto on = [&](const P3& p) {
        const float in_plane = std::fabs(oblique[0] * p[0] + oblique[2] * p[2]);
        const float ellipse = std::fabs(std::hypot(p[0], p[1]) - 1.0f);
        return std::max(in_plane, ellipse);
    };
    expect_curve_on(c1, false, on, 1e-3f, 1e-3f, "oblique plane");
    float longest = 0.0f;
    for (const float t : parameters(c1)) longest = std::max(longest, dist(at(c1, t), {0, 0, 0}));
    EXPECT_NEAR(longest, 1.0f / std::cos(static_cast<float>(M_PI) / 6.0f), 2e-3f);
}

TEST_F(QuadricIntersections, PlanesAndACone) {
    const T8 cone{0, 0, 0, 0, 0, 10, 1, 2};  // radius 1 at z = 0, 3 at z = 10
    const auto on_cone = [&](const P4& plane) {
        return [&cone, plane](const P3& p) {
            const float in_plane = std::fabs(plane[0] * p[0] + plane[1] * p[1] + plane[2] * p[2] - plane[3]);
            return std::max(in_plane, off_tube(cone, p));
        };
    };
    // Parallel to the axis: a hyperbola, two open branches, one on each nappe.
    const P4 x2{1, 0, 0, 2};
    int ires = -9, ierr = -9;
    X14 x{};
    ISPLCO(x2, cone, 0.1f, 0.02f, 1, ires, x, ierr);
    ASSERT_EQ(ires, 6);
    int c1 = -9, c2 = -9;
    PLCOBS(x2, cone, ires, x, c1, c2, ierr);
    ASSERT_EQ(ierr, 0);
    expect_curve_on(c1, true, on_cone(x2), 1e-3f, 0.1f, "first branch");
    expect_curve_on(c2, true, on_cone(x2), 1e-3f, 0.1f, "second branch");
    const float z1 = at(c1, parameters(c1)[10])[2], z2 = at(c2, parameters(c2)[10])[2];
    EXPECT_LT((z1 + 5.0f) * (z2 + 5.0f), 0.0f) << "the branches lie on either side of the apex";

    // Across the axis: a circle of the radius there; obliquely: a closed curve.
    ISPLCO(P4{0, 0, 1, 5}, cone, 0.1f, 0.02f, 1, ires, x, ierr);
    EXPECT_EQ(ires, 1);
    EXPECT_NEAR(x[6], 2.0f, 1e-5f);
    const P4 tilted{0.1f, 0, std::sqrt(0.99f), 5};
    ISPLCO(tilted, cone, 0.1f, 0.02f, 1, ires, x, ierr);
    ASSERT_EQ(ires, 4);
    PLCOBS(tilted, cone, ires, x, c1, c2, ierr);
    ASSERT_EQ(ierr, 0);
    expect_curve_on(c1, false, on_cone(tilted), 1e-3f, 2e-2f, "tilted plane");

    // Through the apex (0, 0, -5): two generators when the plane is closer to
    // the axis than the cone's half-angle (11.3 degrees), else only the apex.
    const float b = 5.0f * static_cast<float>(M_PI) / 180.0f;
    const P4 steep{std::cos(b), 0, std::sin(b), -5 * std::sin(b)};
    ISPLCO(steep, cone, 0.1f, 0.02f, 1, ires, x, ierr);
    ASSERT_EQ(ires, 3);
    EXPECT_GT(dist(head(x, 3), head(x, 9)), 0.5f) << "two different generators";
    for (const int at : {0, 6}) {
        const P3 p = head(x, at), d = head(x, at + 3);
        EXPECT_LT(dist(p, {0, 0, -5}), 1e-3f);
        const P3 q{p[0] + d[0], p[1] + d[1], p[2] + d[2]};
        EXPECT_LE(on_cone(steep)(q), 1e-3f) << at;
    }
    const float s = std::sqrt(0.5f);
    ISPLCO(P4{s, 0, s, -5 * s}, cone, 0.1f, 0.02f, 1, ires, x, ierr);
    EXPECT_EQ(ires, 0);
}

TEST_F(QuadricIntersections, SpheresAndTubes) {
    // Centred on the axis: two circles, one, or none.
    struct Case {
        P4 sphere;
        int ires;
        std::vector<float> x;
    };
    const float r3 = std::sqrt(3.0f);
    const std::vector<Case> cases = {
        {{0, 0, 4, 2}, 1, {0, 0, 4 - r3, 0, 0, 1, 1, 0, 0, 4 + r3, 0, 0, 1, 1}},
        {{0, 0, 4, 1}, 2, {0, 0, 4, 0, 0, 1, 1}},
        {{0, 0, 4, 0.5f}, 0, {}},
        {{3, 0, 4, 2}, 3, {1, 0, 4}},
        {{4, 0, 4, 2}, 0, {}},
    };
    for (const Case& c : cases) {
        int ires = -9, ierr = -9;
        float tolr = 0.02f;
        X14 x{};
        ISSPCO(kCylinder, c.sphere, 0.1f, tolr, ires, x, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(ires, c.ires) << c.sphere[0] << " " << c.sphere[3];
        for (std::size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(x[i], c.x[i], 2e-3f) << i;
    }

    // Off the axis, enclosing a whole section: two closed curves.
    const auto on = [](const T8& t, const P4& s) {
        return [t, s](const P3& p) {
            return std::max(off_tube(t, p), std::fabs(dist(p, {s[0], s[1], s[2]}) - s[3]));
        };
    };
    const P4 big{0.5f, 0, 0, 3};
    int ires = 0, ierr = 0;
    float tolr = 0.02f;
    X14 x{};
    ISSPCO(kCylinder, big, 0.1f, tolr, ires, x, ierr);
    ASSERT_EQ(ires, 4);
    int c1 = -9, c2 = -9;
    SPCOBS(big, kCylinder, ires, x, c1, c2, ierr);
    ASSERT_EQ(ierr, 0);
    expect_curve_on(c1, false, on(kCylinder, big), 1e-3f, 1e-2f, "lower");
    expect_curve_on(c2, false, on(kCylinder, big), 1e-3f, 1e-2f, "upper");
    EXPECT_LT(at(c1, 0.0f)[2], at(c2, 0.0f)[2]);

    // A small sphere on the wall of a thick cylinder cuts one side of it: one
    // closed curve on both, centred on the side towards the sphere.
    const T8 thick{0, 0, 0, 0, 0, 1, 5, 0};
    const P4 small{5, 0, 0, 2};
    ISSPCO(thick, small, 0.1f, tolr, ires, x, ierr);
    ASSERT_EQ(ires, 5);
    EXPECT_NEAR(x[6], std::acos(0.92f), 1e-3f);
    SPCOBS(small, thick, ires, x, c1, c2, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(c2, NONE());
    expect_curve_on(c1, false, on(thick, small), 1e-3f, 2e-2f, "one side");
    EXPECT_EQ(parameters(c1).size(), 23u);
    for (const float t : parameters(c1)) EXPECT_GT(at(c1, t)[0], 4.0f);
}

}  // namespace
}  // namespace vantel::quadric_intersections_test

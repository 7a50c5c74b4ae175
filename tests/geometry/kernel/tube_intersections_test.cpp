// Tests of the cone and cylinder intersection library: the branch curves of
// two tubes passing through each other, equal radii with their critical
// points, a cone with a cylinder in either order, parallel and separate tubes,
// the library's messages and identification, and the tube frames and radius
// values read back from the tube data block.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/mesher/tube_frames.h"
#include "frame/startup.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_fixture.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "geometry/kernel/tube_intersections.h"
#include "geometry/kernel/tube_tolerances.h"
#include "modeldb/instances.h"
#include "support/mathlib.h"
#include "support/registry.h"
#include "support/text.h"

namespace vantel {
namespace {

using P3 = std::array<float, 3>;

// A tube: axis point A (the foot of the origin), axis vector V, radius r0 at A
// and its change k along V (0 for a cylinder).
struct TubeSpec {
    P3 a;
    P3 v;
    float r0;
    float k = 0.0f;
};

class TubeIntersections : public testing_support::BsplineFixture {
protected:
    void SetUp() override {
        BsplineFixture::SetUp();
        TOLICC(TOLZER());
        TOLACC();
    }

    // A shape record (type 160) of kind 3 (cylinder) or 4 (cone).
    static int shape(const TubeSpec& t, int kind) {
        int status = -99;
        const int p = NEWDAT(160, 26, status);
        EXPECT_EQ(status, 0);
        int a = 0, len = 0;
        BUFDAT(160, p, a, len);
        for (int k = 0; k < 16; ++k) PUINVA(a, k, len, NONE());
        PUINVA(a, 1, len, kind);
        const float reals[10] = {t.r0, t.r0 + t.k, t.a[0], t.a[1], t.a[2], t.v[0], t.v[1], t.v[2], t.r0, t.k};
        for (int k = 0; k < 10; ++k) PUREVA(a, 16 + k, len, reals[k]);
        return p;
    }
    static int cylinder(const TubeSpec& t) { return shape(t, 3); }
    static int cone(const TubeSpec& t) { return shape(t, 4); }

    // Distance of P from the surface of tube T.
    static float off_surface(const TubeSpec& t, const P3& p) {
        const float vv = t.v[0] * t.v[0] + t.v[1] * t.v[1] + t.v[2] * t.v[2];
        P3 d{p[0] - t.a[0], p[1] - t.a[1], p[2] - t.a[2]};
        const float s = (d[0] * t.v[0] + d[1] * t.v[1] + d[2] * t.v[2]) / vv;
        for (std::size_t c = 0; c < 3; ++c) d[c] -= s * t.v[c];
        return std::fabs(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) - (t.r0 + s * t.k));
    }

    // The fitted points of CURVE are within 1e-3 of both surfaces, and 200 even
    // parameters within 1e-2 of the smaller radius.
    void expect_on_both(int curve, const TubeSpec& t1, const TubeSpec& t2, float smaller, const std::string& what) {
        ASSERT_NE(curve, NONE()) << what;
        bool open = true;
        BSPOPN(curve, open);
        EXPECT_FALSE(open) << what;
        for (const float t : parameters(curve)) {
            const P3 p = at(curve, t);
            EXPECT_LE(off_surface(t1, p), 1e-3f) << what << " fitted point at " << t;
            EXPECT_LE(off_surface(t2, p), 1e-3f) << what << " fitted point at " << t;
        }
        float f = 0, l = 0;
        BSPRNG(curve, f, l);
        for (int s = 0; s < 200; ++s) {
            const P3 p = at(curve, f + (l - f) * static_cast<float>(s) / 200.0f);
            EXPECT_LE(off_surface(t1, p), 1e-2f * smaller) << what << " sample " << s;
            EXPECT_LE(off_surface(t2, p), 1e-2f * smaller) << what << " sample " << s;
        }
    }
};

TEST_F(TubeIntersections, ATubeThroughAThickerOneGivesTwoClosedBranches) {
    const TubeSpec thin{{0, 0, 0}, {1, 0, 0}, 1.0f};
    const TubeSpec thick{{0, 0, 0}, {0, 0, 1}, 2.0f};
    int c1 = -9, c2 = -9, ierr = -9;
    COCOBS(cylinder(thin), cylinder(thick), c1, c2, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_NE(c1, c2);
    float side[2] = {0, 0};
    int i = 0;
    for (const int c : {c1, c2}) {
        const std::string what = "branch " + std::to_string(i + 1);
        expect_on_both(c, thin, thick, 1.0f, what);
        const std::vector<float> tau = parameters(c);
        std::vector<float> angles;
        float x_min = 1e9f, x_max = -1e9f;
        for (const float t : tau) {
            const P3 p = at(c, t);
            angles.push_back(std::atan2(p[2], p[1]));
            x_min = std::min(x_min, p[0]);
            x_max = std::max(x_max, p[0]);
        }
        EXPECT_GT(x_min * x_max, 0.0f) << what << " lies on one side";
        side[i++] = x_min;
        // The angle about the thin tube covers a full turn: no gap wider than a quarter.
        std::sort(angles.begin(), angles.end());
        float gap = angles.front() + 2.0f * static_cast<float>(M_PI) - angles.back();
        for (std::size_t k = 1; k < angles.size(); ++k) gap = std::max(gap, angles[k] - angles[k - 1]);
        EXPECT_LT(gap, static_cast<float>(M_PI) / 2.0f) << what;
        // Closed at its start: the last fitted point is as near the first as its neighbours are.
        const P3 first = at(c, tau.front()), last = at(c, tau.back());
        const P3 second = at(c, tau[1]);
        const auto dist = [](const P3& a, const P3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); };
        EXPECT_LT(dist(first, last), 3.0f * dist(first, second) + 1e-3f) << what;
    }
    EXPECT_LT(side[0] * side[1], 0.0f) << "one branch at x > 0, one at x < 0";
}

TEST_F(TubeIntersections, EqualRadiiTouchAtTheCriticalPoints) {
    const TubeSpec a{{0, 0, 0}, {1, 0, 0}, 1.0f};
    const TubeSpec b{{0, 0, 0}, {0, 0, 1}, 1.0f};
    int c1 = -9, c2 = -9, ierr = -9;
    COCOBS(cylinder(a), cylinder(b), c1, c2, ierr);
    ASSERT_EQ(ierr, 0);
    const float tol_a = bspline_tolerances().a;
    for (const int c : {c1, c2}) {
        ASSERT_NE(c, NONE());
        for (const float t : parameters(c)) {
            const P3 p = at(c, t);
            EXPECT_LE(off_surface(a, p), 1e-3f) << t;
            EXPECT_LE(off_surface(b, p), 1e-3f) << t;
        }
        int n = -1;
        float t1 = 0, t2 = 0;
        BSPGCP(c, n, t1, t2);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 2);
        for (int k = 0; k < n; ++k) {
            const P3 p = at(c, k == 0 ? t1 : t2);
            EXPECT_LE(std::min(std::hypot(p[0], p[1] - 1.0f, p[2]), std::hypot(p[0], p[1] + 1.0f, p[2])), tol_a)
                << "critical point " << k;
        }
    }
}

TEST_F(TubeIntersections, AConeAndACylinderInEitherOrder) {
    const TubeSpec cone_spec{{0, 0, 0}, {0, 0, 10}, 1.0f, 1.0f};
    const TubeSpec cyl{{0, 0, 5}, {1, 0, 0}, 0.5f};
    for (const bool cone_first : {false, true}) {
        const int s_cone = cone(cone_spec), s_cyl = cylinder(cyl);
        int c1 = -9, c2 = -9, ierr = -9;
        if (cone_first) COCOBS(s_cone, s_cyl, c1, c2, ierr);
        else COCOBS(s_cyl, s_cone, c1, c2, ierr);
        const std::string what = cone_first ? "cone first" : "cylinder first";
        ASSERT_EQ(ierr, 0) << what;
        EXPECT_NE(c1, c2) << what;
        expect_on_both(c1, cone_spec, cyl, 0.5f, what + ", first branch");
        expect_on_both(c2, cone_spec, cyl, 0.5f, what + ", second branch");
    }
}

TEST_F(TubeIntersections, ParallelAndSeparateTubesGiveNoCurve) {
    int declared = -1;
    BSPDCW("", declared);  // the fit-input type is declared when the first chain is made
    ASSERT_EQ(declared, 0);
    const int curves = count(kBsplineCurveType);
    const int fits = count(kBsplineFitType);
    int c1 = -9, c2 = -9, ierr = -9;
    COCOBS(cylinder({{0, 0, 0}, {0, 0, 1}, 1.0f}), cylinder({{3, 0, 0}, {0, 0, 1}, 1.0f}), c1, c2, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(c1, NONE());
    EXPECT_EQ(c2, NONE());
    EXPECT_TRUE(log_contains("THE INTERSECTION CAN NOT BE COMPUTED BECAUSE"));
    EXPECT_TRUE(log_contains("THE TWO AXIS ARE ALMOST PARALLEL."));

    COCOBS(cylinder({{0, 0, 5}, {1, 0, 0}, 1.0f}), cylinder({{0, 0, 0}, {0, 1, 0}, 1.0f}), c1, c2, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(c1, NONE());
    EXPECT_EQ(c2, NONE());
    EXPECT_EQ(count(kBsplineCurveType), curves);
    EXPECT_EQ(count(kBsplineFitType), fits);
}

TEST_F(TubeIntersections, MessagesAndIdentification) {
    for (const int n : {-2000, -2019}) {
        EXPECT_NE(stop_status([n] { CONMSG(n); }), 0) << n;
        EXPECT_TRUE(log_contains("INVALID MESSAGE NUMBER")) << n;
    }
    std::string name(8, 'x'), title(30, 'x'), version(8, 'x'), t4(2, 'x'), t5(2, 'x'), date(12, 'x');
    SHPIDN(name, title, version, t4, t5, date);
    EXPECT_EQ(name, "SHP     ");
    EXPECT_EQ(title, padded("Cone/Cylinder intersection", 30));
    EXPECT_EQ(version, "5.4-01  ");
    EXPECT_EQ(t4, "  ");
    EXPECT_EQ(date, "10-FEB-2004 ");
    // Registered right after the program.
    REGLIB();
    std::string program(10, ' ');
    GETVRS("VERSION_1", "PROGRAM", program);
    EXPECT_EQ(program, padded("SHP", 10));
}

TEST_F(TubeIntersections, FramesAndRadiiOfTheLastPair) {
    const TubeSpec cone_spec{{0, 0, 0}, {0, 0, 10}, 1.0f, 1.0f};
    const TubeSpec cyl{{0, 0, 5}, {1, 0, 0}, 0.5f};
    const int s_cyl = cylinder(cyl), s_cone = cone(cone_spec);
    int c1 = -9, c2 = -9, ierr = -9;
    COCOBS(s_cyl, s_cone, c1, c2, ierr);
    const TUBAXS& axes = tube_axes();
    ASSERT_EQ(axes.shape[0], s_cyl);
    EXPECT_FLOAT_EQ(axes.radius[1], 1.5f) << "the cone's radius at the foot (0, 0, 5)";
    EXPECT_FLOAT_EQ(axes.slope[1], 0.1f);

    // COCOBS leaves the block in its second pass: the axes reversed, the second tube's slope negated.
    ASSERT_EQ(axes.pass, 0);
    float slope = 0, radius = 0, radius2 = 0;
    GTBVAL(s_cone, slope, radius, radius2);
    EXPECT_FLOAT_EQ(slope, -0.1f);
    EXPECT_FLOAT_EQ(radius, 1.5f);
    EXPECT_FLOAT_EQ(radius2, 1.5f);
    GTBVAL(s_cyl, slope, radius, radius2);
    EXPECT_EQ(slope, 0.0f);
    EXPECT_FLOAT_EQ(radius, 0.5f);
    std::array<float, 12> f{};
    GETTRN(s_cone, f);
    const P3 expected_third{0, 0, -1}, expected_origin{0, 0, 5};
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_FLOAT_EQ(f[6 + c], expected_third[c]) << "third axis reversed";
        EXPECT_FLOAT_EQ(f[9 + c], expected_origin[c]) << "origin at the foot";
    }
    EXPECT_NEAR(f[2], 0.0f, 1e-6f) << "first axis across the axis";
    // Right-handed: first x second = third.
    P3 x{};
    VCROSS(std::span<const float>(f).subspan(0, 3), std::span<const float>(f).subspan(3, 3), x);
    for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(x[c], f[6 + c], 1e-6f);

    const int plane = shape({{0, 0, 0}, {0, 0, 1}, 0.0f}, 1);
    expect_stop([&] { GETTRN(plane, f); }, "GETTRN", "");
}

}  // namespace
}  // namespace vantel
